#include "GameSceneHarness.h"
#include "gameplay/GameController.h"
#include "missions/Mission.h"
#include "missions/MissionController.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIVisibility.h"
#include "scenes/GameContent.h"
#include "screens/UIMission.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using test::GameSceneHarness;
using UIType = game::UIController::UIType;

game::UIMission& MissionScreen(const GameSceneHarness& scene)
{
    return *dynamic_cast<game::UIMission*>(scene.ui->ScreenOf(UIType::Mission));
}

// A tap on the middle of a row, where a player puts a finger.
void TapRow(GameSceneHarness& scene, int number)
{
    platform::GameObject* row = scene.engine.Find("Mission Row " + std::to_string(number));
    ASSERT_NE(row, nullptr);
    const platform::Rect rect = platform::RectTransform::Of(*row).ScreenRect();
    scene.Tap(platform::Vector2{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f});
}

void PressEscape(GameSceneHarness& scene)
{
    platform::Input::InjectKey(platform::Input::BackKeyName, true);
    scene.Run(1);
    platform::Input::InjectKey(platform::Input::BackKeyName, false);
    scene.Run(1);
}

game::SaveGameData SavedOnDisk(const GameSceneHarness& scene)
{
    const auto record =
        game::SaveGameData::FromJsonText(scene.dataDir.Read(game::SaveGameController::FileName));
    EXPECT_TRUE(record.has_value());
    return record.value_or(game::SaveGameData{});
}

TEST(MissionScene, AMissionCompletedInAGameIsOfferedAtGameOverAndClaimedOnTheMissionScreen)
{
    GameSceneHarness scene;
    const game::MissionController* missions = game::MissionController::Instance();
    ASSERT_NE(missions, nullptr);
    const game::MissionData first = missions->MissionDataOf(game::MissionType::Mission1).value();
    scene.PlayFromMenu();

    // The points of the first game, one blue point at a time.
    for (int32_t point = 0; point < first.MaxCounter; ++point)
    {
        game::GameController::Instance()->AddScore(1, 0.0f);
        scene.Run(1);
    }
    EXPECT_TRUE(missions->MissionCompleteDuringGameplay());
    EXPECT_EQ(missions->CurrentMissionType(), game::MissionType::Mission2);
    const platform::GameObject* complete = scene.engine.Find("Mission Complete Text");
    ASSERT_NE(complete, nullptr);
    EXPECT_TRUE(complete->ActiveInHierarchy()) << "the HUD tells of the completion at once";

    scene.world->TakeDamage(scene.world->CurrentHealth());
    scene.Run(30);
    ASSERT_EQ(scene.ActiveUI(), UIType::Confirm) << "game over offers the reward";
    const int32_t coinsBefore = scene.Save().Coin;
    scene.Tap("ConfirmYes");
    scene.Run(30);
    ASSERT_EQ(scene.ActiveUI(), UIType::Mission);

    game::Mission& row = *MissionScreen(scene).Missions().at(0);
    EXPECT_EQ(row.State(), game::MissionRowState::Claimable);
    TapRow(scene, 1);
    ASSERT_TRUE(row.Claiming());
    EXPECT_EQ(scene.Save().Coin, coinsBefore + first.RewardAmount);
    PressEscape(scene);
    EXPECT_EQ(scene.ActiveUI(), UIType::Mission) << "no screen closes while the coins fly";

    scene.Run(60);
    EXPECT_FALSE(row.Claiming());
    EXPECT_EQ(row.State(), game::MissionRowState::Claimed);
    const platform::GameObject* counter = scene.engine.Find("Missions Coin Text");
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->GetComponent<platform::Text>()->GetText(),
              std::to_string(coinsBefore + first.RewardAmount));

    const game::SaveGameData saved = SavedOnDisk(scene);
    EXPECT_EQ(saved.Coin, coinsBefore + first.RewardAmount);
    EXPECT_EQ(saved.MissionClaimedCounterArray[0], 1);
    EXPECT_EQ(saved.CurrentMissionType, 1);

    PressEscape(scene);
    EXPECT_EQ(scene.ActiveUI(), UIType::MainMenu) << "and back with Escape once the claim is over";
}

TEST(MissionScene, TheScreenShowsEveryMissionOfTheChainFromWhereThePlayerStands)
{
    GameSceneHarness scene;
    // Mission 4 current: the first claimed, the next two complete, the fourth under way.
    game::SaveGameData& record = scene.Save();
    record.CurrentMissionType = 3;
    record.MissionCounterArray = {5, 6, 7, 2};
    record.MissionClaimedCounterArray[0] = 1;
    scene.Tap("Missions");
    scene.Run(30);
    ASSERT_EQ(scene.ActiveUI(), UIType::Mission);

    const game::UIMission& screen = MissionScreen(scene);
    ASSERT_EQ(screen.Missions().size(), static_cast<size_t>(game::MissionTypeCount));
    const game::MissionRowState expected[] = {
        game::MissionRowState::Claimed, game::MissionRowState::Claimable,  game::MissionRowState::Claimable,
        game::MissionRowState::Open,    game::MissionRowState::LockedNext, game::MissionRowState::Locked,
    };
    for (size_t i = 0; i < std::size(expected); ++i)
    {
        SCOPED_TRACE(testing::Message() << "row " << i + 1);
        EXPECT_EQ(screen.Missions()[i]->State(), expected[i])
            << game::MissionRowStateName(screen.Missions()[i]->State());
    }
    EXPECT_EQ(screen.Missions().back()->State(), game::MissionRowState::Locked) << "all fifty are in play";

    // A tap on the mission under way shows the hint and pays nothing.
    const int32_t coins = record.Coin;
    TapRow(scene, 4);
    scene.Run(10);
    EXPECT_EQ(record.Coin, coins);
    EXPECT_GT(screen.Missions()[3]->RowParts().IncompleteText->Alpha(), 0.0f);
}

TEST(MissionScene, OnlyTheMissionsInPlayHaveRows)
{
    struct Case
    {
        const char* what;
        int entries;            // the first this many missions of the shipped catalogue
        game::MissionType last; // the last mission in play
        size_t rows;
    };
    const Case cases[] = {
        {"ten missions in play of fifty", 50, game::MissionType::Mission10, 10},
        {"a catalogue shorter than the save's arrays", 3, game::MissionType::Mission3, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        GameSceneHarness scene(20240611,
                               [&](game::GameContent& content)
                               {
                                   game::MissionAsset& asset = content.Catalogue.MissionAsset;
                                   asset.Settings.LastMissionType = c.last;
                                   for (int i = c.entries; i < game::MissionTypeCount; ++i)
                                       asset.MissionDictionary.erase(static_cast<game::MissionType>(i));
                               });
        scene.Tap("Missions");
        scene.Run(30);
        ASSERT_EQ(scene.ActiveUI(), UIType::Mission);
        const std::vector<game::Mission*>& rows = MissionScreen(scene).Missions();
        for (size_t i = 0; i < rows.size(); ++i)
        {
            SCOPED_TRACE(testing::Message() << "row " << i + 1);
            EXPECT_EQ(rows[i]->Object().ActiveSelf(), i < c.rows);
        }
        EXPECT_EQ(rows.at(c.rows - 1)->State(), game::MissionRowState::Locked)
            << "the last row shown is filled in";
    }
}

// The screen pops in by scaling from nothing: the list stays at its top on every frame of it.
void OpenMissionsWatchingTheList(GameSceneHarness& scene)
{
    scene.Tap("Missions");
    platform::ScrollRect* list = MissionScreen(scene).MissionScrollRect();
    ASSERT_NE(list, nullptr);
    for (int frame = 0; frame < 30; ++frame)
    {
        scene.Run(1);
        ASSERT_NEAR(list->VerticalNormalizedPosition(), 1.0f, 0.001f) << "frame " << frame;
    }
}

TEST(MissionScene, TheListOpensAtItsTopAgainAfterItWasLeftScrolledDown)
{
    GameSceneHarness scene;
    OpenMissionsWatchingTheList(scene);
    platform::ScrollRect* list = MissionScreen(scene).MissionScrollRect();
    ASSERT_NE(list, nullptr);
    list->SetNormalizedPosition({0.0f, 0.2f});
    scene.Run(2);
    ASSERT_LT(list->VerticalNormalizedPosition(), 0.5f);
    PressEscape(scene);
    scene.Run(30);
    ASSERT_EQ(scene.ActiveUI(), UIType::MainMenu);
    OpenMissionsWatchingTheList(scene);
    TapRow(scene, 1);
    EXPECT_FALSE(MissionScreen(scene).Missions().at(0)->Claiming()) << "the first mission is not complete";
}

} // namespace

TEST(MissionScene, TheBackKeyOnTheRewardQuestionClosesItAndLeavesGameOverWorking)
{
    // The back key pressed while the question is still popping in, and after it stands.
    for (const int framesShown : {1, 3, 30})
    {
        SCOPED_TRACE(framesShown);
        GameSceneHarness scene;
        scene.PlayFromMenu();
        for (int32_t point = 0; point < 5; ++point)
        {
            game::GameController::Instance()->AddScore(1, 0.0f);
            scene.Run(1);
        }
        scene.world->TakeDamage(scene.world->CurrentHealth());
        for (int frame = 0; frame < 60 && scene.ActiveUI() != UIType::Confirm; ++frame)
            scene.Run(1);
        ASSERT_EQ(scene.ActiveUI(), UIType::Confirm);
        scene.Run(framesShown);
        PressEscape(scene);
        scene.Run(60);
        EXPECT_EQ(scene.ActiveUI(), UIType::GameOver);
        const platform::GameObject* no = scene.engine.Find("ConfirmNo");
        ASSERT_NE(no, nullptr);
        EXPECT_FALSE(platform::UIVisibility::Of(*no).Shown()) << "the question is gone, not left up dead";
        scene.Tap("PlayAgain");
        scene.Run(200);
        EXPECT_EQ(scene.ActiveUI(), UIType::Game);
    }
}
