#include "platform/core/JsonText.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

using platform::JsonText;

namespace
{
std::string Nested(int depth, char open, char close)
{
    return std::string(static_cast<size_t>(depth), open) + std::string(static_cast<size_t>(depth), close);
}

// An object holding an object holding ... depth levels in all, the innermost empty.
std::string NestedObjects(int depth)
{
    std::string text;
    for (int i = 1; i < depth; ++i)
        text += "{\"a\":";
    return text + "{}" + std::string(static_cast<size_t>(depth - 1), '}');
}
} // namespace

TEST(JsonText, CountsNestingOutsideStringsOnly)
{
    struct Case
    {
        const char* what;
        std::string text;
        int maxDepth;
        bool refused;
    };
    const Case cases[] = {
        {"flat value", "42", 0, false},
        {"one array at a limit of 0", "[]", 0, true},
        {"one array at a limit of 1", "[1, 2]", 1, false},
        {"two arrays at a limit of 1", "[[1]]", 1, true},
        {"siblings do not add up", "[[1], [2], {\"a\": 3}]", 2, false},
        {"mixed arrays and objects", "{\"a\": [{\"b\": [1]}]}", 3, true},
        {"mixed arrays and objects at their depth", "{\"a\": [{\"b\": [1]}]}", 4, false},
        {"brackets inside a string", "[\"[[[[{{{{\"]", 1, false},
        {"an escaped quote does not end the string", "[\"\\\"[[[[\"]", 1, false},
        {"an escaped backslash does", "[\"\\\\\", [[1]]]", 2, true},
        {"closes before opens buy no depth", "]]]]][[", 1, true},
        {"unterminated string", "[\"[[[[", 1, false},
        {"exactly the default limit", Nested(JsonText::MaxDepth, '[', ']'), JsonText::MaxDepth, false},
        {"one past the default limit", Nested(JsonText::MaxDepth + 1, '[', ']'), JsonText::MaxDepth, true},
        {"objects one past the limit", NestedObjects(JsonText::MaxDepth + 1), JsonText::MaxDepth, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.what << ": " << c.text.substr(0, 40) << " at " << c.maxDepth);
        const std::string error = JsonText::NestingError(c.text, c.maxDepth);
        EXPECT_EQ(!error.empty(), c.refused) << error;
    }
}

TEST(JsonText, ADeepTextIsRefusedWithTheLimitAndWhereItWentTooDeep)
{
    // The size of a save file under its cap, nested far beyond any stack.
    const std::string deep = "{\"Score\": 1, \"Deep\": " + Nested(100000, '[', ']') + "}";
    std::string error;
    EXPECT_FALSE(JsonText::Parse<nlohmann::json>(deep, error));
    EXPECT_EQ(error, "nested deeper than 64 levels at byte 84");
    EXPECT_FALSE(JsonText::Parse<nlohmann::ordered_json>(deep, error));
    EXPECT_FALSE(JsonText::Parse<nlohmann::json>(NestedObjects(100000), error));
    EXPECT_NE(error.find("nested deeper than 64 levels"), std::string::npos) << error;
}

TEST(JsonText, ParsesWhatIsWithinTheLimitAndReportsWhatIsNotJson)
{
    std::string error;
    const auto shallow =
        JsonText::Parse<nlohmann::ordered_json>(R"({"b": [1, {"c": "]]"}], "a": true})", error);
    ASSERT_TRUE(shallow) << error;
    EXPECT_EQ(shallow->begin().key(), "b") << "the member order is kept";
    EXPECT_EQ((*shallow)["b"][1]["c"], "]]");

    const auto atLimit = JsonText::Parse<nlohmann::json>(Nested(JsonText::MaxDepth, '[', ']'), error);
    ASSERT_TRUE(atLimit) << error;
    EXPECT_EQ(atLimit->dump().size(), static_cast<size_t>(2 * JsonText::MaxDepth));

    const char* broken[] = {"", "{\"a\": ", "[1, 2", "{\"a\": 1} trailing", "\"\\x\""};
    for (const char* text : broken)
    {
        SCOPED_TRACE(text);
        EXPECT_FALSE(JsonText::Parse<nlohmann::json>(text, error));
        EXPECT_EQ(error.rfind("not valid JSON (", 0), 0u) << error;
    }

    EXPECT_TRUE(JsonText::Parse<nlohmann::json>("[[1]]", error, 2));
    EXPECT_FALSE(JsonText::Parse<nlohmann::json>("[[1]]", error, 1)) << "a limit of the caller's own";
}
