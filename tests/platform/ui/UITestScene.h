#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIObject.h"

#include <gtest/gtest.h>

// An engine with one canvas whose reference resolution equals the screen (1080 x 1920), so that
// canvas units are pixels, and helpers that place images and tap them.
class UITestScene : public testing::Test
{
protected:
    UITestScene() : canvas(platform::UIObject::CreateCanvas("Canvas", {1080.0f, 1920.0f})) {}
    ~UITestScene() override { platform::Screen::SetSize(_savedWidth, _savedHeight); }

    // An image with its lower-left corner at (x, y) in canvas units.
    platform::Image& AddImage(const std::string& name, platform::Rect rect,
                              platform::RectTransform* parent = nullptr)
    {
        platform::RectTransform& r = platform::UIObject::Create(name, parent ? parent : &canvas);
        r.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        r.SetPivot({0.0f, 0.0f});
        r.SetSizeDelta({rect.width, rect.height});
        r.SetAnchoredPosition({rect.x, rect.y});
        return r.Object().AddComponent<platform::Image>();
    }

    void Tap(platform::Vector2 pixel, int pointerId = 0)
    {
        events.PointerDown(pointerId, pixel);
        events.PointerUp(pointerId, pixel);
        engine.Step(0.02f);
    }

    // Down, moves in equal steps (one frame each), up.
    void Drag(platform::Vector2 from, platform::Vector2 to, int steps, bool release = true)
    {
        events.PointerDown(0, from);
        engine.Step(0.02f);
        for (int i = 1; i <= steps; ++i)
        {
            events.PointerMove(
                0, platform::Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
            engine.Step(0.02f);
        }
        if (release)
        {
            events.PointerUp(0, to);
            engine.Step(0.02f);
        }
    }

private:
    // Set before the canvas is made, restored after the engine is gone.
    int _savedWidth = platform::Screen::Width();
    int _savedHeight = platform::Screen::Height();
    bool _sized = (platform::Screen::SetSize(1080, 1920), true);

protected:
    platform::Engine engine;
    platform::EventSystem& events = engine.System<platform::EventSystem>();
    platform::RectTransform& canvas;
};
