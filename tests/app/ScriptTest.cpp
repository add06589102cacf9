#include "app/Script.h"

#include "common/TempDataDir.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIObject.h"

#include <gtest/gtest.h>

using game::Script;

namespace
{
// Steps frames of 0.1 s, advancing the script before each as the game loop does.
struct ScriptRun
{
    explicit ScriptRun(const std::string& text)
    {
        std::string error;
        script = Script::Parse(text, error);
        EXPECT_TRUE(script) << error;
    }

    void Frame()
    {
        script->Advance(platform::Time::RealtimeSinceStartup() + 0.1);
        engine.Step(0.1f);
    }

    platform::Engine engine;
    std::optional<Script> script;
};
} // namespace

TEST(Script, RefusesMalformedEventsNamingThem)
{
    const char* cases[] = {
        R"({"events": [{"t": 0, "wave": 1}]})",
        R"({"events": [{"tap": [1, 2]}]})",
        R"({"events": [{"t": -1, "key": "Escape"}]})",
        R"({"events": [{"t": 0, "hold": [1, 2]}]})",
        R"({"events": [{"t": 0, "joystick": [1], "for": 1}]})",
        R"({"events": [{"t": 0, "tap": [1, "x"]}]})",
        R"({"events": [{"t": 0, "type": "12"}]})",
        R"({"events": [{"t": 0, "type": 12, "into": "DayField"}]})",
        R"({"events": [{"t": 0, "focus": "lost"}]})",
        R"({"events": [{"t": 0, "resize": [0, 800]}]})",
        R"({"events": [{"t": 0, "resize": [720.5, 1280]}]})",
        R"({"events": [{"t": 0, "resize": [720, 9000]}]})",
        R"({"frames": []})",
        "not json",
    };
    for (const char* text : cases)
    {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(Script::Parse(text, error));
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    Script::Parse(R"({"events": [{"t": 0, "key": "A"}, {"t": 1, "wave": 1}]})", error);
    EXPECT_NE(error.find("event 1"), std::string::npos) << error;
}

TEST(Script, TapTouchesDownForOneFrameAtItsTime)
{
    ScriptRun run(R"({"events": [{"t": 0.25, "tap": [10, 20]}]})");
    run.Frame(); // ends at 0.1
    run.Frame(); // ends at 0.2
    EXPECT_EQ(platform::Input::TouchCount(), 0);
    run.Frame(); // ends at 0.3: the tap is due
    ASSERT_EQ(platform::Input::TouchCount(), 1);
    EXPECT_EQ(platform::Input::GetTouch(0).phase, platform::TouchPhase::Began);
    EXPECT_EQ(platform::Input::GetTouch(0).position, (platform::Vector2{10, 20}));
    run.Frame();
    ASSERT_EQ(platform::Input::TouchCount(), 1);
    EXPECT_EQ(platform::Input::GetTouch(0).phase, platform::TouchPhase::Ended);
    run.Frame();
    EXPECT_EQ(platform::Input::TouchCount(), 0);
    EXPECT_TRUE(run.script->Finished());
}

TEST(Script, HoldSlidesToItsEndAndLifts)
{
    ScriptRun run(R"({"events": [{"t": 0, "hold": [0, 0], "to": [100, 0], "for": 0.4}]})");
    run.Frame();
    EXPECT_EQ(platform::Input::GetTouch(0).phase, platform::TouchPhase::Began);
    run.Frame(); // the frame ending at 0.2 s: half way
    EXPECT_EQ(platform::Input::GetTouch(0).phase, platform::TouchPhase::Moved);
    EXPECT_NEAR(platform::Input::GetTouch(0).position.x, 50.0f, 1e-3f);
    run.Frame();
    run.Frame(); // the frame ending at 0.4 s lifts it at the end point
    EXPECT_EQ(platform::Input::GetTouch(0).phase, platform::TouchPhase::Ended);
    EXPECT_NEAR(platform::Input::GetTouch(0).position.x, 100.0f, 1e-3f);
}

TEST(Script, JoystickPushesFromTheCentreByTheRadius)
{
    ScriptRun run(R"({"events": [{"t": 0, "joystick": [0, 1], "for": 0.3}]})");
    run.script->SetJoystickLocator(
        [](int index) -> std::optional<Script::JoystickGeometry>
        {
            if (index != 0)
                return std::nullopt;
            return Script::JoystickGeometry{{200.0f, 300.0f}, 80.0f};
        });
    run.Frame();
    EXPECT_EQ(platform::Input::GetTouch(0).position, (platform::Vector2{200.0f, 300.0f}));
    run.Frame();
    EXPECT_EQ(platform::Input::GetTouch(0).position, (platform::Vector2{200.0f, 380.0f}));
}

TEST(Script, KeyIsPressedOnce)
{
    ScriptRun run(R"({"events": [{"t": 0, "key": "Escape"}]})");
    run.Frame();
    EXPECT_TRUE(platform::Input::BackKeyDown());
    run.Frame();
    EXPECT_FALSE(platform::Input::BackKeyDown());
    EXPECT_FALSE(platform::Input::GetKey("Escape"));
}

TEST(Script, FocusAndResizeGoToTheWindowChangeHandlerInTimeOrder)
{
    ScriptRun run(R"({"events": [{"t": 0.15, "resize": [720, 1280]}, {"t": 0, "focus": false},
                                 {"t": 0.25, "focus": true}]})");
    std::vector<game::WindowChange> heard;
    run.script->SetWindowChangeHandler([&heard](const game::WindowChange& change)
                                       { heard.push_back(change); });
    run.Frame();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], (game::WindowChange{game::WindowChange::Kind::Focus, 0, 0, false}));
    run.Frame();
    run.Frame();
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[1], (game::WindowChange{game::WindowChange::Kind::Resize, 720, 1280, true}));
    EXPECT_EQ(heard[2], (game::WindowChange{game::WindowChange::Kind::Focus, 0, 0, true}));
    EXPECT_TRUE(run.script->Finished());
}

// Typing goes into the named field one character at a time, then editing ends; a name that is no
// text field types nothing.
TEST(Script, TypeFillsTheNamedFieldAndEndsItsEditing)
{
    // Typing goes through the input a player gives, so the field hears taps as in the game.
    ScriptRun run(R"({"events": [{"t": 0, "type": "2O1O", "into": "YearField"},
                                 {"t": 0.1, "type": "7", "into": "Nowhere"}]})");
    platform::ConnectPointerInput(run.engine);
    platform::RectTransform& canvas = platform::UIObject::CreateCanvas("Canvas", {1080.0f, 1920.0f});
    platform::RectTransform& rect = platform::UIObject::Create("YearField", &canvas);
    rect.SetSizeDelta({300.0f, 100.0f});
    rect.Object().AddComponent<platform::Image>();
    auto& field = rect.Object().AddComponent<platform::InputField>();
    field.SetContentType(platform::InputField::ContentType::DigitsOnly);
    field.SetText("19");
    std::vector<std::string> changes;
    std::vector<std::string> ended;
    field.OnValueChanged().AddListener([&changes](const std::string& t) { changes.push_back(t); });
    field.OnEndEdit().AddListener([&ended](const std::string& t) { ended.push_back(t); });
    // A tap, a Backspace for each of its two characters, the text, then Return: a step a frame.
    for (int frame = 0; frame < 12; ++frame)
        run.Frame();
    EXPECT_EQ(field.GetText(), "21");
    EXPECT_EQ(changes, (std::vector<std::string>{"1", "", "21"}));
    EXPECT_EQ(ended, std::vector<std::string>{"21"});
    EXPECT_FALSE(field.IsFocused());
}

TEST(Script, RefusesAnEventWithTwoActionsOrAnUnknownKeyNamingIt)
{
    struct Case
    {
        const char* what;
        const char* text;
        const char* expected; // part of the error
    };
    const Case cases[] = {
        {"tap and key", R"({"events": [{"t": 0, "key": "A"}, {"t": 1, "tap": "Play", "key": "Escape"}]})",
         "event 1 ({\"key\":\"Escape\",\"t\":1,\"tap\":\"Play\"}): has 2 actions (tap, key)"},
        {"hold and joystick", R"({"events": [{"t": 0, "hold": [1, 2], "joystick": [0, 1], "for": 1}]})",
         "event 0 ({\"for\":1,\"hold\":[1,2],\"joystick\":[0,1],\"t\":0}): has 2 actions (hold, joystick)"},
        {"all four",
         R"({"events": [{"t": 0, "tap": [1, 2], "hold": [1, 2], "joystick": [0, 1], "key": "A"}]})",
         "has 4 actions (tap, hold, joystick, key)"},
        {"unknown key", R"({"events": [{"t": 0, "key": "Escape"}, {"t": 2, "key": "Escpae"}]})",
         "event 1 ({\"key\":\"Escpae\",\"t\":2}): \"key\" names no key"},
        {"empty key", R"({"events": [{"t": 0, "key": ""}]})",
         "event 0 ({\"key\":\"\",\"t\":0}): \"key\" names no key"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(Script::Parse(c.text, error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }

    // Key names are SDL's, in any case.
    for (const char* key : {"Escape", "escape", "AC Back", "Left", "W", "Space", "Return"})
    {
        SCOPED_TRACE(key);
        std::string error;
        EXPECT_TRUE(Script::Parse(std::string(R"({"events": [{"t": 0, "key": ")") + key + "\"}]}", error))
            << error;
    }
}

TEST(Script, RefusesDeepNestingAndKeepsItsMessageShort)
{
    const int depth = 100000;
    const std::string deepEvent = R"({"events": [{"t": 0, "tap": "Play", "extra": )" +
                                  std::string(depth, '[') + std::string(depth, ']') + "}]}";
    std::string error;
    EXPECT_FALSE(Script::Parse(deepEvent, error));
    EXPECT_NE(error.find("nested deeper than 64 levels"), std::string::npos) << error.substr(0, 200);

    // Within the limit but long: the event is shown cut short.
    const std::string longEvent = R"({"events": [{"t": 0, "wave": ")" + std::string(100000, 'x') + "\"}]}";
    EXPECT_FALSE(Script::Parse(longEvent, error));
    EXPECT_NE(error.find("event 0 ({\"t\":0,\"wave\":\"xxx"), std::string::npos) << error.substr(0, 200);
    EXPECT_LT(error.size(), 300u);
}

TEST(Script, LoadSaysWhenAFileIsTooLargeOrCannotBeRead)
{
    test::TempDataDir dir;
    dir.Write("large.json", R"({"events": [)" + std::string(Script::MaxBytes, ' ') + "]}");
    dir.Write("good.json", R"({"events": [{"t": 0, "key": "Escape"}]})");

    std::string error;
    EXPECT_FALSE(Script::Load(dir.File("large.json"), error));
    EXPECT_NE(error.find("more than the " + std::to_string(Script::MaxBytes) + " a script may have"),
              std::string::npos)
        << error;
    EXPECT_FALSE(Script::Load(dir.File("missing.json"), error));
    EXPECT_EQ(error, "cannot be read");
    EXPECT_TRUE(Script::Load(dir.File("good.json"), error)) << error;
}
