#pragma once

#include "platform/core/Component.h"

#include <functional>

namespace platform
{
class Button;
class GameObject;
class RectTransform;
class Transform;
} // namespace platform

namespace game
{

// The dimmed panel shared by the overlays. It sits behind whichever screen needs it and its
// button carries the tap that closes the screen in front. The UIController builds it under its
// canvas when it wakes and decides where it goes; this component sits on the panel's object.
class UIBackground final : public platform::Component
{
public:
    // Builds the background's object under the given parent and returns it; the object must carry a
    // RectTransform (a Button is added when it has none).
    using Template = std::function<platform::GameObject&(platform::Transform& parent)>;

    static constexpr const char* ObjectName = "UI Background";

    // Builds the background from the template (a plain dimmed full-screen panel without one), named
    // ObjectName, as the first child of the canvas, with a Button; it starts parked off the bottom
    // of the canvas with its button switched off, as after HideBackgroundAnimation.
    static UIBackground& Create(platform::Transform& canvas, const Template& backgroundTemplate);

    platform::RectTransform& Rect() const;
    platform::Button& Button() const { return *_button; }

    // Becomes the first child of the screen's object, behind its panel; with nullptr, a root
    // object.
    void MoveBehind(platform::Transform* screen);
    // Taps on the background do nothing from now on, for the rest of the run.
    void RemoveButtonListeners();

private:
    platform::Button* _button = nullptr;
};

} // namespace game
