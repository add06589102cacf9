#pragma once

#include "platform/tween/Ease.h"
#include "platform/tween/TweenValue.h"

#include <functional>

namespace platform
{

class GameObject;
class TweenManager;

// A timeline of tweens and callbacks played as one, from TweenManager::CreateSequence. A tween
// placed in a sequence belongs to it: its own handle goes stale, and the sequence decides its
// time (scaled or unscaled) and can ease the whole timeline. Each tween reads its start value
// when the timeline reaches it, so consecutive tweens of one value chain naturally.
//
//     tweens.CreateSequence(*this)
//         .Append(tweens.To(*this, &_scale, 1.05f, 0.2f))
//         .AppendInterval(0.4f)
//         .Append(tweens.To(*this, &_scale, 1.0f, 0.3f))
//         .Join(tweens.To(*this, &_alpha, 0.0f, 0.3f));
class Sequence
{
public:
    Sequence() = default;
    Sequence(TweenManager* manager, TweenHandle handle) : _manager(manager), _handle(handle) {}

    // Places the tween at the current end of the timeline.
    Sequence& Append(TweenHandle tween);
    // Places the tween at the start of the tween placed last, to play alongside it.
    Sequence& Join(TweenHandle tween);
    // Places the tween at an absolute time of the timeline, in seconds.
    Sequence& Insert(float atSeconds, TweenHandle tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

    // Eases the whole timeline; Linear by default.
    Sequence& SetEase(Ease ease);
    Sequence& SetDelay(float seconds);
    Sequence& SetUnscaled(bool unscaled = true);
    Sequence& OnComplete(std::function<void()> callback);
    // The sequence is also killed (without completing) when this object is destroyed, as when
    // its owner is.
    Sequence& SetTarget(GameObject& object);

    // Length of the timeline so far, in seconds (the delay not included).
    float Duration() const;

    TweenHandle Handle() const { return _handle; }
    operator TweenHandle() const { return _handle; } // NOLINT: a sequence is usable as its handle
    bool IsActive() const;
    void Kill(bool complete = false);

private:
    TweenManager* _manager = nullptr;
    TweenHandle _handle;
};

} // namespace platform
