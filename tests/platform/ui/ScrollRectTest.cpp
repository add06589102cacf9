#include "platform/ui/ScrollRect.h"

#include "UITestScene.h"
#include "platform/ui/RectMask.h"

using namespace platform;

namespace
{
// A vertical list: a 1080 x 1000 view at the bottom of the screen over 3000 units of content
// hung from its top edge, so the content can move up by 2000.
class ScrollRectTest : public UITestScene
{
protected:
    ScrollRectTest()
        : view(AddImage("View", {0, 0, 1080, 1000})), scroll(view.Object().AddComponent<ScrollRect>()),
          content(UIObject::Create("Content", &view.RectTransform()))
    {
        view.Object().AddComponent<RectMask>();
        content.SetAnchors({0, 1}, {1, 1});
        content.SetPivot({0, 1});
        content.SetSizeDelta({0, 3000});
        content.SetAnchoredPosition({0, 0});
        scroll.SetContent(&content);
        scroll.SetHorizontal(false);
    }

    float ContentY() const { return content.AnchoredPosition().y; }

    Image& view;
    ScrollRect& scroll;
    RectTransform& content;
};
} // namespace

TEST_F(ScrollRectTest, ReleasedContentGlidesOnAndSlowsToAStop)
{
    // The drag starts at the first move past the threshold (y 300): the content follows from there.
    Drag({500, 200}, {500, 500}, 3, false);
    EXPECT_NEAR(ContentY(), 200, 1e-3f);
    EXPECT_GT(scroll.Velocity().y, 0.0f);
    events.PointerUp(0, {500, 500});
    engine.Step(0.02f);
    const float released = ContentY();
    EXPECT_GT(released, 200);

    float previous = released;
    float previousStep = 1e9f;
    for (int frame = 0; frame < 30; ++frame)
    {
        engine.Step(0.02f);
        const float step = ContentY() - previous;
        ASSERT_GE(step, 0.0f) << "frame " << frame;
        ASSERT_LE(step, previousStep + 1e-3f) << "frame " << frame;
        previous = ContentY();
        previousStep = step;
    }
    EXPECT_GT(ContentY(), released + 50);
    for (int frame = 0; frame < 500; ++frame)
        engine.Step(0.02f);
    EXPECT_EQ(scroll.Velocity().y, 0.0f);
    EXPECT_EQ(scroll.Velocity().x, 0.0f); // horizontal is off
}

TEST_F(ScrollRectTest, ClampedContentStopsAtBothEnds)
{
    Drag({500, 600}, {500, 300}, 3); // pulled down past the top end
    EXPECT_EQ(ContentY(), 0.0f);
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1.0f);

    Drag({500, 100}, {500, 1900}, 2); // flung up hard
    for (int frame = 0; frame < 100; ++frame)
    {
        engine.Step(0.02f);
        ASSERT_LE(ContentY(), 2000.0f + 1e-3f) << "frame " << frame;
    }
    EXPECT_NEAR(ContentY(), 2000.0f, 1e-3f);
    EXPECT_EQ(scroll.Velocity().y, 0.0f);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.0f, 1e-5f);
}

TEST_F(ScrollRectTest, ElasticContentStretchesPastTheEndAndSpringsBack)
{
    scroll.SetMovement(ScrollRect::MovementType::Elastic);
    Drag({500, 600}, {500, 300}, 3, false);
    const float pulled = ContentY();
    EXPECT_LT(pulled, 0.0f);
    EXPECT_GT(pulled, -300.0f); // less than the pointer moved
    events.PointerUp(0, {500, 300});
    for (int frame = 0; frame < 50; ++frame)
        engine.Step(0.02f);
    EXPECT_NEAR(ContentY(), 0.0f, 0.5f);
}

TEST_F(ScrollRectTest, NormalizedPositionMovesTheContentAndIsReported)
{
    std::vector<float> heard;
    scroll.OnValueChanged().AddListener([&heard](Vector2 n) { heard.push_back(n.y); });
    scroll.SetNormalizedPosition({0, 0.25f});
    EXPECT_NEAR(ContentY(), 1500.0f, 1e-3f);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NEAR(heard[0], 0.25f, 1e-5f);
}

TEST_F(ScrollRectTest, ItemsScrolledOutOfTheViewAreNotHit)
{
    Image& row = AddImage("Row", {0, 0, 1080, 100}, &content);
    row.RectTransform().SetAnchors({0, 1}, {0, 1});
    row.RectTransform().SetAnchoredPosition({0, 100}); // 1100 to 1200: above the view's top
    EXPECT_EQ(events.Raycast({500, 1150}), nullptr);
    view.Object().GetComponent<RectMask>()->SetEnabled(false);
    EXPECT_EQ(events.Raycast({500, 1150}), &row.Object());
    view.Object().GetComponent<RectMask>()->SetEnabled(true);
    content.SetAnchoredPosition({0, -500}); // pulled down: the row is inside the view now
    EXPECT_EQ(events.Raycast({500, 650}), &row.Object());
}

// A pop-in grows the view's parent from nothing: the content keeps the place it was scrolled to,
// whichever way its ends are kept, on every frame of the growth.
TEST_F(ScrollRectTest, ContentStaysPutWhileTheViewsParentScales)
{
    RectTransform& panel = UIObject::Create("Panel", &canvas);
    panel.SetAnchors({0, 0}, {1, 1});
    panel.SetSizeDelta({0, 0});
    view.RectTransform().Transform().SetParent(&panel.Transform(), false);
    for (const auto movement : {ScrollRect::MovementType::Clamped, ScrollRect::MovementType::Elastic})
    {
        SCOPED_TRACE(static_cast<int>(movement));
        scroll.SetMovement(movement);
        for (const float scale : {0.0f, 1e-4f, 0.1f, 0.5f, 0.9f, 1.0f})
        {
            content.SetAnchoredPosition({0, 700});
            SCOPED_TRACE(scale);
            panel.Transform().SetLocalScale({scale, scale, 1.0f});
            engine.Step(0.02f);
            EXPECT_NEAR(ContentY(), 700.0f, 1e-2f);
            EXPECT_EQ(scroll.Velocity().y, 0.0f);
        }
    }
}
