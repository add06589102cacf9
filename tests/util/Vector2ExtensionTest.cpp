#include "util/Vector2Extension.h"

#include <gtest/gtest.h>

using game::Vector2Extension;
using platform::Vector2;
using platform::Vector3;

TEST(Vector2Extension, ConstantsPointTheUsualWays)
{
    struct Case
    {
        const char* name;
        Vector2 actual;
        Vector2 expected;
    };
    const Case cases[] = {
        {"down", Vector2Extension::down, {0.0f, -1.0f}}, {"left", Vector2Extension::left, {-1.0f, 0.0f}},
        {"one", Vector2Extension::one, {1.0f, 1.0f}},    {"right", Vector2Extension::right, {1.0f, 0.0f}},
        {"up", Vector2Extension::up, {0.0f, 1.0f}},      {"zero", Vector2Extension::zero, {0.0f, 0.0f}},
        {"half", Vector2Extension::half, {0.5f, 0.5f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, c.actual);
    }
    EXPECT_EQ(Vector2Extension::up, -Vector2Extension::down);
    EXPECT_EQ(Vector2Extension::right, -Vector2Extension::left);
}

TEST(Vector2Extension, ToVector3PutsZeroDepth)
{
    EXPECT_EQ(Vector2Extension::ToVector3({3.5f, -2.0f}), Vector3(3.5f, -2.0f, 0.0f));
    EXPECT_EQ(Vector2Extension::ToVector3(Vector2Extension::zero), Vector3(0.0f, 0.0f, 0.0f));
}

TEST(Vector2Extension, NewXAndNewYReplaceOneComponentAndKeepTheOther)
{
    const Vector2 start{4.0f, -7.0f};
    EXPECT_EQ(Vector2Extension::NewX(start, 1.5f), Vector2(1.5f, -7.0f));
    EXPECT_EQ(Vector2Extension::NewY(start, 1.5f), Vector2(4.0f, 1.5f));
    EXPECT_EQ(start, Vector2(4.0f, -7.0f)); // the argument is a copy
    static_assert(Vector2Extension::NewY(Vector2Extension::one, 0.0f) == Vector2(1.0f, 0.0f));
}
