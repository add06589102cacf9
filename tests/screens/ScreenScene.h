#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "scenes/GameSceneHarness.h"

#include <gtest/gtest.h>
#include <string>

namespace test
{

// The real game scene with the back key and a look at what shows: whether an object is drawn
// (its canvas group lets it through) and where it is on screen.
class ScreenScene : public GameSceneHarness
{
public:
    void PressBackKey()
    {
        platform::Input::InjectKey(platform::Input::BackKeyName, true);
        engine.Step(Frame);
        platform::Input::InjectKey(platform::Input::BackKeyName, false);
        engine.Step(Frame);
    }

    platform::GameObject& Object(const std::string& name) const
    {
        platform::GameObject* object = engine.Find(name);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }

    // Drawn and taking taps: not hidden by a parked panel, at full size, on the screen.
    bool Shown(const std::string& name) const
    {
        platform::GameObject& object = Object(name);
        if (!object.ActiveInHierarchy() || platform::CanvasGroup::GroupAlpha(object) <= 0.0f)
            return false;
        const platform::Rect rect = platform::RectTransform::Of(object).ScreenRect();
        const platform::Rect screen{0.0f, 0.0f, static_cast<float>(platform::Screen::Width()),
                                    static_cast<float>(platform::Screen::Height())};
        constexpr float Slack = 0.5f; // pixels of rounding
        return rect.width > 1.0f && rect.height > 1.0f && rect.x >= screen.x - Slack &&
               rect.y >= screen.y - Slack && rect.XMax() <= screen.XMax() + Slack &&
               rect.YMax() <= screen.YMax() + Slack;
    }
};

} // namespace test
