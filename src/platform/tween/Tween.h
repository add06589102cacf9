#pragma once

#include "platform/tween/Ease.h"
#include "platform/tween/TweenValue.h"

#include <functional>

namespace platform
{

class GameObject;
class TweenManager;

// A live tween as handed out by TweenManager: a handle plus chainable settings. Settings made
// after the tween has started take effect from the next frame; on a stale or null tween every
// call does nothing.
//
//     tweens.To(*this, &_alpha, 0.0f, 0.3f).SetEase(Ease::OutSine).OnComplete([this] { Hide(); });
class Tween
{
public:
    Tween() = default;
    Tween(TweenManager* manager, TweenHandle handle) : _manager(manager), _handle(handle) {}

    Tween& SetEase(Ease ease);
    // Seconds before the tween starts; the start value is read when it does.
    Tween& SetDelay(float seconds);
    // Unscaled tweens run on real frame time and keep moving while the game is paused.
    Tween& SetUnscaled(bool unscaled = true);
    // Runs once, when the tween ends or is killed with completion.
    Tween& OnComplete(std::function<void()> callback);
    // The tween is also killed (without completing) when this object is destroyed, as when its
    // owner is: for a value that lives on another object than the owner.
    Tween& SetTarget(GameObject& object);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // Starts from this value instead of the value found at the start.
    Tween& From(float start);
    Tween& From(Vector2 start);
    Tween& From(Vector3 start);
    Tween& From(Color start);

    TweenHandle Handle() const { return _handle; }
    operator TweenHandle() const { return _handle; } // NOLINT: a tween is usable as its handle
    bool IsActive() const;
    void Kill(bool complete = false);

private:
    TweenManager* _manager = nullptr;
    TweenHandle _handle;
};

} // namespace platform
