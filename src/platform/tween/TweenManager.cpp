#include "platform/tween/TweenManager.h"

#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/tween/TweenRecords.h"

#include <algorithm>
#include <array>
#include <exception>

// The slots that hand out handles, the per-frame loop over the tweens, and how tweens end.

namespace platform
{
using namespace tweencore;

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

TweenManager& TweenManager::Current()
{
    return Engine::Current().System<TweenManager>();
}

bool TweenManager::RefuseWhileMoving(const char* what) const
{
    if (!_moving)
        return false;
    ProgrammerError(std::string("Tween: ") + what +
                    " from a value setter or getter is refused; do it in a completion callback");
    return true;
}

// ---- handles and bindings ------------------------------------------------------------------

TweenHandle TweenManager::AllocateSlot(SlotKind kind, uint32_t dense)
{
    uint32_t index;
    if (!_freeSlots.empty())
    {
        index = _freeSlots.back();
        _freeSlots.pop_back();
    }
    else
    {
        index = static_cast<uint32_t>(_slots.size());
        _slots.emplace_back();
    }
    Slot& slot = _slots[index];
    slot.kind = kind;
    slot.dense = dense;
    return {index, slot.generation};
}

void TweenManager::ReleaseSlot(uint32_t index)
{
    Slot& slot = _slots[index];
    slot.kind = SlotKind::Free;
    if (++slot.generation == 0) // generation 0 is the null handle's
        slot.generation = 1;
    _freeSlots.push_back(index);
}

const TweenManager::Slot* TweenManager::Find(TweenHandle handle, SlotKind kind) const
{
    if (handle.index >= _slots.size())
        return nullptr;
    const Slot& slot = _slots[handle.index];
    if (slot.generation != handle.generation || slot.kind != kind)
        return nullptr;
    return &slot;
}

TweenManager::Hot* TweenManager::FindHot(TweenHandle handle)
{
    const Slot* slot = Find(handle, SlotKind::Tween);
    return slot ? &_hot[slot->dense] : nullptr;
}

TweenManager::Record* TweenManager::FindRecord(TweenHandle handle)
{
    const Slot* slot = Find(handle, SlotKind::Tween);
    return slot ? &_records[slot->dense] : nullptr;
}

TweenManager::SequenceData* TweenManager::FindSequence(TweenHandle handle)
{
    const Slot* slot = Find(handle, SlotKind::Sequence);
    return slot ? _sequences[slot->dense].get() : nullptr;
}

void TweenManager::Bind(std::vector<const void*>& bound, const void* key)
{
    if (key == nullptr || std::find(bound.begin(), bound.end(), key) != bound.end())
        return;
    bound.push_back(key);
    ++_bindings[key];
}

void TweenManager::Bind(std::vector<const void*>& bound, const TweenOwner& owner)
{
    Bind(bound, owner.OwnerComponent());
    Bind(bound, owner.OwnerObject());
}

void TweenManager::UnbindAll(std::vector<const void*>& bound)
{
    for (const void* key : bound)
    {
        const auto it = _bindings.find(key);
        if (it != _bindings.end() && --it->second <= 0)
            _bindings.erase(it);
    }
    bound.clear();
}

bool TweenManager::IsActive(TweenHandle handle) const
{
    return Find(handle, SlotKind::Tween) != nullptr || Find(handle, SlotKind::Sequence) != nullptr;
}

int TweenManager::ActiveTweenCount() const
{
    return _liveTweens;
}
int TweenManager::ActiveSequenceCount() const
{
    return _liveSequences;
}

// ---- the frame -----------------------------------------------------------------------------

void TweenManager::AfterLateUpdate()
{
    Update(Time::DeltaTime(), Time::UnscaledDeltaTime());
}

void TweenManager::StartTween(size_t index)
{
    Hot& hot = _hot[index];
    Record& record = _records[index];
    Capture(record, hot.duration);
    hot.flags |= FlagStarted;
    if (record.pointer && record.channels == 1 && record.motion == Motion::Lerp)
    {
        hot.floatTarget = static_cast<float*>(record.pointer);
        hot.flags |= FlagFloat;
        hot.from = record.from.v[0];
        hot.to = record.to.v[0];
    }
}

void TweenManager::StepSlow(size_t index)
{
    Hot& h = _hot[index];
    const float time = h.time;
    if (time + TimeTolerance < 0.0f || (h.flags & FlagDead))
        return;
    if (!(h.flags & FlagStarted))
        StartTween(index);
    const bool done = time + TimeTolerance >= h.duration;
    const float eased = done ? 1.0f : Evaluate(static_cast<Ease>(h.ease), time * h.inverseDuration);
    if (h.flags & FlagFloat)
        *h.floatTarget = done ? h.to : h.from + (h.to - h.from) * eased;
    else
        Apply(_records[index], eased, done);
    if (done)
        _completed.push_back(static_cast<uint32_t>(index));
}

void TweenManager::Update(float scaledSeconds, float unscaledSeconds)
{
    static_assert(sizeof(void*) != 8 || sizeof(Hot) == 32, "two tweens to a cache line");
    Compact();

    _moving = true;
    const size_t count = _hot.size();
    Hot* hot = _hot.data();
    const float deltas[2] = {scaledSeconds, unscaledSeconds}; // indexed by the unscaled flag: no branch
    static_assert(FlagUnscaled == 1);
    // Tweens made together usually share their ease: each run of one ease is stepped by a loop
    // made for that ease, so the curve is inlined instead of chosen per tween.
    for (size_t begin = 0; begin < count;)
    {
        const uint8_t ease = hot[begin].ease;
        size_t end = begin + 1;
        while (end < count && hot[end].ease == ease)
            ++end;
        (this->*RunSteppers()[ease < EaseCount ? ease : 0])(begin, end, deltas);
        begin = end;
    }
    for (const uint32_t i : _completed)
    {
        if (_hot[i].flags & FlagDead)
            continue;
        if (_records[i].onComplete)
            _pending.push_back({std::move(_records[i].onComplete), _records[i].bound});
        ReleaseTween(i);
    }
    _completed.clear();

    AdvanceSequences(scaledSeconds, unscaledSeconds);
    _moving = false;

    Compact();
    RunPending();
}

template <Ease E> void TweenManager::StepRun(size_t begin, size_t end, const float* deltas)
{
    Hot* hot = _hot.data();
    for (size_t i = begin; i < end; ++i)
    {
        Hot& h = hot[i];
        const uint8_t flags = h.flags;
        const float time = h.time + deltas[flags & FlagUnscaled];
        h.time = time;
        // Most tweens of a frame are running floats somewhere between their ends.
        if ((flags & FlagFloat) && time > 0.0f && time + TimeTolerance < h.duration) [[likely]]
        {
            const float eased = detail::EvaluateInside(E, time * h.inverseDuration);
            *h.floatTarget = h.from + (h.to - h.from) * eased;
            continue;
        }
        StepSlow(i);
    }
}

template <size_t... Index>
constexpr std::array<TweenManager::RunStepper, sizeof...(Index)>
TweenManager::MakeRunSteppers(std::index_sequence<Index...>)
{
    return {&TweenManager::StepRun<static_cast<Ease>(Index)>...};
}

const std::array<TweenManager::RunStepper, EaseCount>& TweenManager::RunSteppers()
{
    static constexpr std::array<RunStepper, EaseCount> steppers =
        MakeRunSteppers(std::make_index_sequence<EaseCount>());
    return steppers;
}

void TweenManager::ReleaseTween(size_t index)
{
    Hot& hot = _hot[index];
    if (hot.flags & FlagDead)
        return;
    hot.flags = static_cast<uint8_t>((hot.flags | FlagDead) & ~FlagFloat);
    Record& record = _records[index];
    ReleaseSlot(record.slot);
    UnbindAll(record.bound);
    record.accessor = {}; // lets go of what the getter and setter captured
    record.onComplete = nullptr;
    --_liveTweens;
    ++_deadTweens;
}

void TweenManager::CompleteTween(size_t index)
{
    Hot& hot = _hot[index];
    Record& record = _records[index];
    if (!(hot.flags & FlagStarted))
    {
        Capture(record, hot.duration);
        hot.flags |= FlagStarted;
    }
    Apply(record, 1.0f, true);
    if (record.onComplete)
        _pending.push_back({std::move(record.onComplete), record.bound});
    ReleaseTween(index);
}

void TweenManager::Kill(TweenHandle handle, bool complete)
{
    if (RefuseWhileMoving("killing a tween"))
        return;
    if (const Slot* slot = Find(handle, SlotKind::Tween))
    {
        if (complete)
            CompleteTween(slot->dense);
        else
            ReleaseTween(slot->dense);
    }
    else if (SequenceData* sequence = FindSequence(handle))
    {
        if (complete)
        {
            CompleteSequenceEntries(*sequence);
            if (sequence->onComplete)
                _pending.push_back({std::move(sequence->onComplete), sequence->bound});
        }
        ReleaseSequence(*sequence);
    }
    RunPending();
}

int TweenManager::KillAll(GameObject& object, bool complete)
{
    return KillAllBoundTo(&object, complete);
}

int TweenManager::KillAll(Component& component, bool complete)
{
    return KillAllBoundTo(&component, complete);
}

namespace
{
bool Holds(const std::vector<const void*>& bound, const void* key)
{
    return std::find(bound.begin(), bound.end(), key) != bound.end();
}
} // namespace

int TweenManager::KillAllBoundTo(const void* key, bool complete)
{
    if (RefuseWhileMoving("killing tweens") || _bindings.find(key) == _bindings.end())
        return 0;
    std::vector<TweenHandle> handles;
    for (size_t i = 0; i < _records.size(); ++i)
    {
        if (!(_hot[i].flags & FlagDead) && Holds(_records[i].bound, key))
            handles.push_back({_records[i].slot, _slots[_records[i].slot].generation});
    }
    for (const auto& sequence : _sequences)
    {
        if (!sequence->dead && Holds(sequence->bound, key))
            handles.push_back({sequence->slot, _slots[sequence->slot].generation});
    }
    int killed = 0;
    for (const TweenHandle handle : handles)
    {
        if (IsActive(handle))
        {
            Kill(handle, complete);
            ++killed;
        }
    }
    return killed;
}

void TweenManager::OnComponentDestroyed(Component& component)
{
    DropBoundTo(&component);
}

void TweenManager::OnObjectDestroyed(GameObject& object)
{
    DropBoundTo(&object);
}

void TweenManager::DropBoundTo(const void* key)
{
    // A callback already due this frame goes too: another callback before it may have destroyed
    // its owner at once (DestroyImmediate).
    for (Pending& pending : _pending)
    {
        if (pending.callback && Holds(pending.bound, key))
            pending.callback = nullptr;
    }
    if (_bindings.find(key) == _bindings.end())
        return;
    for (size_t i = 0; i < _records.size(); ++i)
    {
        if (Holds(_records[i].bound, key))
            ReleaseTween(i);
    }
    for (const auto& sequence : _sequences)
    {
        if (!sequence->dead && Holds(sequence->bound, key))
            ReleaseSequence(*sequence);
    }
}

void TweenManager::Compact()
{
    if (_moving)
        return;
    // Ended tweens cost the frame loop next to nothing, so their records are squeezed out only
    // once they are a good share of the arrays; the order of the live ones is kept.
    if (_deadTweens > 0 && (_deadTweens >= 64 || _deadTweens * 4 >= static_cast<int>(_hot.size())))
    {
        size_t write = 0;
        for (size_t read = 0; read < _hot.size(); ++read)
        {
            if (_hot[read].flags & FlagDead)
                continue;
            if (write != read)
            {
                _hot[write] = _hot[read];
                _records[write] = std::move(_records[read]);
                _slots[_records[write].slot].dense = static_cast<uint32_t>(write);
            }
            ++write;
        }
        _hot.resize(write);
        _records.resize(write);
        _deadTweens = 0;
    }
    if (_deadSequences)
    {
        std::erase_if(_sequences, [](const std::unique_ptr<SequenceData>& s) { return s->dead; });
        for (size_t i = 0; i < _sequences.size(); ++i)
            _slots[_sequences[i]->slot].dense = static_cast<uint32_t>(i);
        _deadSequences = false;
    }
}

void TweenManager::RunPending()
{
    if (_runningPending || _moving)
        return;
    _runningPending = true;
    for (size_t i = 0; i < _pending.size(); ++i)
    {
        std::function<void()> callback = std::move(_pending[i].callback);
        if (!callback)
            continue;
        try
        {
            callback();
        }
        catch (const std::exception& e)
        {
            Log::Exception(e.what(), "tween completion callback");
        }
        catch (...)
        {
            Log::Exception("unknown exception", "tween completion callback");
        }
    }
    _pending.clear();
    _runningPending = false;
}

} // namespace platform
