#include "util/Vector3Extension.h"

#include <gtest/gtest.h>

using game::Vector3Extension;
using platform::Vector2;
using platform::Vector3;

TEST(Vector3Extension, ConstantsPointTheUsualWays)
{
    struct Case
    {
        const char* name;
        Vector3 actual;
        Vector3 expected;
    };
    const Case cases[] = {
        {"back", Vector3Extension::back, {0.0f, 0.0f, -1.0f}},
        {"down", Vector3Extension::down, {0.0f, -1.0f, 0.0f}},
        {"forward", Vector3Extension::forward, {0.0f, 0.0f, 1.0f}},
        {"left", Vector3Extension::left, {-1.0f, 0.0f, 0.0f}},
        {"one", Vector3Extension::one, {1.0f, 1.0f, 1.0f}},
        {"right", Vector3Extension::right, {1.0f, 0.0f, 0.0f}},
        {"up", Vector3Extension::up, {0.0f, 1.0f, 0.0f}},
        {"zero", Vector3Extension::zero, {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, c.actual);
    }
}

TEST(Vector3Extension, ToVector2DropsDepth)
{
    EXPECT_EQ(Vector3Extension::ToVector2({1.0f, 2.0f, 3.0f}), Vector2(1.0f, 2.0f));
    EXPECT_EQ(Vector3Extension::ToVector2({-4.0f, 0.5f, -100.0f}), Vector2(-4.0f, 0.5f));
}

TEST(Vector3Extension, NewComponentsReplaceOnlyTheNamedOnes)
{
    const Vector3 start{1.0f, 2.0f, 3.0f};
    struct Case
    {
        const char* name;
        Vector3 actual;
        Vector3 expected;
    };
    const Case cases[] = {
        {"NewX", Vector3Extension::NewX(start, 9.0f), {9.0f, 2.0f, 3.0f}},
        {"NewY", Vector3Extension::NewY(start, 9.0f), {1.0f, 9.0f, 3.0f}},
        {"NewZ", Vector3Extension::NewZ(start, 9.0f), {1.0f, 2.0f, 9.0f}},
        {"NewXY", Vector3Extension::NewXY(start, 8.0f, 9.0f), {8.0f, 9.0f, 3.0f}},
        {"NewXZ", Vector3Extension::NewXZ(start, 8.0f, 9.0f), {8.0f, 2.0f, 9.0f}},
        {"NewYZ", Vector3Extension::NewYZ(start, 8.0f, 9.0f), {1.0f, 8.0f, 9.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, c.actual);
    }
}
