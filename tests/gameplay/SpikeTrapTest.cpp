#include "gameplay/SpikeTrap.h"

#include "HazardField.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"

#include <gtest/gtest.h>

using game::SpikeTrap;
using Toggle = game::SpikeTrap::ToggleType;

namespace
{
class SpikeTrapTest : public testing::Test
{
protected:
    SpikeTrap& TakeTrap()
    {
        platform::GameObject& object = field.Take(test::HazardField::PoolType::Spike);
        return *object.GetComponent<SpikeTrap>();
    }

    // Frames until the trap changes state, up to a limit.
    int FramesToNextChange(SpikeTrap& trap, int limit = 200)
    {
        const Toggle before = trap.CurrentToggle();
        for (int frame = 1; frame <= limit; ++frame)
        {
            field.Frames(1);
            if (trap.CurrentToggle() != before)
                return frame;
        }
        return -1;
    }

    static void ExpectShows(const SpikeTrap& trap, Toggle toggle)
    {
        const auto* renderer = trap.Object().GetComponent<platform::SpriteRenderer>();
        const auto* collider = trap.Object().GetComponent<platform::BoxCollider2D>();
        ASSERT_NE(renderer, nullptr);
        ASSERT_NE(collider, nullptr);
        EXPECT_EQ(trap.CurrentToggle(), toggle);
        EXPECT_EQ(renderer->SpriteFile(), toggle == Toggle::On ? "spike_on.svg" : "spike_off.svg");
        EXPECT_EQ(collider->Enabled(), toggle == Toggle::On) << "only a raised trap can be touched";
    }

    test::HazardField field;
};
} // namespace

TEST_F(SpikeTrapTest, AFreshTrapShowsRaisedAndLowersOnItsFirstFrameOfPlay)
{
    SpikeTrap& trap = TakeTrap();
    ExpectShows(trap, Toggle::On);

    field.Show(test::HazardField::UIType::Game);
    field.Frames(1);
    ExpectShows(trap, Toggle::Off);
}

TEST_F(SpikeTrapTest, RisesAndFallsEveryTwoSecondsOfTheGameScreen)
{
    SpikeTrap& trap = TakeTrap();
    field.Show(test::HazardField::UIType::Game);
    field.Frames(1);
    for (const Toggle next : {Toggle::On, Toggle::Off, Toggle::On})
    {
        SCOPED_TRACE(testing::Message() << "to " << static_cast<int>(next));
        const int frames = FramesToNextChange(trap);
        // 2 s at 0.02 s a frame; float steps may need one frame more.
        EXPECT_GE(frames, 100);
        EXPECT_LE(frames, 101);
        ExpectShows(trap, next);
    }
}

TEST_F(SpikeTrapTest, TheCountdownStandsStillOffTheGameScreenAndWhilePaused)
{
    SpikeTrap& trap = TakeTrap();
    field.Show(test::HazardField::UIType::Game);
    field.Frames(1);
    const float left = trap.TrapTimer();

    field.Show(test::HazardField::UIType::Pause);
    field.Run(5.0f);
    EXPECT_FLOAT_EQ(trap.TrapTimer(), left);

    field.Show(test::HazardField::UIType::Game);
    platform::Time::SetTimeScale(0.0f);
    field.Run(5.0f);
    platform::Time::SetTimeScale(1.0f);
    EXPECT_FLOAT_EQ(trap.TrapTimer(), left);
    ExpectShows(trap, Toggle::Off);
}

TEST_F(SpikeTrapTest, KeepsItsStateAndCountdownInThePool)
{
    SpikeTrap& trap = TakeTrap();
    field.Show(test::HazardField::UIType::Game);
    field.Run(0.5f);
    const float left = trap.TrapTimer();
    const Toggle state = trap.CurrentToggle();

    field.pools->ReturnPooledObject(test::HazardField::PoolType::Spike, &trap.Object());
    field.Run(3.0f);
    platform::GameObject& again = field.Take(test::HazardField::PoolType::Spike);
    ASSERT_EQ(&again, &trap.Object());
    EXPECT_FLOAT_EQ(trap.TrapTimer(), left);
    ExpectShows(trap, state);
}
