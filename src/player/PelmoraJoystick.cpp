#include "player/PelmoraJoystick.h"

#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "player/JoystickKnob.h"
#include "util/RectTransformExtension.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game
{

namespace
{
// Pixel radius of a setting in canvas units: the overlay canvas is drawn at its scale factor and
// the radii were tuned at half of it.
float ToPixels(float canvasUnits, float scaleFactor)
{
    return canvasUnits * scaleFactor * 0.5f;
}

constexpr float Diagonal = 0.7f;
// Within this much of an axis the combined pad snaps four-way, elsewhere diagonally.
constexpr float LinearBand = 0.2f;
} // namespace

float PelmoraJoystick::GetXAxis() const
{
    return _playerIsTouchingJoystick && _joystickEnabled ? _xAxis : 0.0f;
}

float PelmoraJoystick::GetYAxis() const
{
    return _playerIsTouchingJoystick && _joystickEnabled ? _yAxis : 0.0f;
}

bool PelmoraJoystick::HasInput() const
{
    return _joystickEnabled && _playerIsTouchingJoystick && !_killedByDeadZone;
}

void PelmoraJoystick::EnableJoystick()
{
    _joystickEnabled = true;
}

void PelmoraJoystick::DisableJoystick()
{
    ResetJoystick();
    _joystickEnabled = false;
}

void PelmoraJoystick::ResetJoystick()
{
    // The home is recorded on the first frame; before it there is nowhere to return to.
    if (_snapJoystickBaseToFirstTouch && _originalPosition != platform::Vector3{})
        Transform().SetPosition(_originalPosition);
    _playerIsTouchingJoystick = false;
    _xAxis = 0.0f;
    _yAxis = 0.0f;
    CentreKnob();
    _killedByDeadZone = false;
    _joystickDirection = CurrentJoystickDirection();
}

void PelmoraJoystick::SetOriginalPosition()
{
    if (_snapJoystickBaseToFirstTouch && _originalPosition == platform::Vector3{})
        _originalPosition = Transform().Position();
}

PelmoraJoystick::JoystickDirection PelmoraJoystick::CurrentJoystickDirection() const
{
    if (!IsPad() || !_playerIsTouchingJoystick)
        return JoystickDirection::None;
    if (_xAxis == 1.0f)
        return JoystickDirection::Right;
    if (_xAxis == -1.0f)
        return JoystickDirection::Left;
    if (_yAxis == 1.0f)
        return JoystickDirection::Up;
    if (_yAxis == -1.0f)
        return JoystickDirection::Down;
    if (_xAxis == Diagonal && _yAxis == Diagonal)
        return JoystickDirection::DiagonalUpRight;
    if (_xAxis == Diagonal && _yAxis == -Diagonal)
        return JoystickDirection::DiagonalDownRight;
    if (_xAxis == -Diagonal && _yAxis == Diagonal)
        return JoystickDirection::DiagonalUpLeft;
    if (_xAxis == -Diagonal && _yAxis == -Diagonal)
        return JoystickDirection::DiagonalDownLeft;
    return JoystickDirection::None;
}

void PelmoraJoystick::LinearMovement()
{
    if (_xAxis == 0.0f && _yAxis == 0.0f)
        return;
    if (std::fabs(_xAxis) > std::fabs(_yAxis))
    {
        _xAxis = _xAxis > 0.0f ? 1.0f : -1.0f;
        _yAxis = 0.0f;
    }
    else
    {
        _yAxis = _yAxis > 0.0f ? 1.0f : -1.0f;
        _xAxis = 0.0f;
    }
}

void PelmoraJoystick::DiagonalMovement()
{
    if (_xAxis == 0.0f && _yAxis == 0.0f)
        return;
    _xAxis = _xAxis > 0.0f ? Diagonal : -Diagonal;
    _yAxis = _yAxis > 0.0f ? Diagonal : -Diagonal;
}

void PelmoraJoystick::CheckForBoundlessJoystick()
{
    if (static_cast<int>(_joystickType) % 2 == 1)
    {
        _boundlessJoystick = true;
        return;
    }
    _boundlessJoystick = false;
    _tapRadius = std::min(_tapRadius, _inputRadius);
    if (!_restrictInputStartToTap)
        _snapJoystickBaseToFirstTouch = false;
    RefreshPixelRadii();
}

bool PelmoraJoystick::ShowSnapJoystickBaseToFirstTouch() const
{
    if (static_cast<int>(_joystickType) % 2 == 1)
        return true;
    return _restrictInputStartToTap;
}

bool PelmoraJoystick::IsPlayerTouchingAnyRectTransformsTheyShouldnt(platform::Vector3 tapPosition) const
{
    for (const auto& ref : _ignoreInputWhenTouchingTheseRectTranforms)
    {
        const platform::RectTransform* rect = ref.Get();
        if (rect != nullptr &&
            RectTransformExtension::IsTapInside(*rect, _canvasScaleFactor, {tapPosition.x, tapPosition.y}))
            return true;
    }
    return false;
}

void PelmoraJoystick::SetKnobMovementRadius(float radius)
{
    _knobMovementRadius = radius;
    RefreshPixelRadii();
}

void PelmoraJoystick::SetDeadZoneRadius(float radius)
{
    _deadZoneRadius = radius;
    RefreshPixelRadii();
}

void PelmoraJoystick::SetInputRadius(float radius)
{
    _inputRadius = radius;
    RefreshPixelRadii();
}

void PelmoraJoystick::SetTapRadius(float radius)
{
    _tapRadius = radius;
    RefreshPixelRadii();
}

void PelmoraJoystick::AddIgnoredRectTransform(platform::RectTransform& rect)
{
    _ignoreInputWhenTouchingTheseRectTranforms.push_back(
        rect.SelfRef().StaticCast<platform::RectTransform>());
}

void PelmoraJoystick::SetDebugTouchLocation(platform::RectTransform* marker, platform::Image* image)
{
    _debugTouchLocationRectTransform = marker ? marker->SelfRef().StaticCast<platform::RectTransform>()
                                              : platform::Ref<platform::RectTransform>();
    _debugTouchLocationImage =
        image ? image->SelfRef().StaticCast<platform::Image>() : platform::Ref<platform::Image>();
}

void PelmoraJoystick::Awake()
{
    _joystickControllerRectTransform = &platform::RectTransform::Of(Object());
    CheckForBoundlessJoystick();
}

void PelmoraJoystick::Start()
{
    // The UI canvas decides the scale; a joystick outside the game's UI uses its own canvas.
    const platform::Canvas* canvas = nullptr;
    if (const UIController* ui = UIController::Instance())
        canvas = ui->UICanvas();
    if (canvas == nullptr)
        canvas = _joystickControllerRectTransform->RootCanvas();
    _canvasScaleFactor = canvas ? canvas->ScaleFactor() : 1.0f;
    _started = true;
    RefreshPixelRadii();

    if (auto* knob = GetComponentInChildren<JoystickKnob>(true))
        _joystickKnobRectTransform =
            platform::RectTransform::Of(knob->Object()).SelfRef().StaticCast<platform::RectTransform>();
}

void PelmoraJoystick::Update()
{
    if (!_joystickEnabled || !EnabledOnActiveScreen())
        return;
    SetOriginalPosition();

    platform::Vector3 tap;
    float distance = 0.0f;
    if (!FindTapPoint(tap, distance))
        return;
    _distanceBetweenTouchAndJoystick = distance;

    if (!_restrictInputStartToTap || _playerIsTouchingJoystick)
    {
        if (IsPlayerTouchingAnyRectTransformsTheyShouldnt(tap))
        {
            // Over a button: without snap mode the joystick holds its last state, in snap mode
            // it lets go of the direction but stays where it is.
            if (!_snapJoystickBaseToFirstTouch)
                return;
            CentreKnob();
            _xAxis = 0.0f;
            _yAxis = 0.0f;
            _joystickDirection = CurrentJoystickDirection();
            return;
        }
        if (!_boundlessJoystick && distance > _inputRadiusInPixels)
        {
            ResetJoystick();
            return;
        }
    }
    else if (distance > _tapRadiusInPixels)
    {
        ResetJoystick();
        return;
    }

    if (!_playerIsTouchingJoystick && _snapJoystickBaseToFirstTouch)
    {
        Transform().SetPosition({tap.x, tap.y, Transform().Position().z});
        _playerIsTouchingJoystick = true;
        _xAxis = 0.0f;
        _yAxis = 0.0f;
        CentreKnob();
        _joystickDirection = CurrentJoystickDirection();
        return;
    }

    _killedByDeadZone = false;
    _playerIsTouchingJoystick = true;
    if (auto* marker = _debugTouchLocationRectTransform.Get())
        marker->Transform().SetPosition(tap);
    if (auto* image = _debugTouchLocationImage.Get())
        image->SetColor(platform::Color(0.0f, 1.0f, 0.0f, 1.0f));

    const platform::Vector3 base = Transform().Position();
    const platform::Vector2 offset{tap.x - base.x, tap.y - base.y};
    const float length = offset.Magnitude();
    if (length == 0.0f)
    {
        _xAxis = 0.0f;
        _yAxis = 0.0f;
    }
    else if (distance <= _knobMovementRadiusInPixels)
    {
        _xAxis = offset.x / _knobMovementRadiusInPixels;
        _yAxis = offset.y / _knobMovementRadiusInPixels;
    }
    else
    {
        _xAxis = offset.x / length;
        _yAxis = offset.y / length;
    }

    if (distance <= _deadZoneRadiusInPixels)
    {
        _distanceBetweenTouchAndJoystick = 0.0f;
        _killedByDeadZone = true;
        _xAxis = 0.0f;
        _yAxis = 0.0f;
    }

    switch (_joystickType)
    {
    case JoystickType::DPad:
    case JoystickType::DPadBoundless:
        LinearMovement();
        break;
    case JoystickType::DPadAndXPad:
    case JoystickType::DPadAndXpadBoundless:
        if (std::fabs(_xAxis) <= LinearBand || std::fabs(_yAxis) <= LinearBand)
            LinearMovement();
        else
            DiagonalMovement();
        break;
    case JoystickType::XPad:
    case JoystickType::XPadBoundless:
        DiagonalMovement();
        break;
    case JoystickType::Vertical:
    case JoystickType::VerticalBoundless:
        _xAxis = 0.0f;
        break;
    case JoystickType::Horizontal:
    case JoystickType::HorizontalBoundless:
        _yAxis = 0.0f;
        break;
    case JoystickType::Basic:
    case JoystickType::BasicBoundless:
        break;
    }

    PlaceKnob();
    _joystickDirection = CurrentJoystickDirection();
}

bool PelmoraJoystick::EnabledOnActiveScreen() const
{
    const UIController* ui = UIController::Instance();
    if (ui == nullptr)
        return false;
    return std::find(_enableJoystickOnTheseMenus.begin(), _enableJoystickOnTheseMenus.end(),
                     ui->ActiveUI()) != _enableJoystickOnTheseMenus.end();
}

void PelmoraJoystick::RefreshPixelRadii()
{
    if (!_started)
        return;
    _tapRadiusInPixels = ToPixels(_tapRadius, _canvasScaleFactor);
    _inputRadiusInPixels = ToPixels(_inputRadius, _canvasScaleFactor);
    _knobMovementRadiusInPixels = ToPixels(_knobMovementRadius, _canvasScaleFactor);
    _deadZoneRadiusInPixels = ToPixels(_deadZoneRadius, _canvasScaleFactor);
}

bool PelmoraJoystick::FindTapPoint(platform::Vector3& tap, float& distance)
{
    const platform::Vector3 base = Transform().Position();
    const bool anyTouchCounts = !_restrictInputStartToTap || _playerIsTouchingJoystick;
    const auto& touches = platform::Input::Touches();
    if (touches.empty())
    {
        const bool tapStarts = platform::Input::GetMouseButtonDown(0) && !anyTouchCounts;
        const bool holdContinues =
            (platform::Input::GetMouseButton(0) || platform::Input::GetMouseButtonDown(0)) && anyTouchCounts;
        if (!tapStarts && !holdContinues)
        {
            ResetJoystick();
            return false;
        }
        tap = platform::Input::MousePosition();
        distance = platform::Vector2::Distance(tap.XY(), base.XY());
        return true;
    }

    distance = std::numeric_limits<float>::max();
    for (const platform::Touch& touch : touches)
    {
        if (!anyTouchCounts && touch.phase != platform::TouchPhase::Began)
            continue;
        const float d = platform::Vector2::Distance(touch.position, base.XY());
        if (d < distance)
        {
            distance = d;
            tap = platform::Vector3(touch.position);
        }
    }
    return true;
}

void PelmoraJoystick::CentreKnob()
{
    if (platform::RectTransform* knob = _joystickKnobRectTransform.Get())
        knob->Transform().SetPosition(Transform().Position());
}

void PelmoraJoystick::PlaceKnob()
{
    platform::RectTransform* knob = _joystickKnobRectTransform.Get();
    if (knob == nullptr)
        return;
    const platform::Vector3 base = Transform().Position();
    knob->Transform().SetPosition({base.x + _xAxis * _knobMovementRadiusInPixels,
                                   base.y + _yAxis * _knobMovementRadiusInPixels, base.z});
}

bool PelmoraJoystick::IsPad() const
{
    const int type = static_cast<int>(_joystickType);
    return type >= static_cast<int>(JoystickType::DPad) &&
           type <= static_cast<int>(JoystickType::DPadAndXpadBoundless);
}

} // namespace game
