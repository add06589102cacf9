#include "platform/tween/Sequence.h"

#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenRecords.h"

#include <algorithm>
#include <cmath>

namespace platform
{
using namespace tweencore;

namespace
{
constexpr int PlaceAppend = 0;
constexpr int PlaceJoin = 1;
constexpr int PlaceInsert = 2;
} // namespace

Sequence TweenManager::CreateSequence(TweenOwner owner)
{
    if (RefuseWhileMoving("starting a sequence"))
        return {};
    if (owner.Destroyed())
    {
        ProgrammerError("Tween owner destroyed: kill its tweens in OnDestroy");
        return {};
    }
    auto sequence = std::make_unique<SequenceData>();
    const TweenHandle handle = AllocateSlot(SlotKind::Sequence, static_cast<uint32_t>(_sequences.size()));
    sequence->slot = handle.index;
    Bind(sequence->bound, owner);
    _sequences.push_back(std::move(sequence));
    ++_liveSequences;
    return Sequence(this, handle);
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
                _pending.push_back({std::move(s.onComplete), s.bound});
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
                    _pending.push_back({std::move(e.callback), s.bound});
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
                    _pending.push_back({std::move(e.tween.onComplete), s.bound});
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
                _pending.push_back({std::move(e->callback), s.bound});
            continue;
        }
        if (!e->started)
        {
            Capture(e->tween, e->duration);
            e->started = true;
        }
        Apply(e->tween, 1.0f, true);
        if (e->tween.onComplete)
            _pending.push_back({std::move(e->tween.onComplete), s.bound});
    }
}

void TweenManager::ReleaseSequence(SequenceData& sequence)
{
    if (sequence.dead)
        return;
    sequence.dead = true;
    ReleaseSlot(sequence.slot);
    UnbindAll(sequence.bound);
    --_liveSequences;
    _deadSequences = true;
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
    Bind(sequence->bound, &object);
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
    for (const void* key : record.bound)
        Bind(sequence->bound, key);
    std::vector<const void*> bound = record.bound;
    entry.tween = std::move(record);
    entry.tween.bound.clear();
    record.bound = std::move(bound); // released with the standalone tween below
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
