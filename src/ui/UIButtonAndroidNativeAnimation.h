#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/PointerEvents.h"

namespace platform
{
class Button;
class Image;
class RectTransform;
} // namespace platform

namespace game
{

// A ripple on a pressed button: the circle image (a child of the button) jumps to where the
// pointer went down, then grows to full size while it fades out. Lives on the button's object;
// every press starts a new ripple, on real time, so it also plays on pause screens.
class UIButtonAndroidNativeAnimation final : public platform::Component, public platform::IPointerDownHandler
{
public:
    // Given to the circle before the first frame; a press keeps its red, green and blue.
    platform::Color PressedColor() const { return _pressedColor; }
    void SetPressedColor(platform::Color color) { _pressedColor = color; }
    platform::Image* CircleImage() const { return _circleImage; }
    void SetCircleImage(platform::Image* image);
    // Seconds of real time for the grow-and-fade.
    float AnimationDuration() const { return _animationDuration; }
    void SetAnimationDuration(float seconds) { _animationDuration = seconds; }

    void OnPointerDown(const platform::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void Start() override;

private:
    platform::Color _pressedColor = platform::Color::White();
    platform::Image* _circleImage = nullptr;
    float _animationDuration = 0.5f;
    platform::RectTransform* _circleRectTransform = nullptr;
    platform::Button* _button = nullptr;
};

} // namespace game
