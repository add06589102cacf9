/*
 * Drives a paged scroll view through a test scene and checks where its pages lie, which page a
 * drag or page call ends on, and how the page buttons react. Build assembles the object tree and
 * wakes it, Drag plays one finger movement through the snap component's handlers, and scene.Run
 * lets time pass. A page turn changes the current page at once while the content glides there, so
 * positions are compared only after more time has run. SetPageNoAnimation is the exception and
 * moves the content straight away.
 */
#include "ui/UIScrollRectSnapScroll.h"

#include "UIScene.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIObject.h"

#include <gtest/gtest.h>

namespace
{
using game::UIScrollRectSnapScroll;
using platform::Vector2;

// Non-owning handles to the objects of one view. The button and image pointers stay null unless
// the view was built with buttons.
struct PagedView
{
    platform::RectTransform* view = nullptr;
    platform::ScrollRect* scrollRect = nullptr;
    platform::RectTransform* content = nullptr;
    std::vector<platform::RectTransform*> pages;
    UIScrollRectSnapScroll* snap = nullptr;
    platform::Button* previous = nullptr;
    platform::Button* next = nullptr;
    platform::Image* previousImage = nullptr;
    platform::Image* nextImage = nullptr;
};

// The tests fill this by position in braces, so the order of the fields matters; fields left out
// keep these defaults.
struct ViewOptions
{
    Vector2 size{720.0f, 400.0f};
    int pages = 3;
    bool horizontal = true;
    bool vertical = false;
    bool buttons = false;
};

class UIScrollRectSnapScrollTest : public testing::Test
{
protected:
    // The view is built inactive and woken once complete, as a scene builds it.
    PagedView Build(const ViewOptions& options)
    {
        auto* canvasRect = scene.canvas->GetComponent<platform::RectTransform>();
        PagedView v;
        v.view = &platform::UIObject::Create("Pager", canvasRect);
        // Keeps the snap component asleep until size, content, directions, pages and buttons are
        // all set, because its first layout depends on them.
        v.view->Object().SetActive(false);
        v.view->SetSizeDelta(options.size);
        v.scrollRect = &v.view->Object().AddComponent<platform::ScrollRect>();
        v.content = &platform::UIObject::Create("Content", v.view);
        v.scrollRect->SetContent(v.content);
        v.scrollRect->SetHorizontal(options.horizontal);
        v.scrollRect->SetVertical(options.vertical);
        for (int i = 0; i < options.pages; ++i)
            v.pages.push_back(&platform::UIObject::Create("Page " + std::to_string(i), v.content));
        v.snap = &v.view->Object().AddComponent<UIScrollRectSnapScroll>();
        if (options.buttons)
        {
            // The references point into v, so one call fills a button and its image. The image
            // sits on a child object, which is why the component is given buttons and images
            // separately.
            auto makeButton = [&](const char* name, platform::Button*& button, platform::Image*& image)
            {
                platform::RectTransform& rect = platform::UIObject::Create(name, canvasRect);
                button = &rect.Object().AddComponent<platform::Button>();
                platform::RectTransform& child = platform::UIObject::Create("Arrow", &rect);
                image = &child.Object().AddComponent<platform::Image>();
            };
            makeButton("Previous", v.previous, v.previousImage);
            makeButton("Next", v.next, v.nextImage);
            v.snap->SetPageButtons(v.previous, v.next);
            v.snap->SetPageButtonImages(v.previousImage, v.nextImage);
        }
        v.view->Object().SetActive(true);
        return v;
    }

    // A drag as the event system delivers it; the finger's motion is the content's motion.
    void Drag(PagedView& v, Vector2 by, float seconds)
    {
        platform::PointerEventData data;
        v.snap->OnBeginDrag(data);
        v.snap->OnDrag(data);
        v.content->SetAnchoredPosition(v.content->AnchoredPosition() + by);
        v.snap->OnDrag(data);
        // The whole movement is already done; this only lets time pass between begin and end,
        // which is what makes a swipe quick or slow.
        scene.Run(seconds);
        v.snap->OnEndDrag(data);
    }

    // Each test gets a fresh scene, but the cases looped over inside one test share it.
    test::UIScene scene;
};
} // namespace

TEST_F(UIScrollRectSnapScrollTest, LaysPagesOutByWholeUnits)
{
    struct Case
    {
        Vector2 size;
        int pages;
        bool horizontal;
        Vector2 contentSize;
        Vector2 contentStart;
        std::vector<Vector2> pageAt;
        // Content position that shows each page: the page's own position negated, since the
        // content must move the opposite way.
        std::vector<Vector2> positions;
    };
    // In the first case 720.6 is cut to 720, so three pages need 2160 and the content starts at
    // half of that, 1080. In the second the page is 301 high and half of it is cut to 150: page 0
    // lies at 301 - 150 = 151 and page 1 lies 301 lower, at -150.
    const Case cases[] = {
        {{720.6f, 400.0f},
         3,
         true,
         {2160.0f, 0.0f},
         {1080.0f, 0.0f},
         {{-720.0f, 0.0f}, {0.0f, 0.0f}, {720.0f, 0.0f}},
         {{720.0f, 0.0f}, {0.0f, 0.0f}, {-720.0f, 0.0f}}},
        {{500.0f, 301.0f},
         2,
         false,
         {0.0f, 602.0f},
         {0.0f, 301.0f},
         {{0.0f, 151.0f}, {0.0f, -150.0f}},
         {{0.0f, -151.0f}, {0.0f, 150.0f}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.horizontal ? "horizontal" : "vertical");
        PagedView v = Build({c.size, c.pages, c.horizontal, !c.horizontal, false});
        EXPECT_EQ(v.snap->Horizontal(), c.horizontal);
        EXPECT_EQ(v.content->SizeDelta(), c.contentSize);
        EXPECT_EQ(v.content->AnchoredPosition(), c.contentStart);
        for (int i = 0; i < c.pages; ++i)
            EXPECT_EQ(v.pages[static_cast<size_t>(i)]->AnchoredPosition(), c.pageAt[static_cast<size_t>(i)])
                << i;
        EXPECT_EQ(v.snap->PagePositions(), c.positions);
        // A clamped view would hold content of whole-unit pages inside a fractional view's limits.
        v.scrollRect->SetMovement(platform::ScrollRect::MovementType::Unrestricted);
        scene.Run(1.0f);
        EXPECT_FALSE(v.snap->Gliding());
        EXPECT_EQ(v.content->AnchoredPosition(), c.positions[0]);
        EXPECT_EQ(v.snap->CurrentPage(), 0);
        // Puts this view to sleep so that it takes no part in the next case, which builds another
        // one in the same scene.
        v.view->Object().SetActive(false);
    }
}

TEST_F(UIScrollRectSnapScrollTest, QuickShortSwipesTurnOnePageAndOtherDragsSnapToTheNearest)
{
    struct Case
    {
        const char* name;
        int fromPage;
        Vector2 by;
        float seconds;
        int expectedPage;
    };
    // Pages are 720 wide, so the content rests at 720, 0 and -720. A move of 200 left from page 0
    // ends at 520, still nearest to page 0, so only the quick swipe rule can give page 1. A move
    // of 1300 ends at -580, nearest to -720. A move of 1080 ends at -360, exactly between pages 1
    // and 2.
    const Case cases[] = {
        {"200 left in 0.5 s: next", 0, {-200.0f, 0.0f}, 0.5f, 1},
        {"200 right in 0.5 s: previous", 1, {200.0f, 0.0f}, 0.5f, 0},
        {"1300 left: longer than a page, nearest", 0, {-1300.0f, 0.0f}, 0.5f, 2},
        {"200 left in 25 s: too slow, nearest", 0, {-200.0f, 0.0f}, 25.0f, 0},
        {"2 left: too short, back", 1, {-2.0f, 0.0f}, 0.2f, 1},
        {"1080 left from page 0: a tie goes to the lower page", 0, {-1080.0f, 0.0f}, 0.5f, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PagedView v = Build({});
        v.snap->SetPageNoAnimation(c.fromPage);
        scene.Run(0.1f);
        Drag(v, c.by, c.seconds);
        EXPECT_EQ(v.snap->CurrentPage(), c.expectedPage);
        scene.Run(1.0f);
        EXPECT_EQ(v.content->AnchoredPosition(),
                  v.snap->PagePositions()[static_cast<size_t>(c.expectedPage)]);
        EXPECT_EQ(v.scrollRect->Velocity(), Vector2::Zero());
        v.view->Object().SetActive(false);
    }
}

TEST_F(UIScrollRectSnapScrollTest, PageTurnsClampToThePages)
{
    PagedView v = Build({{720.0f, 400.0f}, 4});
    v.snap->LastPage();
    EXPECT_EQ(v.snap->CurrentPage(), 3);
    EXPECT_TRUE(v.snap->OnLastPage());
    scene.Run(1.0f);
    // Pushes the content 100 off its resting place, so that a page turn with nowhere to go still
    // has a distance to cover.
    v.content->SetAnchoredPosition(v.content->AnchoredPosition() + Vector2{100.0f, 0.0f});
    v.snap->NextPage();
    EXPECT_EQ(v.snap->CurrentPage(), 3);
    EXPECT_TRUE(v.snap->Gliding()) << "glides back to the last page";
    scene.Run(1.0f);
    EXPECT_EQ(v.content->AnchoredPosition(), v.snap->PagePositions()[3]);
    v.snap->SetPage(-5);
    EXPECT_EQ(v.snap->CurrentPage(), 0);
    EXPECT_TRUE(v.snap->OnFirstPage());

    // An index past the end is ignored here, unlike in SetPage, which clamps: the page stays 0 and
    // does not become 3.
    v.snap->SetPageNoAnimation(4);
    EXPECT_EQ(v.snap->CurrentPage(), 0);
    v.snap->SetPageNoAnimation(2);
    EXPECT_EQ(v.content->AnchoredPosition(), v.snap->PagePositions()[2]);
    // No time has run since the turn to page 0, so the direct jump must also have ended that
    // glide.
    EXPECT_FALSE(v.snap->Gliding());
}

TEST_F(UIScrollRectSnapScrollTest, BothOrNoDirectionsLogOnceAndPageHorizontally)
{
    for (const bool both : {true, false})
    {
        SCOPED_TRACE(both ? "both" : "none");
        // The count carries over from the first pass of the loop, so each pass compares against
        // its own starting value.
        const int before = scene.LogCount(UIScrollRectSnapScroll::BothDirectionsMessage);
        PagedView v = Build({{720.0f, 400.0f}, 3, both, both, false});
        // Lets updates run, which would raise the count further if the message were logged on each
        // of them.
        scene.Run(0.5f);
        EXPECT_EQ(scene.LogCount(UIScrollRectSnapScroll::BothDirectionsMessage), before + 1);
        EXPECT_TRUE(v.snap->Horizontal());
        EXPECT_EQ(v.content->SizeDelta(), (Vector2{2160.0f, 0.0f}));
        v.view->Object().SetActive(false);
    }
}

TEST_F(UIScrollRectSnapScrollTest, PageButtonsFollowTheCurrentPage)
{
    PagedView v = Build({{720.0f, 400.0f}, 2, true, false, true});
    scene.Run(0.02f);
    EXPECT_FALSE(v.previous->Interactable());
    EXPECT_FLOAT_EQ(v.previousImage->Alpha(), 0.6f);
    EXPECT_TRUE(v.next->Interactable());
    EXPECT_FLOAT_EQ(v.nextImage->Alpha(), 1.0f);

    // Two pages rest at 360 and -360. The drag ends at -140, which is 220 from page 1 and 500 from
    // page 0.
    Drag(v, {-500.0f, 0.0f}, 25.0f); // slow: snaps to the nearest page
    scene.Run(0.02f);
    EXPECT_EQ(v.snap->CurrentPage(), 1);
    EXPECT_TRUE(v.previous->Interactable());
    EXPECT_FLOAT_EQ(v.previousImage->Alpha(), 1.0f);
    EXPECT_FALSE(v.next->Interactable());
    EXPECT_FLOAT_EQ(v.nextImage->Alpha(), 0.6f);
}
