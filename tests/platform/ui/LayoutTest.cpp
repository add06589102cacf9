#include "UITestScene.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

using namespace platform;

namespace
{
// A 400 x 1000 panel in the middle of the screen (340, 460 to 740, 1460) with three children
// and an inactive one that takes no place.
class LayoutTest : public UITestScene
{
protected:
    LayoutTest()
        : panel(UIObject::Create("Panel", &canvas)), group(panel.Object().AddComponent<VerticalLayoutGroup>())
    {
        panel.SetSizeDelta({400, 1000});
        group.SetPadding({10, 20, 30, 40});
        group.SetSpacing(5);
        Child("A", {100, 50}, {0.0f, 0.0f});
        Child("B", {200, 60}, {0.5f, 0.5f});
        Child("Hidden", {300, 300}, {0.5f, 0.5f}).Object().SetActive(false);
        Child("C", {150, 70}, {1.0f, 1.0f});
    }

    RectTransform& Child(const char* name, Vector2 size, Vector2 pivot)
    {
        RectTransform& r = UIObject::Create(name, &panel);
        r.SetPivot(pivot);
        r.SetSizeDelta(size);
        return r;
    }
    Rect RectOf(const char* name)
    {
        return panel.Transform().Find(name)->Object().GetComponent<RectTransform>()->ScreenRect();
    }

    RectTransform& panel;
    VerticalLayoutGroup& group;
};
} // namespace

TEST_F(LayoutTest, ChildrenStackFromTheTopInsideThePaddingByAlignment)
{
    struct Case
    {
        VerticalLayoutGroup::Alignment alignment;
        Rect a, b, c;
    };
    const Case cases[] = {
        {VerticalLayoutGroup::Alignment::UpperLeft,
         {350, 1380, 100, 50},
         {350, 1315, 200, 60},
         {350, 1240, 150, 70}},
        {VerticalLayoutGroup::Alignment::UpperRight,
         {620, 1380, 100, 50},
         {520, 1315, 200, 60},
         {570, 1240, 150, 70}},
        {VerticalLayoutGroup::Alignment::MiddleCenter,
         {485, 1010, 100, 50},
         {435, 945, 200, 60},
         {460, 870, 150, 70}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        group.SetChildAlignment(c.alignment);
        LayoutRebuilder::Rebuild(panel);
        EXPECT_EQ(RectOf("A"), c.a);
        EXPECT_EQ(RectOf("B"), c.b);
        EXPECT_EQ(RectOf("C"), c.c);
    }
}

TEST_F(LayoutTest, FitterSizesThePanelToItsChildrenAndTheCanvasPassRunsIt)
{
    panel.Object().AddComponent<ContentSizeFitter>().SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    EXPECT_FLOAT_EQ(group.PreferredHeight(), 30 + 50 + 5 + 60 + 5 + 70 + 40);
    engine.Step(0.02f);
    EXPECT_FLOAT_EQ(panel.Size().y, 260.0f);
    EXPECT_EQ(RectOf("A").y, 960.0f + 130.0f - 30.0f - 50.0f);
}

TEST_F(LayoutTest, ControlledChildrenTakeTheInnerWidthAndTheirTextHeight)
{
    group.SetChildControlWidth(true);
    group.SetChildControlHeight(true);
    Text& label = panel.Transform().Find("A")->Object().AddComponent<Text>();
    label.SetFontSize(20); // 10 units a character headless, lines of 24
    label.SetText("one two three four five six seven eight nine ten eleven twelve thirteen fourteen");
    LayoutRebuilder::Rebuild(panel);
    const Rect a = RectOf("A");
    EXPECT_EQ(a.width, 370.0f);
    EXPECT_EQ(a.height, 24.0f * static_cast<float>(label.Lines().size()));
    EXPECT_GT(label.Lines().size(), 1u);
    EXPECT_EQ(RectOf("B").y, a.y - 5.0f - RectOf("B").height);
}
