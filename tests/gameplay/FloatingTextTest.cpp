#include "gameplay/FloatingText.h"

#include "HazardField.h"

#include <gtest/gtest.h>

using game::FloatingText;
using PoolType = test::HazardField::PoolType;
using platform::Vector3;

namespace
{
class FloatingTextTest : public testing::Test
{
protected:
    FloatingTextTest() { field.Show(test::HazardField::UIType::Game); }

    FloatingText& Spawn(PoolType pool, Vector3 at = {0.0f, 1.0f, 0.0f})
    {
        platform::GameObject& object = field.Take(pool);
        object.Transform().SetPosition(at);
        return *object.GetComponent<FloatingText>();
    }

    static float ScaleX(const FloatingText& text) { return text.Transform().LocalScale().x; }

    test::HazardField field;
};
} // namespace

TEST_F(FloatingTextTest, StaysOneSecondAtFullSizeThenShrinksBackIntoItsPool)
{
    struct Case
    {
        PoolType pool;
    };
    for (const Case c : {Case{PoolType::FloatingTextScore}, Case{PoolType::FloatingTextCoin}})
    {
        SCOPED_TRACE(testing::Message() << "pool " << static_cast<int>(c.pool));
        FloatingText& text = Spawn(c.pool);
        const float full = ScaleX(text);

        field.Run(0.98f);
        EXPECT_FLOAT_EQ(ScaleX(text), full) << "not yet shrinking";
        field.Run(0.1f);
        EXPECT_LT(ScaleX(text), full) << "shrinking after one second";
        EXPECT_FALSE(field.InPool(c.pool, text.Object()));

        // The shrink takes 1.2 s: done 2.2 s after the text appeared.
        field.Run(1.04f);
        EXPECT_FALSE(field.InPool(c.pool, text.Object()));
        field.Run(0.1f);
        EXPECT_TRUE(field.InPool(c.pool, text.Object()));
        EXPECT_EQ(text.Transform().Position(), Vector3(1000.0f, 1000.0f, 0.0f));
        EXPECT_EQ(text.Transform().LocalScale(), Vector3(0.2f, 0.2f, 0.2f));
    }
}

TEST_F(FloatingTextTest, ATextTakenAgainIsShownForAFullSecondOnceMore)
{
    FloatingText& text = Spawn(PoolType::FloatingTextScore);
    field.Run(2.4f);
    ASSERT_TRUE(field.InPool(PoolType::FloatingTextScore, text.Object()));

    FloatingText& again = Spawn(PoolType::FloatingTextScore);
    ASSERT_EQ(&again, &text);
    field.Run(0.98f);
    EXPECT_FLOAT_EQ(ScaleX(again), FloatingText::PooledScale);
    field.Run(0.1f);
    EXPECT_LT(ScaleX(again), FloatingText::PooledScale);
}

TEST_F(FloatingTextTest, TwoTextsHalfASecondApartAreTwoObjectsEachShownItsSecond)
{
    FloatingText& first = Spawn(PoolType::FloatingTextCoin);
    field.Run(0.5f);
    FloatingText& second = Spawn(PoolType::FloatingTextCoin);
    ASSERT_NE(&first, &second);

    field.Run(0.58f); // first at 1.08 s, second at 0.58 s
    EXPECT_LT(ScaleX(first), FloatingText::PooledScale);
    EXPECT_FLOAT_EQ(ScaleX(second), FloatingText::PooledScale);
    field.Run(0.5f); // second at 1.08 s
    EXPECT_LT(ScaleX(second), FloatingText::PooledScale);
}

TEST_F(FloatingTextTest, TheCountdownRunsOnlyOnTheGameScreen)
{
    FloatingText& text = Spawn(PoolType::FloatingTextScore);
    field.Run(0.5f);
    field.Show(test::HazardField::UIType::Pause);
    field.Run(3.0f);
    EXPECT_FLOAT_EQ(ScaleX(text), FloatingText::PooledScale);
    EXPECT_NEAR(text.DestroyTimer(), 0.5f, 1e-4f);

    field.Show(test::HazardField::UIType::Game);
    field.Run(0.58f);
    EXPECT_LT(ScaleX(text), FloatingText::PooledScale);
}

TEST_F(FloatingTextTest, ClearingTheFieldMidShrinkLeavesTheTextWholeAndPooled)
{
    FloatingText& text = Spawn(PoolType::FloatingTextScore);
    field.Run(1.5f); // half-way through the shrink
    field.pools->ReturnAllPooledObjects();
    ASSERT_TRUE(field.InPool(PoolType::FloatingTextScore, text.Object()));
    EXPECT_FLOAT_EQ(ScaleX(text), FloatingText::PooledScale);

    // Taken out again at once: the old shrink must not end this appearance early.
    FloatingText& again = Spawn(PoolType::FloatingTextScore);
    ASSERT_EQ(&again, &text);
    field.Run(0.98f);
    EXPECT_FALSE(field.InPool(PoolType::FloatingTextScore, again.Object()));
    EXPECT_FLOAT_EQ(ScaleX(again), FloatingText::PooledScale);
}
