#include "ScreenScene.h"
#include "platform/core/Journal.h"
#include "services/Services.h"
#include "ui/UIBackground.h"

#include <gtest/gtest.h>

namespace
{
using UIType = game::UIController::UIType;
using Stack = std::vector<UIType>;
constexpr UIType D = UIType::Display;

// What the player sees of the pause screen and the shared background behind it.
void ExpectPauseShown(test::ScreenScene& scene)
{
    EXPECT_EQ(scene.ActiveUI(), UIType::Pause);
    EXPECT_EQ(platform::Time::TimeScale(), 0.0f) << "the game clock stands still";
    for (const char* name : {"Pause Title", "Resume", "PauseHome"})
        EXPECT_TRUE(scene.Shown(name)) << name;
    EXPECT_TRUE(scene.Shown(game::UIBackground::ObjectName)) << "the dim behind the card";
}

void ExpectPlaying(test::ScreenScene& scene)
{
    EXPECT_EQ(scene.ui->UIStack(), (Stack{D, UIType::Game}));
    EXPECT_EQ(platform::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(scene.Shown("Resume"));
    EXPECT_FALSE(scene.Shown(game::UIBackground::ObjectName)) << "the game is never drawn dimmed";
    EXPECT_TRUE(scene.Shown("Pause"));
}
} // namespace

TEST(UIPause, TheBackKeyWalksFromPlayToPauseAndBackAndHomeLeavesForTheMenu)
{
    platform::Journal::Clear();
    test::ScreenScene scene;
    ASSERT_TRUE(scene.Shown("Play"));
    scene.PlayFromMenu();
    scene.Run(10);
    ExpectPlaying(scene);

    // Escape pauses, visibly; Escape again resumes.
    scene.PressBackKey();
    scene.Run(10);
    ExpectPauseShown(scene);
    EXPECT_EQ(platform::Journal::Count("ads reload requested"), 1u);
    const double pausedAt = platform::Time::GameTime();
    scene.Run(50);
    EXPECT_EQ(platform::Time::GameTime(), pausedAt);
    // A tap beside the card leaves the pause up.
    scene.Tap(platform::Vector2{40.0f, 40.0f});
    EXPECT_EQ(scene.ActiveUI(), UIType::Pause);
    scene.PressBackKey();
    scene.Run(10);
    ExpectPlaying(scene);

    // The pause button and Resume do the same by touch.
    scene.Tap("Pause");
    scene.Run(10);
    ExpectPauseShown(scene);
    scene.Tap("Resume");
    scene.Run(10);
    ExpectPlaying(scene);

    // Home: the menu over a cleared field, nothing dimmed, the clock running.
    scene.PressBackKey();
    scene.Run(10);
    ASSERT_EQ(scene.ActiveUI(), UIType::Pause);
    scene.Tap("PauseHome");
    scene.Run(10);
    EXPECT_EQ(scene.ui->UIStack(), (Stack{D, UIType::MainMenu}));
    EXPECT_EQ(platform::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(scene.world->ItemObjectList.empty());
    EXPECT_TRUE(scene.world->SpikesSpawnedObjectList().empty());
    EXPECT_TRUE(scene.Shown("Play"));
    EXPECT_FALSE(scene.Shown("Resume"));
    EXPECT_FALSE(scene.Shown(game::UIBackground::ObjectName));
}

TEST(UIPause, WhilePausingIsSwitchedOffNeitherThePauseButtonNorTheBackKeyPauses)
{
    struct Case
    {
        const char* what;
        bool closing; // the game-over delay rather than the opening banner
    };
    for (const Case c : {Case{"opening banner", false}, Case{"game-over delay", true}})
    {
        SCOPED_TRACE(c.what);
        test::ScreenScene scene;
        scene.world->SetGameOverAnimationDelay(1.0f);
        scene.Tap("Play");
        scene.Run(10);
        if (c.closing)
        {
            for (int i = 0; i < 500 && !scene.world->GamePlaying(); ++i)
                scene.Run(1);
            scene.world->TakeDamage(1000.0f);
            ASSERT_TRUE(scene.world->GameOverAnimating());
        }
        else
        {
            ASSERT_TRUE(scene.world->StartGameAnimating());
        }

        scene.Tap("Pause");
        scene.PressBackKey();
        scene.ui->DisplayUIPause();
        EXPECT_EQ(scene.ui->UIStack(), (Stack{D, UIType::Game}));
        EXPECT_EQ(platform::Time::TimeScale(), 1.0f);
        EXPECT_FALSE(scene.Shown("Resume"));

        // Once the routine is over, pausing works again (or game over has come).
        scene.Run(100);
        if (c.closing)
        {
            EXPECT_EQ(scene.ActiveUI(), UIType::GameOver);
            continue;
        }
        ASSERT_TRUE(scene.world->GamePlaying());
        scene.PressBackKey();
        scene.Run(10);
        ExpectPauseShown(scene);
    }
}
