#include "platform/tween/TweenManager.h"

#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>

namespace platform
{
namespace
{
constexpr uint8_t FlagUnscaled = 1;
constexpr uint8_t FlagStarted = 2;
constexpr uint8_t FlagDead = 4;
constexpr uint8_t FlagFloat = 8; // started plain float pointer tween: the per-frame fast path

// Frame times such as 0.02 s do not add up exactly in floats; a tween whose end is closer than
// this counts as ended, so 50 frames of 0.02 s finish a one-second tween on the 50th frame.
constexpr float TimeTolerance = 1e-5f;

enum TransformProperty
{
    WorldPosition,
    LocalPosition,
    LocalScale,
    WorldRotation,
    LocalRotation,
};

constexpr int PlaceAppend = 0;
constexpr int PlaceJoin = 1;
constexpr int PlaceInsert = 2;
} // namespace

// What the per-frame loop reads of every tween: kept small so the loop walks little memory.
struct TweenManager::Hot
{
    float* floatTarget = nullptr; // plain float pointer tweens, once started: the fast path
    float time = 0.0f;            // seconds since the start; negative during the delay
    float duration = 0.0f;
    float inverseDuration = 0.0f; // 0 for tweens of no length, which end on their first update
    float from = 0.0f;
    float to = 0.0f;
    uint8_t ease = static_cast<uint8_t>(DefaultEase);
    uint8_t flags = 0;
};

// The rest of a tween: how to read and write its value and what to do at the end.
struct TweenManager::Record
{
    TweenValue from;
    TweenValue to;
    void* pointer = nullptr;
    Accessor accessor;
    std::function<void()> onComplete;
    Oscillation oscillation;
    std::vector<Vector3> shakePoints; // offsets from the start; the first and last are zero
    const GameObject* bound = nullptr;
    uint32_t slot = 0;
    uint8_t channels = 1;
    Motion motion = Motion::Lerp;
    bool relative = false;
    bool hasFrom = false;
    bool shortestAngles = false;
};

struct TweenManager::SequenceEntry
{
    float start = 0.0f;
    float delay = 0.0f;
    float duration = 0.0f;
    Ease ease = DefaultEase;
    bool isCallback = false;
    bool started = false;
    bool finished = false;
    Record tween;
    std::function<void()> callback;
};

struct TweenManager::SequenceData
{
    std::vector<SequenceEntry> entries;
    std::vector<const GameObject*> bound;
    std::function<void()> onComplete;
    float time = 0.0f; // negative during the delay
    float duration = 0.0f;
    float lastStart = 0.0f;
    uint32_t slot = 0;
    Ease ease = Ease::Linear;
    bool unscaled = false;
    bool dead = false;
};

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

TweenManager& TweenManager::Current()
{
    return Engine::Current().System<TweenManager>();
}

// ---- creation ------------------------------------------------------------------------------

bool TweenManager::RefuseWhileMoving(const char* what) const
{
    if (!_moving)
        return false;
    ProgrammerError(std::string("Tween: ") + what +
                    " from a value setter or getter is refused; do it in a completion callback");
    return true;
}

Tween TweenManager::Create(Motion motion, uint8_t channels, void* pointer, Accessor accessor, TweenValue end,
                           float duration, const Oscillation* oscillation, const GameObject* bound)
{
    if (RefuseWhileMoving("starting a tween"))
        return {};
    if (!pointer && (!accessor.get || !accessor.set))
    {
        ProgrammerError("Tween: a tween needs a value pointer or both a getter and a setter");
        return {};
    }
    if (bound && bound->Destroyed())
    {
        ProgrammerError("Tween target destroyed: kill its tweens in OnDestroy");
        return {};
    }
    const uint32_t dense = static_cast<uint32_t>(_hot.size());
    const TweenHandle handle = AllocateSlot(SlotKind::Tween, dense);

    Hot& hot = _hot.emplace_back();
    hot.duration = std::isfinite(duration) ? std::max(duration, 0.0f) : 0.0f;
    hot.inverseDuration = hot.duration > 0.0f ? 1.0f / hot.duration : 0.0f;
    Record& record = _records.emplace_back();
    record.to = end;
    record.pointer = pointer;
    record.accessor = std::move(accessor);
    record.slot = handle.index;
    record.channels = channels;
    record.motion = motion;
    if (oscillation)
        record.oscillation = *oscillation;
    if (bound)
    {
        record.bound = bound;
        Bind(bound);
    }
    ++_liveTweens;
    return Tween(this, handle);
}

Tween TweenManager::Punch(Vector3* value, Vector3 punch, float duration, int vibrato, float elasticity)
{
    const Oscillation oscillation{punch, vibrato, elasticity, 0.0f, true};
    return Create(Motion::Punch, 3, value, {}, {}, duration, &oscillation);
}

Tween TweenManager::Shake(Vector3* value, float duration, Vector3 strength, int vibrato, float randomness,
                          bool fadeOut)
{
    const Oscillation oscillation{strength, vibrato, 1.0f, randomness, fadeOut};
    return Create(Motion::Shake, 3, value, {}, {}, duration, &oscillation);
}

Tween TweenManager::CreateOnTransform(Transform& transform, int property, Motion motion, TweenValue end,
                                      float duration, const Oscillation* oscillation)
{
    Transform* t = &transform;
    Accessor accessor;
    switch (property)
    {
    case WorldPosition:
        accessor =
            MakeAccessor<Vector3>([t] { return t->Position(); }, [t](Vector3 v) { t->SetPosition(v); });
        break;
    case LocalPosition:
        accessor = MakeAccessor<Vector3>([t] { return t->LocalPosition(); },
                                         [t](Vector3 v) { t->SetLocalPosition(v); });
        break;
    case LocalScale:
        accessor =
            MakeAccessor<Vector3>([t] { return t->LocalScale(); }, [t](Vector3 v) { t->SetLocalScale(v); });
        break;
    case WorldRotation:
        accessor =
            MakeAccessor<Vector3>([t] { return t->EulerAngles(); }, [t](Vector3 v) { t->SetEulerAngles(v); });
        break;
    default:
        accessor = MakeAccessor<Vector3>([t] { return t->LocalEulerAngles(); },
                                         [t](Vector3 v) { t->SetLocalEulerAngles(v); });
        break;
    }
    Tween tween =
        Create(motion, 3, nullptr, std::move(accessor), end, duration, oscillation, &transform.Object());
    if (Record* record = FindRecord(tween.Handle()))
        record->shortestAngles =
            motion == Motion::Lerp && (property == WorldRotation || property == LocalRotation);
    return tween;
}

Tween TweenManager::Move(Transform& transform, Vector3 end, float duration)
{
    return CreateOnTransform(transform, WorldPosition, Motion::Lerp, TweenTraits<Vector3>::Pack(end),
                             duration);
}

Tween TweenManager::LocalMove(Transform& transform, Vector3 end, float duration)
{
    return CreateOnTransform(transform, LocalPosition, Motion::Lerp, TweenTraits<Vector3>::Pack(end),
                             duration);
}

Tween TweenManager::Scale(Transform& transform, Vector3 end, float duration)
{
    return CreateOnTransform(transform, LocalScale, Motion::Lerp, TweenTraits<Vector3>::Pack(end), duration);
}

Tween TweenManager::Rotate(Transform& transform, Vector3 endDegrees, float duration)
{
    return CreateOnTransform(transform, WorldRotation, Motion::Lerp, TweenTraits<Vector3>::Pack(endDegrees),
                             duration);
}

Tween TweenManager::LocalRotate(Transform& transform, Vector3 endDegrees, float duration)
{
    return CreateOnTransform(transform, LocalRotation, Motion::Lerp, TweenTraits<Vector3>::Pack(endDegrees),
                             duration);
}

Tween TweenManager::PunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato,
                                  float elasticity)
{
    const Oscillation oscillation{punch, vibrato, elasticity, 0.0f, true};
    return CreateOnTransform(transform, LocalPosition, Motion::Punch, {}, duration, &oscillation);
}

Tween TweenManager::PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato,
                               float elasticity)
{
    const Oscillation oscillation{punch, vibrato, elasticity, 0.0f, true};
    return CreateOnTransform(transform, LocalScale, Motion::Punch, {}, duration, &oscillation);
}

Tween TweenManager::PunchRotation(Transform& transform, Vector3 punchDegrees, float duration, int vibrato,
                                  float elasticity)
{
    const Oscillation oscillation{punchDegrees, vibrato, elasticity, 0.0f, true};
    return CreateOnTransform(transform, LocalRotation, Motion::Punch, {}, duration, &oscillation);
}

Tween TweenManager::ShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato,
                                  float randomness, bool fadeOut)
{
    const Oscillation oscillation{strength, vibrato, 1.0f, randomness, fadeOut};
    return CreateOnTransform(transform, LocalPosition, Motion::Shake, {}, duration, &oscillation);
}

Tween TweenManager::ShakeScale(Transform& transform, float duration, Vector3 strength, int vibrato,
                               float randomness, bool fadeOut)
{
    const Oscillation oscillation{strength, vibrato, 1.0f, randomness, fadeOut};
    return CreateOnTransform(transform, LocalScale, Motion::Shake, {}, duration, &oscillation);
}

Tween TweenManager::ShakeRotation(Transform& transform, float duration, Vector3 strengthDegrees, int vibrato,
                                  float randomness, bool fadeOut)
{
    const Oscillation oscillation{strengthDegrees, vibrato, 1.0f, randomness, fadeOut};
    return CreateOnTransform(transform, LocalRotation, Motion::Shake, {}, duration, &oscillation);
}

Sequence TweenManager::CreateSequence()
{
    if (RefuseWhileMoving("starting a sequence"))
        return {};
    auto sequence = std::make_unique<SequenceData>();
    const TweenHandle handle = AllocateSlot(SlotKind::Sequence, static_cast<uint32_t>(_sequences.size()));
    sequence->slot = handle.index;
    _sequences.push_back(std::move(sequence));
    ++_liveSequences;
    return Sequence(this, handle);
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

void TweenManager::Bind(const GameObject* object)
{
    ++_bindings[object];
}

void TweenManager::Unbind(const GameObject* object)
{
    if (!object)
        return;
    const auto it = _bindings.find(object);
    if (it != _bindings.end() && --it->second <= 0)
        _bindings.erase(it);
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

// ---- values --------------------------------------------------------------------------------

TweenValue TweenManager::Read(const Record& record)
{
    if (!record.pointer)
        return record.accessor.get();
    switch (record.channels)
    {
    case 1:
        return TweenTraits<float>::Pack(*static_cast<const float*>(record.pointer));
    case 2:
        return TweenTraits<Vector2>::Pack(*static_cast<const Vector2*>(record.pointer));
    case 3:
        return TweenTraits<Vector3>::Pack(*static_cast<const Vector3*>(record.pointer));
    default:
        return TweenTraits<Color>::Pack(*static_cast<const Color*>(record.pointer));
    }
}

void TweenManager::Write(Record& record, const TweenValue& value)
{
    if (!record.pointer)
    {
        record.accessor.set(value);
        return;
    }
    switch (record.channels)
    {
    case 1:
        *static_cast<float*>(record.pointer) = TweenTraits<float>::Unpack(value);
        break;
    case 2:
        *static_cast<Vector2*>(record.pointer) = TweenTraits<Vector2>::Unpack(value);
        break;
    case 3:
        *static_cast<Vector3*>(record.pointer) = TweenTraits<Vector3>::Unpack(value);
        break;
    default:
        *static_cast<Color*>(record.pointer) = TweenTraits<Color>::Unpack(value);
        break;
    }
}

void TweenManager::Capture(Record& record, float duration)
{
    const TweenValue current = Read(record);
    if (!record.hasFrom)
        record.from = current;
    if (record.motion != Motion::Lerp)
    {
        record.from = current; // punches and shakes always swing about where the value is
        record.to = current;
    }
    else if (record.relative)
    {
        for (int c = 0; c < 4; ++c)
            record.to.v[c] += record.from.v[c];
    }
    if (record.shortestAngles)
    {
        for (int c = 0; c < record.channels; ++c)
            record.to.v[c] = record.from.v[c] + std::remainder(record.to.v[c] - record.from.v[c], 360.0f);
    }
    if (record.motion == Motion::Shake)
    {
        // Points to pass through, drawn once at the start so a seeded run repeats.
        const Oscillation& o = record.oscillation;
        const int legs = std::max(1, static_cast<int>(std::lround(std::max(o.vibrato, 0) * duration)));
        const float spread = Mathf::Clamp(o.randomness, 0.0f, 180.0f);
        Random& random = Random::Shared();
        record.shakePoints.assign(static_cast<size_t>(legs) + 1, Vector3{});
        float angle = random.Range(0.0f, 360.0f);
        for (int k = 1; k < legs; ++k)
        {
            if (k > 1)
                angle += 180.0f + random.Range(-spread, spread);
            const float amplitude =
                o.fadeOut ? 1.0f - static_cast<float>(k) / static_cast<float>(legs) : 1.0f;
            const float radians = angle * Mathf::Deg2Rad;
            record.shakePoints[static_cast<size_t>(k)] =
                Vector3{std::cos(radians) * o.strength.x, std::sin(radians) * o.strength.y,
                        random.Range(-1.0f, 1.0f) * o.strength.z} *
                amplitude;
        }
    }
}

void TweenManager::Apply(Record& record, float eased, bool done)
{
    // Only the end of the time snaps: eases such as OutBack pass 1 on the way and must overshoot.
    if (done)
    {
        Write(record, record.to); // exact end: the end value, or the start of a punch or shake
        return;
    }
    TweenValue value = record.from;
    switch (record.motion)
    {
    case Motion::Lerp:
        for (int c = 0; c < record.channels; ++c)
            value.v[c] += (record.to.v[c] - record.from.v[c]) * eased;
        break;
    case Motion::Punch:
    {
        const Oscillation& o = record.oscillation;
        float swing = std::sin(detail::EasePi * static_cast<float>(std::max(o.vibrato, 1)) * eased);
        if (swing < 0.0f)
            swing *= Mathf::Clamp01(o.elasticity);
        const float amount = swing * (1.0f - eased);
        value.v[0] += o.strength.x * amount;
        value.v[1] += o.strength.y * amount;
        value.v[2] += o.strength.z * amount;
        break;
    }
    case Motion::Shake:
    {
        const auto& points = record.shakePoints;
        if (points.size() < 2)
            break;
        const float legs = static_cast<float>(points.size() - 1);
        const float at = std::max(eased, 0.0f) * legs;
        const size_t k = std::min(static_cast<size_t>(at), points.size() - 2);
        const Vector3 offset = Vector3::Lerp(points[k], points[k + 1], at - static_cast<float>(k));
        value.v[0] += offset.x;
        value.v[1] += offset.y;
        value.v[2] += offset.z;
        break;
    }
    }
    Write(record, value);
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
            _pending.push_back(std::move(_records[i].onComplete));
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

void TweenManager::AdvanceSequences(float scaledSeconds, float unscaledSeconds)
{
    const size_t count = _sequences.size();
    for (size_t i = 0; i < count; ++i)
    {
        SequenceData& s = *_sequences[i];
        if (s.dead)
            continue;
        s.time += s.unscaled ? unscaledSeconds : scaledSeconds;
        if (s.time + TimeTolerance < 0.0f)
            continue;
        if (s.time + TimeTolerance >= s.duration)
        {
            CompleteSequenceEntries(s);
            if (s.onComplete)
                _pending.push_back(std::move(s.onComplete));
            ReleaseSequence(s);
            continue;
        }
        const float position = s.duration * Evaluate(s.ease, s.time / s.duration);
        for (SequenceEntry& e : s.entries)
        {
            if (e.finished || position + TimeTolerance < e.start)
                continue;
            if (e.isCallback)
            {
                e.finished = true;
                if (e.callback)
                    _pending.push_back(std::move(e.callback));
                continue;
            }
            const float local = position - e.start - e.delay;
            if (local + TimeTolerance < 0.0f)
                continue;
            if (!e.started)
            {
                Capture(e.tween, e.duration);
                e.started = true;
            }
            const bool done = local + TimeTolerance >= e.duration;
            Apply(e.tween, done ? 1.0f : Evaluate(e.ease, local / e.duration), done);
            if (done)
            {
                e.finished = true;
                if (e.tween.onComplete)
                    _pending.push_back(std::move(e.tween.onComplete));
            }
        }
    }
}

void TweenManager::CompleteSequenceEntries(SequenceData& s)
{
    // In timeline order, so that of two tweens of one value the later one has the last word.
    std::vector<SequenceEntry*> order;
    order.reserve(s.entries.size());
    for (SequenceEntry& e : s.entries)
        order.push_back(&e);
    std::stable_sort(order.begin(), order.end(),
                     [](const SequenceEntry* a, const SequenceEntry* b)
                     { return a->start + a->delay + a->duration < b->start + b->delay + b->duration; });
    for (SequenceEntry* e : order)
    {
        if (e->finished)
            continue;
        e->finished = true;
        if (e->isCallback)
        {
            if (e->callback)
                _pending.push_back(std::move(e->callback));
            continue;
        }
        if (!e->started)
        {
            Capture(e->tween, e->duration);
            e->started = true;
        }
        Apply(e->tween, 1.0f, true);
        if (e->tween.onComplete)
            _pending.push_back(std::move(e->tween.onComplete));
    }
}

void TweenManager::ReleaseTween(size_t index)
{
    Hot& hot = _hot[index];
    if (hot.flags & FlagDead)
        return;
    hot.flags = static_cast<uint8_t>((hot.flags | FlagDead) & ~FlagFloat);
    Record& record = _records[index];
    ReleaseSlot(record.slot);
    Unbind(record.bound);
    record.bound = nullptr;
    record.accessor = {}; // lets go of what the getter and setter captured
    record.onComplete = nullptr;
    --_liveTweens;
    ++_deadTweens;
}

void TweenManager::ReleaseSequence(SequenceData& sequence)
{
    if (sequence.dead)
        return;
    sequence.dead = true;
    ReleaseSlot(sequence.slot);
    for (const GameObject* object : sequence.bound)
        Unbind(object);
    sequence.bound.clear();
    --_liveSequences;
    _deadSequences = true;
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
        _pending.push_back(std::move(record.onComplete));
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
                _pending.push_back(std::move(sequence->onComplete));
        }
        ReleaseSequence(*sequence);
    }
    RunPending();
}

int TweenManager::KillAll(GameObject& object, bool complete)
{
    if (RefuseWhileMoving("killing tweens") || _bindings.find(&object) == _bindings.end())
        return 0;
    std::vector<TweenHandle> handles;
    for (size_t i = 0; i < _records.size(); ++i)
    {
        if (!(_hot[i].flags & FlagDead) && _records[i].bound == &object)
            handles.push_back({_records[i].slot, _slots[_records[i].slot].generation});
    }
    for (const auto& sequence : _sequences)
    {
        if (!sequence->dead &&
            std::find(sequence->bound.begin(), sequence->bound.end(), &object) != sequence->bound.end())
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

void TweenManager::OnObjectDestroyed(GameObject& object)
{
    if (_bindings.find(&object) == _bindings.end())
        return;
    for (size_t i = 0; i < _records.size(); ++i)
    {
        if (_records[i].bound == &object)
            ReleaseTween(i);
    }
    for (const auto& sequence : _sequences)
    {
        if (!sequence->dead &&
            std::find(sequence->bound.begin(), sequence->bound.end(), &object) != sequence->bound.end())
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
        std::function<void()> callback = std::move(_pending[i]);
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

// ---- settings through the builders -----------------------------------------------------------

void TweenManager::SetTweenTarget(TweenHandle handle, GameObject& object)
{
    Record* record = FindRecord(handle);
    if (!record)
        return;
    if (object.Destroyed())
    {
        ProgrammerError("Tween target destroyed: kill its tweens in OnDestroy");
        ReleaseTween(Find(handle, SlotKind::Tween)->dense);
        return;
    }
    Unbind(record->bound);
    record->bound = &object;
    Bind(&object);
}

void TweenManager::SetSequenceTarget(TweenHandle handle, GameObject& object)
{
    SequenceData* sequence = FindSequence(handle);
    if (!sequence)
        return;
    if (object.Destroyed())
    {
        ProgrammerError("Tween target destroyed: kill its tweens in OnDestroy");
        ReleaseSequence(*sequence);
        return;
    }
    if (std::find(sequence->bound.begin(), sequence->bound.end(), &object) == sequence->bound.end())
    {
        sequence->bound.push_back(&object);
        Bind(&object);
    }
}

void TweenManager::AddToSequence(TweenHandle sequenceHandle, TweenHandle tweenHandle, int placement,
                                 float atSeconds)
{
    SequenceData* sequence = FindSequence(sequenceHandle);
    const Slot* slot = Find(tweenHandle, SlotKind::Tween);
    if (!sequence || !slot)
    {
        if (sequence)
            Log::Warning("Tween: a sequence was given a tween that is not active; nothing was added");
        return;
    }
    const size_t index = slot->dense;
    Hot& hot = _hot[index];
    Record& record = _records[index];

    SequenceEntry entry;
    entry.delay = (hot.flags & FlagStarted) ? 0.0f : std::max(-hot.time, 0.0f);
    entry.duration = hot.duration;
    entry.ease = static_cast<Ease>(hot.ease);
    switch (placement)
    {
    case PlaceAppend:
        entry.start = sequence->duration;
        break;
    case PlaceJoin:
        entry.start = sequence->lastStart;
        break;
    default:
        entry.start = std::max(atSeconds, 0.0f);
        break;
    }
    if (record.bound &&
        std::find(sequence->bound.begin(), sequence->bound.end(), record.bound) == sequence->bound.end())
    {
        sequence->bound.push_back(record.bound);
        Bind(record.bound);
    }
    const GameObject* bound = record.bound;
    entry.tween = std::move(record);
    entry.tween.bound = nullptr;
    record.bound = bound; // released with the standalone tween below
    ReleaseTween(index);

    sequence->lastStart = entry.start;
    sequence->duration = std::max(sequence->duration, entry.start + entry.delay + entry.duration);
    sequence->entries.push_back(std::move(entry));
}

void TweenManager::AddCallback(TweenHandle sequenceHandle, std::function<void()> callback, bool append,
                               float atSeconds)
{
    SequenceData* sequence = FindSequence(sequenceHandle);
    if (!sequence)
        return;
    SequenceEntry entry;
    entry.isCallback = true;
    entry.start = append ? sequence->duration : std::max(atSeconds, 0.0f);
    entry.callback = std::move(callback);
    sequence->duration = std::max(sequence->duration, entry.start);
    sequence->entries.push_back(std::move(entry));
}

// ---- Tween ---------------------------------------------------------------------------------

Tween& Tween::SetEase(Ease ease)
{
    if (_manager)
    {
        if (auto* hot = _manager->FindHot(_handle))
            hot->ease = static_cast<uint8_t>(ease);
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds)
{
    if (_manager)
    {
        auto* hot = _manager->FindHot(_handle);
        if (hot && !(hot->flags & FlagStarted))
            hot->time = std::isfinite(seconds) ? -std::max(seconds, 0.0f) : 0.0f;
    }
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled)
{
    if (_manager)
    {
        if (auto* hot = _manager->FindHot(_handle))
            hot->flags = unscaled ? (hot->flags | FlagUnscaled) : (hot->flags & ~FlagUnscaled);
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback)
{
    if (_manager)
    {
        if (auto* record = _manager->FindRecord(_handle))
            record->onComplete = std::move(callback);
    }
    return *this;
}

Tween& Tween::SetTarget(GameObject& object)
{
    if (_manager)
        _manager->SetTweenTarget(_handle, object);
    return *this;
}

Tween& Tween::SetRelative(bool relative)
{
    if (_manager)
    {
        auto* record = _manager->FindRecord(_handle);
        auto* hot = _manager->FindHot(_handle);
        if (record && hot && !(hot->flags & FlagStarted))
            record->relative = relative;
    }
    return *this;
}

Tween& Tween::From(float start)
{
    if (_manager)
    {
        if (auto* record = _manager->FindRecord(_handle); record && record->channels == 1)
        {
            record->from = TweenTraits<float>::Pack(start);
            record->hasFrom = true;
        }
    }
    return *this;
}

Tween& Tween::From(Vector2 start)
{
    if (_manager)
    {
        if (auto* record = _manager->FindRecord(_handle); record && record->channels == 2)
        {
            record->from = TweenTraits<Vector2>::Pack(start);
            record->hasFrom = true;
        }
    }
    return *this;
}

Tween& Tween::From(Vector3 start)
{
    if (_manager)
    {
        if (auto* record = _manager->FindRecord(_handle); record && record->channels == 3)
        {
            record->from = TweenTraits<Vector3>::Pack(start);
            record->hasFrom = true;
        }
    }
    return *this;
}

Tween& Tween::From(Color start)
{
    if (_manager)
    {
        if (auto* record = _manager->FindRecord(_handle); record && record->channels == 4)
        {
            record->from = TweenTraits<Color>::Pack(start);
            record->hasFrom = true;
        }
    }
    return *this;
}

bool Tween::IsActive() const
{
    return _manager && _manager->IsActive(_handle);
}

void Tween::Kill(bool complete)
{
    if (_manager)
        _manager->Kill(_handle, complete);
}

// ---- Sequence ------------------------------------------------------------------------------

Sequence& Sequence::Append(TweenHandle tween)
{
    if (_manager)
        _manager->AddToSequence(_handle, tween, PlaceAppend, 0.0f);
    return *this;
}

Sequence& Sequence::Join(TweenHandle tween)
{
    if (_manager)
        _manager->AddToSequence(_handle, tween, PlaceJoin, 0.0f);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, TweenHandle tween)
{
    if (_manager)
        _manager->AddToSequence(_handle, tween, PlaceInsert, atSeconds);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds)
{
    if (_manager)
    {
        if (auto* sequence = _manager->FindSequence(_handle); sequence && std::isfinite(seconds))
            sequence->duration += std::max(seconds, 0.0f);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback)
{
    if (_manager)
        _manager->AddCallback(_handle, std::move(callback), true, 0.0f);
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback)
{
    if (_manager)
        _manager->AddCallback(_handle, std::move(callback), false, atSeconds);
    return *this;
}

Sequence& Sequence::SetEase(Ease ease)
{
    if (_manager)
    {
        if (auto* sequence = _manager->FindSequence(_handle))
            sequence->ease = ease;
    }
    return *this;
}

Sequence& Sequence::SetDelay(float seconds)
{
    if (_manager)
    {
        if (auto* sequence = _manager->FindSequence(_handle); sequence && sequence->time <= 0.0f)
            sequence->time = std::isfinite(seconds) ? -std::max(seconds, 0.0f) : 0.0f;
    }
    return *this;
}

Sequence& Sequence::SetUnscaled(bool unscaled)
{
    if (_manager)
    {
        if (auto* sequence = _manager->FindSequence(_handle))
            sequence->unscaled = unscaled;
    }
    return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> callback)
{
    if (_manager)
    {
        if (auto* sequence = _manager->FindSequence(_handle))
            sequence->onComplete = std::move(callback);
    }
    return *this;
}

Sequence& Sequence::SetTarget(GameObject& object)
{
    if (_manager)
        _manager->SetSequenceTarget(_handle, object);
    return *this;
}

float Sequence::Duration() const
{
    if (!_manager)
        return 0.0f;
    const auto* sequence = _manager->FindSequence(_handle);
    return sequence ? sequence->duration : 0.0f;
}

bool Sequence::IsActive() const
{
    return _manager && _manager->IsActive(_handle);
}

void Sequence::Kill(bool complete)
{
    if (_manager)
        _manager->Kill(_handle, complete);
}

} // namespace platform
