#include "platform/ui/Text.h"

#include "UITestScene.h"

using namespace platform;

namespace
{
std::vector<std::string> LineTexts(const Text& text)
{
    std::vector<std::string> lines;
    for (const Text::Line& line : text.Lines())
    {
        std::string joined;
        for (const TextRun& run : line.Runs)
            joined += run.Text;
        lines.push_back(joined);
    }
    return lines;
}
} // namespace

TEST_F(UITestScene, WordWrapBreaksAtSpacesBeforeTheWidth)
{
    Text& text = AddImage("Label", {0, 0, 100, 100}).Object().AddComponent<Text>();
    text.SetFontSize(20); // 10 units a character headless
    struct Case
    {
        const char* text;
        bool wrap;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"hello world again", true, {"hello", "world", "again"}},
        {"hello world again", false, {"hello world again"}},
        {"0123456789", true, {"0123456789"}},                          // exactly the width
        {"unbreakablewords here", true, {"unbreakablewords", "here"}}, // too long alone: overflows
        {"a\nb", true, {"a", "b"}},
        {"<b>aaaa bbbb</b> cc", true, {"aaaa bbbb", "cc"}},
        {"", true, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        text.SetWordWrap(c.wrap);
        text.SetText(c.text);
        EXPECT_EQ(LineTexts(text), c.lines);
    }
    text.SetWordWrap(true);
    text.SetText("<b>aaaa bbbb</b> cc");
    ASSERT_EQ(text.Lines().size(), 2u);
    EXPECT_TRUE(text.Lines()[0].Runs.front().Bold);
    EXPECT_FALSE(text.Lines()[1].Runs.front().Bold);
    text.SetText("hello world again");
    EXPECT_FLOAT_EQ(text.PreferredWidth(), 170.0f);
    EXPECT_FLOAT_EQ(text.PreferredHeight(), 3 * 24.0f);
    EXPECT_FLOAT_EQ(text.Lines()[0].Width, 50.0f);
}

TEST_F(UITestScene, RunColourReplacesTheTextColourAndKeepsItsFade)
{
    Text& text = AddImage("Score", {0, 0, 500, 100}).Object().AddComponent<Text>();
    text.SetColor({1, 1, 1, 0.5f});
    text.SetText("<#FF000080>x</color>y");
    const std::vector<TextRun>& runs = text.Runs();
    ASSERT_EQ(runs.size(), 2u);
    const Color tagged = text.RunColor(runs[0]);
    EXPECT_EQ(tagged.r, 1.0f);
    EXPECT_EQ(tagged.g, 0.0f);
    EXPECT_NEAR(tagged.a, 0.5f * 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(text.RunColor(runs[1]), (Color{1, 1, 1, 0.5f}));
}
