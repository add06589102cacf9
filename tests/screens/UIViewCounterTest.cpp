#include "HudScene.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <locale>

namespace
{
using test::HudScene;

// The numbers the coin counter shows, one per frame, until its count ends.
std::vector<int32_t> CountFrames(HudScene& scene, const game::UIViewCounter& view, int maxFrames = 200)
{
    std::vector<int32_t> shown{view.ShownAmount()};
    for (int i = 0; i < maxFrames && view.Counting(); ++i)
    {
        scene.Run(1);
        shown.push_back(view.ShownAmount());
    }
    return shown;
}

TEST(UIViewCoin, CountsInRisingWholeNumbersToExactlyTheNewTotal)
{
    HudScene scene;
    scene.Save().Coin = 100;
    scene.gameController->SetCoin(100, 0.0f);
    ASSERT_EQ(scene.coinText->GetText(), "100");

    scene.gameController->AddCoin(60, 0.25f);
    const std::vector<int32_t> shown = CountFrames(scene, *scene.coins);
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown.front(), 100);
    for (size_t i = 1; i < shown.size(); ++i)
        EXPECT_GT(shown[i], shown[i - 1]) << "frame " << i;
    EXPECT_EQ(shown.back(), 160);
    EXPECT_EQ(scene.coinText->GetText(), "160");
    // 0.25 s in frames of 0.02 s: the last frame that counts is the one past 0.24 s.
    EXPECT_EQ(shown.size(), 14u);
}

TEST(UIViewCoin, ASecondUpdateHalfwayContinuesFromTheNumberShown)
{
    HudScene scene;
    scene.gameController->SetCoin(100, 0.0f);
    scene.gameController->AddCoin(60, 0.25f);
    scene.Run(6);
    const int32_t halfway = scene.coins->ShownAmount();
    const std::string halfwayText = scene.coinText->GetText();
    ASSERT_GT(halfway, 100);
    ASSERT_LT(halfway, 160);

    scene.gameController->AddCoin(40, 0.25f);
    EXPECT_EQ(scene.coins->ShownAmount(), halfway) << "the new count starts from the number shown";
    EXPECT_EQ(scene.coinText->GetText(), halfwayText);
    const std::vector<int32_t> shown = CountFrames(scene, *scene.coins);
    for (size_t i = 1; i < shown.size(); ++i)
        EXPECT_GT(shown[i], shown[i - 1]) << "frame " << i;
    EXPECT_EQ(shown.back(), 200);
    EXPECT_EQ(shown.size(), 14u) << "the second count takes its own whole time";
}

TEST(UIViewScore, CountingStandsStillWhileTheGameIsPaused)
{
    HudScene scene;
    scene.gameController->AddScore(50, 0.25f);
    scene.Run(3);
    const int32_t before = scene.score->ShownAmount();
    ASSERT_GT(before, 0);
    scene.gameController->PauseGame();
    scene.Run(50);
    EXPECT_EQ(scene.score->ShownAmount(), before);
    EXPECT_TRUE(scene.score->Counting());
    scene.gameController->ResumeGame();
    const std::vector<int32_t> shown = CountFrames(scene, *scene.score);
    EXPECT_EQ(shown.back(), 50);
    EXPECT_EQ(shown.size(), 11u) << "the 0.06 s counted before the pause are not counted again";
}

TEST(UIViewCounters, ANonPositiveDurationWritesTheTotalAtOnceWithGroupSeparators)
{
    platform::Culture::SetLocale(std::locale::classic()); // "," every three digits
    {
        HudScene scene;
        const float durations[] = {0.0f, -1.0f};
        for (const float duration : durations)
        {
            SCOPED_TRACE(testing::Message() << "duration " << duration);
            scene.gameController->AddCoin(1234567, 0.5f); // a count running when the next arrives
            scene.Run(2);
            scene.gameController->SetCoin(2500000, duration);
            scene.gameController->SetScore(1234, duration);
            EXPECT_EQ(scene.coinText->GetText(), "2,500,000");
            EXPECT_EQ(scene.scoreText->GetText(), "1,234");
            EXPECT_FALSE(scene.coins->Counting());
            scene.Run(30);
            EXPECT_EQ(scene.coinText->GetText(), "2,500,000") << "the stopped count must not come back";
        }
    }
    platform::Culture::ResetLocale();
}

TEST(UIViewScore, CountsAcrossTheWhole32BitRangeWithoutOverflow)
{
    HudScene scene;
    scene.Save().Score = INT32_MIN; // a total no game makes, but a record may hold
    scene.score->UpdateScoreText(0.0f);
    scene.Save().Score = INT32_MAX;
    scene.score->UpdateScoreText(0.25f);
    const std::vector<int32_t> shown = CountFrames(scene, *scene.score);
    EXPECT_EQ(shown.front(), INT32_MIN);
    for (size_t i = 1; i < shown.size(); ++i)
        EXPECT_GT(shown[i], shown[i - 1]) << "frame " << i;
    EXPECT_EQ(shown.back(), INT32_MAX);

    scene.Save().Score = INT32_MIN;
    scene.score->UpdateScoreText(0.25f);
    const std::vector<int32_t> down = CountFrames(scene, *scene.score);
    for (size_t i = 1; i < down.size(); ++i)
        EXPECT_LT(down[i], down[i - 1]) << "frame " << i;
    EXPECT_EQ(down.back(), INT32_MIN);
}

} // namespace
