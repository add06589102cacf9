#include "UITestScene.h"

using namespace platform;

TEST_F(UITestScene, RectsForAnchorPresetsAndPivots)
{
    struct Case
    {
        const char* name;
        Vector2 anchorMin;
        Vector2 anchorMax;
        Vector2 pivot;
        Vector2 anchored;
        Vector2 sizeDelta;
        Rect expected; // screen pixels; the canvas is 1080 x 1920 at scale 1
    };
    const Case cases[] = {
        {"stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}, {50, 100, 980, 1720}},
        {"stretch shifted", {0, 0}, {1, 1}, {0.5f, 0.5f}, {10, -20}, {0, 0}, {10, -20, 1080, 1920}},
        {"bottom left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        {"top right", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {970, 1850, 100, 50}},
        {"top left, centre pivot", {0, 1}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, 1895, 100, 50}},
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
        {"centre, top-left pivot",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 1},
         {0, 0},
         {200, 100},
         {540, 860, 200, 100}},
        {"top band", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 150}, {0, 1760, 1080, 150}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RectTransform& r = UIObject::Create(c.name, &canvas);
        r.SetAnchors(c.anchorMin, c.anchorMax);
        r.SetPivot(c.pivot);
        r.SetSizeDelta(c.sizeDelta);
        r.SetAnchoredPosition(c.anchored);
        const Rect got = r.ScreenRect();
        EXPECT_NEAR(got.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(got.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(got.width, c.expected.width, 1e-3f);
        EXPECT_NEAR(got.height, c.expected.height, 1e-3f);
        EXPECT_EQ(r.AnchoredPosition(), c.anchored);
    }
}

TEST_F(UITestScene, ScaledCanvasGivesCanvasUnitsAndPixels)
{
    canvas.Object().GetComponent<CanvasScaler>()->SetReferenceResolution({540, 960}); // scale 2
    RectTransform& r = UIObject::Create("Panel", &canvas);
    r.SetSizeDelta({100, 50});
    r.SetAnchoredPosition({20, 0});
    EXPECT_EQ(r.CanvasRect(), (Rect{240, 455, 100, 50}));
    EXPECT_EQ(r.ScreenRect(), (Rect{480, 910, 200, 100}));
    EXPECT_TRUE(r.ContainsScreenPoint({481, 911}));
    EXPECT_FALSE(r.ContainsScreenPoint({479, 911}));
}

TEST_F(UITestScene, ChildrenFollowWhenTheParentResizesOrMovesItsPivot)
{
    RectTransform& panel = UIObject::Create("Panel", &canvas);
    panel.SetSizeDelta({400, 200});
    RectTransform& fill = UIObject::Create("Fill", &panel);
    UIObject::Stretch(fill);
    RectTransform& corner = UIObject::Create("Corner", &panel);
    corner.SetAnchors({1, 1}, {1, 1});
    corner.SetPivot({1, 1});
    corner.SetSizeDelta({10, 10});

    panel.SetSizeDelta({600, 300});
    EXPECT_EQ(fill.ScreenRect(), (Rect{240, 810, 600, 300}));
    EXPECT_EQ(corner.ScreenRect(), (Rect{830, 1100, 10, 10}));

    panel.SetPivot({0, 0}); // the panel's corner moves to the canvas centre; children come along
    EXPECT_EQ(fill.ScreenRect(), (Rect{540, 960, 600, 300}));
    EXPECT_EQ(corner.ScreenRect(), (Rect{1130, 1250, 10, 10}));
}

TEST_F(UITestScene, LocalPositionAndAnchoredPositionAreTwoViewsOfOnePlace)
{
    RectTransform& r = UIObject::Create("Buttons", &canvas);
    r.SetAnchors({0.5f, 0}, {0.5f, 0});
    r.SetAnchoredPosition({0, 100});
    const Vector3 local = r.Transform().LocalPosition();
    // A tween of the Transform's local y moves the anchored position by as much.
    r.Transform().SetLocalPosition({local.x, local.y + 150, local.z});
    EXPECT_EQ(r.AnchoredPosition(), (Vector2{0, 250}));
    EXPECT_EQ(r.ScreenRect().y, 200.0f);
}

TEST_F(UITestScene, RotationAndScaleReachTheScreenRect)
{
    RectTransform& r = UIObject::Create("Spinner", &canvas);
    r.SetSizeDelta({200, 100});
    r.SetLocalEulerAngles({0, 0, 90});
    Rect got = r.ScreenRect();
    EXPECT_NEAR(got.width, 100, 1e-3f);
    EXPECT_NEAR(got.height, 200, 1e-3f);
    r.SetLocalEulerAngles({0, 0, 0});
    r.SetLocalScale({2, 2, 1});
    got = r.ScreenRect();
    EXPECT_NEAR(got.x, 340, 1e-3f);
    EXPECT_NEAR(got.width, 400, 1e-3f);
}

TEST_F(UITestScene, ReparentingKeepsTheAnchoredPositionWithoutWorldPositionStays)
{
    RectTransform& a = UIObject::Create("A", &canvas);
    a.SetSizeDelta({200, 200});
    a.SetAnchoredPosition({-300, 0});
    RectTransform& child = UIObject::Create("Child", &canvas);
    child.SetAnchors({0, 0}, {0, 0});
    child.SetSizeDelta({10, 10});
    child.SetAnchoredPosition({5, 5});
    child.Transform().SetParent(&a.Transform(), false);
    EXPECT_EQ(child.AnchoredPosition(), (Vector2{5, 5}));
    EXPECT_EQ(child.ScreenRect(), (Rect{140, 860, 10, 10}));
}

TEST_F(UITestScene, RectScaledToNothingContainsNoPixel)
{
    RectTransform& r = UIObject::Create("Collapsed", &canvas);
    r.SetSizeDelta({400, 400});
    for (const Vector3 scale : {Vector3{0, 0, 0}, Vector3{0, 1, 1}, Vector3{1, 0, 1}})
    {
        SCOPED_TRACE(testing::Message() << scale.x << " " << scale.y);
        r.SetLocalScale(scale);
        for (const Vector2 pixel : {Vector2{540, 960}, Vector2{10, 10}, Vector2{1000, 1900}})
            EXPECT_FALSE(r.ContainsScreenPoint(pixel)) << pixel.x << ", " << pixel.y;
    }
    r.SetLocalScale({1, 1, 1});
    EXPECT_TRUE(r.ContainsScreenPoint({540, 960}));
}
