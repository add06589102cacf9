#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "ui/UIController.h"

#include <vector>

namespace platform
{
class Image;
class RectTransform;
} // namespace platform

namespace game
{

// An on-screen joystick: a base on the UI canvas whose knob follows the finger (or the mouse)
// within a radius. Each frame it turns the touch into two axes in -1..1, a has-input flag and,
// for the pad types, one of nine directions. Works only on the screens it is enabled for.
//
// Radii are set in canvas units and used in screen pixels (times the UI canvas's scale factor
// and 0.5). Settings are made on the scene object before it is activated; the option rules run
// when it wakes (CheckForBoundlessJoystick re-runs them).
class PelmoraJoystick final : public platform::Component
{
public:
    // Odd values are the boundless types: input keeps following a touch however far it goes.
    enum class JoystickType
    {
        Basic = 0,
        BasicBoundless = 1,
        Horizontal = 2,
        HorizontalBoundless = 3,
        Vertical = 4,
        VerticalBoundless = 5,
        DPad = 6,
        DPadBoundless = 7,
        XPad = 8,
        XPadBoundless = 9,
        DPadAndXPad = 10,
        DPadAndXpadBoundless = 11,
    };

    enum class JoystickDirection
    {
        None = 0,
        Up = 1,
        Down = 2,
        Left = 3,
        Right = 4,
        DiagonalUpRight = 5,
        DiagonalUpLeft = 6,
        DiagonalDownRight = 7,
        DiagonalDownLeft = 8,
    };

    // The axes while the joystick is touched and enabled, else 0.
    float GetXAxis() const;
    float GetYAxis() const;
    // Enabled, touched and outside the dead zone.
    bool HasInput() const;
    // The direction worked out in the last frame.
    JoystickDirection GetJoystickDirection() const { return _joystickDirection; }
    bool JoystickEnabled() const { return _joystickEnabled; }
    bool PlayerIsTouchingJoystick() const { return _playerIsTouchingJoystick; }
    bool KilledByDeadZone() const { return _killedByDeadZone; }
    // Screen pixels from the base to the touch of the last frame (0 inside the dead zone).
    float DistanceBetweenTouchAndJoystick() const { return _distanceBetweenTouchAndJoystick; }

    void EnableJoystick();
    // Resets, then disables: the joystick gives no input until enabled again.
    void DisableJoystick();
    // Idle again: not touched, knob centred, axes 0; in snap mode the base goes home.
    void ResetJoystick();
    // In snap mode, records the base's home the first time it is called.
    void SetOriginalPosition();
    JoystickDirection CurrentJoystickDirection() const;
    // Four-way snap: the larger axis becomes +-1 and the other 0 (vertical wins a tie).
    void LinearMovement();
    // Diagonal snap: both axes become +-0.7 (a zero axis counts as negative).
    void DiagonalMovement();
    // Derives the boundless flag from the type and applies the option rules: a bounded joystick's
    // tap radius never exceeds its input radius, and it snaps only when input starts with a tap.
    void CheckForBoundlessJoystick();
    // Whether the snap option applies to the current settings.
    bool ShowSnapJoystickBaseToFirstTouch() const;
    // True when the pixel lies on one of the rectangles whose touches are not joystick input.
    bool IsPlayerTouchingAnyRectTransformsTheyShouldnt(platform::Vector3 tapPosition) const;

    // Settings.
    JoystickType CurrentJoystickType() const { return _joystickType; }
    void SetJoystickType(JoystickType type) { _joystickType = type; }
    bool BoundlessJoystick() const { return _boundlessJoystick; }
    float KnobMovementRadius() const { return _knobMovementRadius; }
    void SetKnobMovementRadius(float radius);
    float DeadZoneRadius() const { return _deadZoneRadius; }
    void SetDeadZoneRadius(float radius);
    float InputRadius() const { return _inputRadius; }
    void SetInputRadius(float radius);
    bool RestrictInputStartToTap() const { return _restrictInputStartToTap; }
    void SetRestrictInputStartToTap(bool restrict) { _restrictInputStartToTap = restrict; }
    float TapRadius() const { return _tapRadius; }
    void SetTapRadius(float radius);
    bool SnapJoystickBaseToFirstTouch() const { return _snapJoystickBaseToFirstTouch; }
    void SetSnapJoystickBaseToFirstTouch(bool snap) { _snapJoystickBaseToFirstTouch = snap; }
    void SetEnableJoystickOnTheseMenus(std::vector<UIController::UIType> menus)
    {
        _enableJoystickOnTheseMenus = std::move(menus);
    }
    void AddIgnoredRectTransform(platform::RectTransform& rect);
    void SetDebugTouchLocation(platform::RectTransform* marker, platform::Image* image);

    // Screen pixels, fixed before the first frame from the UI canvas's scale factor.
    float CanvasScaleFactor() const { return _canvasScaleFactor; }
    float KnobMovementRadiusInPixels() const { return _knobMovementRadiusInPixels; }
    float TapRadiusInPixels() const { return _tapRadiusInPixels; }
    float InputRadiusInPixels() const { return _inputRadiusInPixels; }
    float DeadZoneRadiusInPixels() const { return _deadZoneRadiusInPixels; }
    platform::Vector3 OriginalPosition() const { return _originalPosition; }
    platform::RectTransform* KnobRectTransform() const { return _joystickKnobRectTransform.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool EnabledOnActiveScreen() const;
    void RefreshPixelRadii();
    // The tap point of this frame and its distance to the base; false when there is none and
    // the joystick was reset.
    bool FindTapPoint(platform::Vector3& tap, float& distance);
    void CentreKnob();
    void PlaceKnob();
    bool IsPad() const;

    JoystickType _joystickType = JoystickType::Basic;
    float _knobMovementRadius = 60.0f; // canvas units
    float _deadZoneRadius = 0.0f;
    float _inputRadius = 180.0f;
    bool _restrictInputStartToTap = false;
    float _tapRadius = 180.0f;
    bool _snapJoystickBaseToFirstTouch = false;
    std::vector<UIController::UIType> _enableJoystickOnTheseMenus{UIController::UIType::Game};
    std::vector<platform::Ref<platform::RectTransform>> _ignoreInputWhenTouchingTheseRectTranforms;
    // Held weakly: a knob removed from the canvas is skipped, not followed.
    platform::Ref<platform::RectTransform> _joystickKnobRectTransform;
    platform::Ref<platform::RectTransform> _debugTouchLocationRectTransform;
    platform::Ref<platform::Image> _debugTouchLocationImage;

    bool _boundlessJoystick = false;
    platform::RectTransform* _joystickControllerRectTransform = nullptr;
    platform::Vector3 _originalPosition{}; // the base's home in snap mode; zero until recorded
    bool _playerIsTouchingJoystick = false;
    bool _killedByDeadZone = false;
    float _xAxis = 0.0f;
    float _yAxis = 0.0f;
    JoystickDirection _joystickDirection = JoystickDirection::None;
    float _canvasScaleFactor = 1.0f;
    float _tapRadiusInPixels = 0.0f;
    float _inputRadiusInPixels = 0.0f;
    float _knobMovementRadiusInPixels = 0.0f;
    float _deadZoneRadiusInPixels = 0.0f;
    float _distanceBetweenTouchAndJoystick = 0.0f;
    bool _joystickEnabled = true;
    bool _started = false;
};

} // namespace game
