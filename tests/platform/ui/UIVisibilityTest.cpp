#include "platform/ui/UIVisibility.h"

#include "UITestScene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask.h"

#include <functional>
#include <string>

using namespace platform;

namespace
{
using State = UIVisibility::State;

// One scene per case; the object asked about is an image of 200 x 100 with its lower-left
// corner at (400, 900).
class UIVisibilityTest : public UITestScene
{
public:
    UIVisibilityTest() : target(AddImage("Target", {400, 900, 200, 100})) {}
    void TestBody() override {}

    using UITestScene::AddImage;
    using UITestScene::canvas;
    using UITestScene::engine;
    using UITestScene::events;
    Image& target;
};
} // namespace

TEST(UIVisibility, SaysWhetherAPlayerSeesTheObjectAndWhyNot)
{
    struct Case
    {
        const char* what;
        std::function<void(UIVisibilityTest&)> arrange;
        State expected;
        const char* coveredBy; // when covered
    };
    const Case cases[] = {
        {"alone", [](UIVisibilityTest&) {}, State::Shown, nullptr},
        {"inactive parent",
         [](UIVisibilityTest& t)
         {
             RectTransform& parent = UIObject::Create("Parent", &t.canvas);
             t.target.RectTransform().Transform().SetParent(&parent.Transform(), false);
             parent.Object().SetActive(false);
         },
         State::Inactive, nullptr},
        {"faded-out group above",
         [](UIVisibilityTest& t)
         {
             RectTransform& parent = UIObject::Create("Parked Panel", &t.canvas);
             UIObject::Stretch(parent);
             parent.Object().AddComponent<CanvasGroup>().SetAlpha(0.0f);
             t.target.RectTransform().Transform().SetParent(&parent.Transform(), false);
         },
         State::FadedOut, nullptr},
        {"half-faded group above shows",
         [](UIVisibilityTest& t) { t.target.Object().AddComponent<CanvasGroup>().SetAlpha(0.5f); },
         State::Shown, nullptr},
        {"scaled to nothing",
         [](UIVisibilityTest& t) {
             t.target.RectTransform().SetLocalScale({0.0f, 0.0f, 1.0f});
         },
         State::Collapsed, nullptr},
        {"slid below the screen",
         [](UIVisibilityTest& t) {
             t.target.RectTransform().SetAnchoredPosition({400.0f, -1000.0f});
         },
         State::OffScreen, nullptr},
        {"just past the right edge",
         [](UIVisibilityTest& t) {
             t.target.RectTransform().SetAnchoredPosition({1080.0f, 900.0f});
         },
         State::OffScreen, nullptr},
        {"mostly past the right edge",
         [](UIVisibilityTest& t) {
             t.target.RectTransform().SetAnchoredPosition({1070.0f, 900.0f});
         },
         State::Shown, nullptr},
        {"masked away",
         [](UIVisibilityTest& t)
         {
             Image& viewport = t.AddImage("Viewport", {0, 0, 300, 300});
             viewport.Object().AddComponent<RectMask>();
             t.target.RectTransform().Transform().SetParent(&viewport.RectTransform().Transform(), true);
         },
         State::Clipped, nullptr},
        {"a larger image drawn over it",
         [](UIVisibilityTest& t) {
             t.AddImage("Cover", {390, 890, 220, 120});
         },
         State::Covered, "Cover"},
        {"an image over part of it",
         [](UIVisibilityTest& t) {
             t.AddImage("Badge", {400, 900, 100, 100});
         },
         State::Shown, nullptr},
        {"a larger image drawn under it",
         [](UIVisibilityTest& t)
         {
             Image& under = t.AddImage("Under", {0, 0, 1080, 1920});
             under.RectTransform().Transform().SetAsFirstSibling();
         },
         State::Shown, nullptr},
        {"a cover that lets taps through",
         [](UIVisibilityTest& t) {
             t.AddImage("Glass", {0, 0, 1080, 1920}).SetRaycastTarget(false);
         },
         State::Shown, nullptr},
        {"a cover on a parked screen",
         [](UIVisibilityTest& t)
         {
             auto& group =
                 t.AddImage("Parked Cover", {0, 0, 1080, 1920}).Object().AddComponent<CanvasGroup>();
             group.SetAlpha(0.0f);
             group.SetBlocksRaycasts(false);
         },
         State::Shown, nullptr},
        {"an invisible cover that takes taps",
         [](UIVisibilityTest& t) {
             t.AddImage("Blocker", {0, 0, 1080, 1920}).Object().AddComponent<CanvasGroup>().SetAlpha(0.0f);
         },
         State::Covered, "Blocker"},
        {"two covers, each over half",
         [](UIVisibilityTest& t)
         {
             t.AddImage("Left Half", {390, 890, 110, 120});
             t.AddImage("Right Half", {500, 890, 110, 120});
         },
         State::Covered, "Right Half"}, // the later one, over the centre
        {"a cover over its part on the screen only",
         [](UIVisibilityTest& t)
         {
             t.target.RectTransform().SetAnchoredPosition({-100.0f, 900.0f});
             t.AddImage("Edge Cover", {0, 880, 150, 140});
         },
         State::Covered, "Edge Cover"},
        {"a cover on a later canvas",
         [](UIVisibilityTest& t)
         {
             RectTransform& top = UIObject::CreateCanvas("Top Canvas", {1080.0f, 1920.0f});
             top.Object().GetComponent<Canvas>()->SetSortingOrder(5);
             t.AddImage("Overlay", {0, 0, 1080, 1920}, &top);
         },
         State::Covered, "Overlay"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        UIVisibilityTest scene;
        c.arrange(scene);
        scene.engine.Step(0.02f);
        const UIVisibility visibility = UIVisibility::Of(scene.target.Object());
        EXPECT_EQ(visibility.Kind, c.expected) << visibility.Reason();
        EXPECT_EQ(visibility.Shown(), c.expected == State::Shown);
        if (visibility.Shown())
        {
            // The tap lands on the object, and nothing else takes it there.
            EXPECT_TRUE(scene.target.RectTransform().ScreenRect().Contains(visibility.TapPixels));
            const GameObject* hit = scene.events.Raycast(visibility.TapPixels);
            EXPECT_TRUE(hit == nullptr || hit == &scene.target.Object() || hit->Name() == "Under")
                << hit->Name();
        }
        if (visibility.Shown())
        {
            // The tap lands on the object, and nothing drawn over it takes it there.
            EXPECT_TRUE(scene.target.RectTransform().ScreenRect().Contains(visibility.TapPixels));
            const GameObject* hit = scene.events.Raycast(visibility.TapPixels);
            EXPECT_TRUE(hit == nullptr || hit == &scene.target.Object() || hit->Name() == "Under")
                << hit->Name();
        }
        if (c.coveredBy != nullptr)
        {
            ASSERT_NE(visibility.CoveredBy, nullptr);
            EXPECT_EQ(visibility.CoveredBy->Name(), c.coveredBy);
            EXPECT_NE(visibility.Reason().find(c.coveredBy), std::string::npos) << visibility.Reason();
        }
    }
}

TEST(UIVisibility, ATapLandsOnTheCentreOrTheNearestPointNothingCovers)
{
    UIVisibilityTest scene;
    scene.engine.Step(0.02f);
    const UIVisibility free = UIVisibility::Of(scene.target.Object());
    EXPECT_EQ(free.TapPixels, (Vector2{500.0f, 950.0f}));
    EXPECT_NE(free.Reason().find("(500, 950)"), std::string::npos) << free.Reason();

    // A badge over the middle fifth: the tap goes just beside it, still on the target.
    scene.AddImage("Badge", {480, 900, 40, 100});
    scene.engine.Step(0.02f);
    const UIVisibility beside = UIVisibility::Of(scene.target.Object());
    ASSERT_TRUE(beside.Shown()) << beside.Reason();
    EXPECT_FALSE(beside.TapPixels.x >= 480.0f && beside.TapPixels.x <= 520.0f) << beside.TapPixels.x;
    EXPECT_NEAR(beside.TapPixels.y, 950.0f, 12.0f);
    EXPECT_EQ(scene.events.Raycast(beside.TapPixels), &scene.target.Object());
}
