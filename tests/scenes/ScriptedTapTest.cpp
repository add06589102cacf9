#include "GameSceneHarness.h"
#include "app/Script.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIVisibility.h"

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace
{
using test::GameSceneHarness;
using UIType = game::UIController::UIType;

// The screens a script can reach by playing: where each starts from a fresh launch.
struct Screen
{
    const char* name;
    std::function<void(GameSceneHarness&)> reach;
    UIType expected;
};

void Lose(GameSceneHarness& scene)
{
    scene.PlayFromMenu();
    scene.world->TakeDamage(scene.world->CurrentHealth());
    for (int i = 0; i < 500 && scene.ActiveUI() != UIType::GameOver; ++i)
        scene.Run(1);
    scene.Run(120); // the screen slides in
}

void Pause(GameSceneHarness& scene)
{
    scene.PlayFromMenu();
    platform::Input::InjectKey("Escape", true);
    scene.Run(1);
    platform::Input::InjectKey("Escape", false);
    scene.Run(60);
}

const Screen Screens[] = {
    {"main menu", [](GameSceneHarness&) {}, UIType::MainMenu},
    {"game", [](GameSceneHarness& scene) { scene.PlayFromMenu(); }, UIType::Game},
    {"paused", Pause, UIType::Pause},
    {"game over", Lose, UIType::GameOver},
};

// A one-event script, a tap by name due at once, played frame by frame as the game loop does
// until the touch has gone down and up.
void ScriptedTap(GameSceneHarness& scene, const std::string& name)
{
    const nlohmann::json text = {
        {"events", nlohmann::json::array({{{"t", platform::Time::RealtimeSinceStartup()}, {"tap", name}}})}};
    std::string error;
    std::optional<game::Script> script = game::Script::Parse(text.dump(), error);
    ASSERT_TRUE(script) << error;
    for (int i = 0; i < 3; ++i)
    {
        script->Advance(platform::Time::RealtimeSinceStartup() + GameSceneHarness::Frame);
        scene.Run(1);
    }
    EXPECT_TRUE(script->Finished());
}

// The names of the buttons a player sees and can press on the screen now.
std::set<std::string> ShownButtons(const GameSceneHarness& scene)
{
    std::set<std::string> names;
    for (const platform::Button* button : scene.engine.FindObjectsOfType<platform::Button>())
    {
        if (button->IsInteractable() && platform::UIVisibility::Of(button->Object()).Shown())
            names.insert(button->Object().Name());
    }
    return names;
}

// Counts the clicks of every button of the scene, shown or not, by name.
struct ClickCounter
{
    explicit ClickCounter(GameSceneHarness& scene)
    {
        for (platform::Button* button : scene.engine.FindObjectsOfType<platform::Button>(true))
        {
            const std::string name = button->Object().Name();
            button->OnClick().AddListener([this, name] { ++clicks[name]; });
        }
    }
    std::map<std::string, int> clicks;
};

// The log's warnings while it lives.
struct WarningLog
{
    WarningLog()
    {
        _id = platform::Log::Subscribe(
            [this](const std::string& message, const std::string&, platform::Log::Type type)
            {
                if (type == platform::Log::Type::Warning)
                    lines.push_back(message);
            });
    }
    ~WarningLog() { platform::Log::Unsubscribe(_id); }
    std::vector<std::string> lines;

private:
    int _id = 0;
};
} // namespace

TEST(ScriptedTap, EveryButtonAScreenShowsTakesATapByItsName)
{
    for (const Screen& screen : Screens)
    {
        SCOPED_TRACE(screen.name);
        std::set<std::string> names;
        {
            GameSceneHarness scene;
            screen.reach(scene);
            ASSERT_EQ(scene.ActiveUI(), screen.expected);
            names = ShownButtons(scene);
        }
        if (screen.expected == UIType::MainMenu)
        {
            EXPECT_TRUE(names.count("Play")) << "the menu shows Play";
        }
        if (screen.expected == UIType::GameOver)
        {
            EXPECT_TRUE(names.count("PlayAgain"));
            EXPECT_TRUE(names.count("Home"));
        }
        // Each on a fresh launch: a tap may leave the screen.
        for (const std::string& name : names)
        {
            SCOPED_TRACE(name);
            GameSceneHarness scene;
            screen.reach(scene);
            ClickCounter counter(scene);
            WarningLog log;
            ScriptedTap(scene, name);
            EXPECT_EQ(counter.clicks[name], 1);
            for (const std::string& line : log.lines)
                EXPECT_EQ(line.find("Script:"), std::string::npos) << line;
        }
    }
}

TEST(ScriptedTap, SwitchButtonTakesATapByItsNameAndSwapsTheCharacters)
{
    GameSceneHarness scene;
    scene.PlayFromMenu();
    ASSERT_TRUE(scene.world->GamePlaying());
    const platform::Vector3 one = scene.PlayerOnePosition();
    const platform::Vector3 two = scene.PlayerTwoPosition();
    ASSERT_NE(one, two);
    WarningLog log;
    ScriptedTap(scene, "Switch Button");
    EXPECT_EQ(scene.PlayerOnePosition(), two);
    EXPECT_EQ(scene.PlayerTwoPosition(), one);
    for (const std::string& line : log.lines)
        EXPECT_EQ(line.find("Script:"), std::string::npos) << line;
}

TEST(ScriptedTap, ATapOnAnObjectNotShownIsReportedAndTapsNothing)
{
    struct Case
    {
        const char* screen;
        std::function<void(GameSceneHarness&)> reach;
        const char* name;
        const char* reason; // part of the warning
    };
    const Case cases[] = {
        {"main menu", [](GameSceneHarness&) {}, "PlayAgain", "faded out"},
        {"main menu", [](GameSceneHarness&) {}, "Home", "faded out"},
        {"main menu", [](GameSceneHarness&) {}, "Switch Button", "inactive"},
        {"game", [](GameSceneHarness& scene) { scene.PlayFromMenu(); }, "Play", "is not shown"},
        {"game", [](GameSceneHarness& scene) { scene.PlayFromMenu(); }, "PlayAgain", "faded out"},
        {"paused", Pause, "PlayAgain", "is not shown"},
        {"game over", Lose, "Switch Button", "inactive"},
        {"game over", Lose, "Play", "is not shown"},
        {"main menu", [](GameSceneHarness&) {}, "No Such Button", "no UI object is named \"No Such Button\""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.name << " on the " << c.screen);
        GameSceneHarness scene;
        c.reach(scene);
        const UIType active = scene.ActiveUI();
        const std::vector<UIType> stack = scene.ui->UIStack();
        const bool playing = scene.world->GamePlaying();
        const platform::Vector3 one = scene.PlayerOnePosition();
        const platform::Vector3 two = scene.PlayerTwoPosition();
        const int32_t score = scene.Save().Score;
        ClickCounter counter(scene);
        WarningLog log;

        ScriptedTap(scene, c.name);
        scene.Run(30); // whatever a tap set going has time to show

        EXPECT_EQ(scene.ActiveUI(), active);
        EXPECT_EQ(scene.ui->UIStack(), stack);
        EXPECT_EQ(scene.world->GamePlaying(), playing);
        EXPECT_EQ(scene.PlayerOnePosition(), one);
        EXPECT_EQ(scene.PlayerTwoPosition(), two);
        EXPECT_EQ(scene.Save().Score, score);
        for (const auto& [button, clicks] : counter.clicks)
            EXPECT_EQ(clicks, 0) << button;
        ASSERT_EQ(log.lines.size(), 1u);
        const std::string& line = log.lines.front();
        EXPECT_EQ(line.rfind("Script: event 0 (tap \"" + std::string(c.name) + "\"", 0), 0u) << line;
        EXPECT_NE(line.find("taps nothing"), std::string::npos) << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
    }
}
