#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIObject.h"
#include "player/JoystickController.h"
#include "player/JoystickKnob.h"
#include "player/PelmoraJoystick.h"
#include "ui/UIController.h"

#include <functional>

namespace test
{

// An engine with the UI controller, its canvas at a fixed scale factor and the game screen on
// top, and helpers that place joysticks and drive one finger in pixels.
class JoystickScene
{
public:
    using UIType = game::UIController::UIType;
    using Setup = std::function<void(game::PelmoraJoystick&)>;

    static constexpr float Frame = 0.02f;
    static constexpr platform::Vector2 Home{540.0f, 400.0f}; // the base, in screen pixels

    explicit JoystickScene(float canvasScaleFactor = 2.0f)
    {
        platform::Time::SetTimeScale(1.0f);
        platform::GameObject& root = engine.CreateObject("UI Controller");
        root.SetActive(false);
        platform::GameObject& canvasObject = engine.CreateObject("UI Canvas", &root.Transform());
        canvasObject.AddComponent<platform::Canvas>();
        auto& scaler = canvasObject.AddComponent<platform::CanvasScaler>();
        scaler.SetUIScaleMode(platform::CanvasScaler::ScaleMode::ConstantPixelSize);
        scaler.SetConstantScaleFactor(canvasScaleFactor);
        canvas = &platform::RectTransform::Of(canvasObject);
        scale = canvasScaleFactor;
        ui = &root.AddComponent<game::UIController>();
        root.SetActive(true);
        engine.Step(Frame);
        ui->PushUI(UIType::Game);
    }

    ~JoystickScene() { platform::Screen::SetSize(_savedWidth, _savedHeight); }

    // A rectangle on the canvas centred on a screen pixel, its size in canvas units.
    platform::RectTransform& AddRect(const char* name, platform::Vector2 centrePixel, platform::Vector2 size,
                                     platform::RectTransform* parent = nullptr)
    {
        platform::RectTransform& rect = platform::UIObject::Create(name, parent ? parent : canvas);
        rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rect.SetSizeDelta(size);
        rect.Transform().SetPosition(centrePixel);
        return rect;
    }

    // A joystick with its knob at Home; the setup runs before it wakes.
    game::PelmoraJoystick& AddJoystick(const Setup& setup = {})
    {
        platform::RectTransform& base = AddRect("Joystick", Home, {200.0f, 200.0f});
        base.Object().SetActive(false);
        platform::RectTransform& knob = AddRect("Knob", Home, {80.0f, 80.0f}, &base);
        knob.Object().AddComponent<game::JoystickKnob>();
        auto& joystick = base.Object().AddComponent<game::PelmoraJoystick>();
        if (setup)
            setup(joystick);
        base.Object().SetActive(true);
        engine.Step(Frame); // Start: the pixel radii
        return joystick;
    }

    game::JoystickController& AddController(game::JoystickController::JoystickMode mode)
    {
        platform::GameObject& object = engine.CreateObject("Joystick Controller");
        object.SetActive(false);
        auto& controller = object.AddComponent<game::JoystickController>();
        controller.SetJoystickMode(mode);
        object.SetActive(true);
        engine.Step(Frame);
        return controller;
    }

    // One finger, placed relative to Home; each call is one frame.
    void Press(platform::Vector2 offset, int finger = 0)
    {
        _lastTouch = Home + offset;
        platform::Input::InjectTouch(finger, platform::TouchPhase::Began, _lastTouch);
        engine.Step(Frame);
    }
    void Slide(platform::Vector2 offset, int finger = 0)
    {
        _lastTouch = Home + offset;
        platform::Input::InjectTouch(finger, platform::TouchPhase::Moved, _lastTouch);
        engine.Step(Frame);
    }
    // Lifts the finger and runs one more frame, after which the screen has no touch.
    void Lift(int finger = 0)
    {
        platform::Input::InjectTouch(finger, platform::TouchPhase::Ended, _lastTouch);
        engine.Step(Frame);
        engine.Step(Frame);
    }

    static platform::Vector2 Offset(const game::PelmoraJoystick& joystick,
                                    const platform::RectTransform& rect)
    {
        return (rect.Transform().Position() - joystick.Transform().Position()).XY();
    }

private:
    int _savedWidth = platform::Screen::Width();
    int _savedHeight = platform::Screen::Height();
    bool _sized = (platform::Screen::SetSize(1080, 1920), true);
    platform::Vector2 _lastTouch = Home;

public:
    platform::Engine engine;
    platform::RectTransform* canvas = nullptr;
    game::UIController* ui = nullptr;
    float scale = 1.0f;
};

} // namespace test
