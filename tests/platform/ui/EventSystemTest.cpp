#include "UITestScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

using namespace platform;

namespace
{
// Writes every pointer event it receives into a journal, with the pointer position.
class PointerRecorder : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler
{
public:
    explicit PointerRecorder(std::vector<std::string>& journal) : _journal(journal) {}
    void OnPointerDown(const PointerEventData&) override { _journal.push_back(Object().Name() + ".down"); }
    void OnPointerUp(const PointerEventData&) override { _journal.push_back(Object().Name() + ".up"); }
    void OnPointerClick(const PointerEventData&) override { _journal.push_back(Object().Name() + ".click"); }
    void OnBeginDrag(const PointerEventData&) override { _journal.push_back(Object().Name() + ".begin"); }
    void OnDrag(const PointerEventData& e) override
    {
        _journal.push_back(Object().Name() + ".drag " + std::to_string(static_cast<int>(e.Delta.x)));
    }
    void OnEndDrag(const PointerEventData&) override { _journal.push_back(Object().Name() + ".end"); }

private:
    std::vector<std::string>& _journal;
};

class EventSystemTest : public UITestScene
{
protected:
    Button& AddButton(const std::string& name, Rect rect)
    {
        Image& image = AddImage(name, rect);
        Button& button = image.Object().AddComponent<Button>();
        button.OnClick().AddListener([this, name] { clicks.push_back(name); });
        return button;
    }

    std::vector<std::string> clicks;
};
} // namespace

TEST_F(EventSystemTest, TapClicksTheButtonUnderThePointer)
{
    AddButton("Play", {100, 100, 200, 80});
    AddButton("Shop", {100, 300, 200, 80});
    Tap({150, 340});
    Tap({50, 50});
    Tap({299, 179});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Shop", "Play"}));
}

TEST_F(EventSystemTest, TheTopMostRaycastTargetTakesThePointer)
{
    AddButton("Play", {100, 100, 200, 80});
    Image& cover = AddImage("Cover", {0, 0, 1080, 400}); // drawn after the button: on top
    Tap({150, 140});
    EXPECT_TRUE(clicks.empty());

    cover.SetRaycastTarget(false);
    Tap({150, 140});
    cover.SetRaycastTarget(true);
    cover.Object().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    Tap({150, 140});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play", "Play"}));

    // Moved behind the button, the cover takes nothing from it.
    cover.Object().GetComponent<CanvasGroup>()->SetBlocksRaycasts(true);
    cover.Transform().SetAsFirstSibling();
    Tap({150, 140});
    EXPECT_EQ(clicks.size(), 3u);
}

TEST_F(EventSystemTest, ButtonsThatCannotTakeInputGetNoClick)
{
    struct Case
    {
        const char* name;
        void (*disable)(Button&);
    };
    const Case cases[] = {
        {"not interactable", [](Button& b) { b.SetInteractable(false); }},
        {"object inactive", [](Button& b) { b.Object().SetActive(false); }},
        {"component disabled", [](Button& b) { b.SetEnabled(false); }},
        {"group not interactable",
         [](Button& b) { b.Object().AddComponent<CanvasGroup>().SetInteractable(false); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        clicks.clear();
        Button& button = AddButton(c.name, {100, 100, 200, 80});
        c.disable(button);
        Tap({150, 140});
        EXPECT_TRUE(clicks.empty());
        GameObject::Destroy(&button.Object());
        engine.Step(0.02f);
    }
}

TEST_F(EventSystemTest, ClickNeedsDownAndUpOnTheSameObject)
{
    AddButton("A", {100, 100, 200, 80});
    AddButton("B", {100, 300, 200, 80});
    // Pressed on A, released on B, then the other way; both less than a drag apart would be
    // impossible here, so the drag threshold is raised to keep this about the targets.
    events.SetDragThresholdPixels(1000);
    events.PointerDown(0, {150, 140});
    events.PointerUp(0, {150, 340});
    events.PointerDown(0, {150, 340});
    events.PointerUp(0, {150, 140});
    engine.Step(0.02f);
    EXPECT_TRUE(clicks.empty());

    // Down and up on the same button a few pixels apart is still a click.
    events.PointerDown(0, {150, 140});
    events.PointerUp(0, {155, 142});
    engine.Step(0.02f);
    EXPECT_EQ(clicks, (std::vector<std::string>{"A"}));
}

TEST_F(EventSystemTest, ButtonWithoutListenersIgnoresClicksAndARemovedListenerStops)
{
    Image& image = AddImage("Quiet", {0, 0, 100, 100});
    Button& button = image.Object().AddComponent<Button>();
    Tap({50, 50}); // nothing to call: no crash, nothing happens
    int count = 0;
    const int id = button.OnClick().AddListener([&count] { ++count; });
    Tap({50, 50});
    button.OnClick().RemoveListener(id);
    Tap({50, 50});
    EXPECT_EQ(count, 1);
}

TEST_F(EventSystemTest, EventsGoToTheNearestParentWithAHandler)
{
    std::vector<std::string> journal;
    Image& panel = AddImage("Panel", {0, 0, 500, 500});
    panel.Object().AddComponent<PointerRecorder>(journal);
    Image& icon = AddImage("Icon", {10, 10, 50, 50}, &panel.RectTransform());
    Text& label = icon.Object().AddComponent<Text>();
    label.SetText("x");
    Tap({20, 20});
    EXPECT_EQ(journal, (std::vector<std::string>{"Panel.down", "Panel.up", "Panel.click"}));
}

TEST_F(EventSystemTest, DragStartsPastTheThresholdAndCancelsTheClick)
{
    std::vector<std::string> journal;
    Image& view = AddImage("View", {0, 0, 1080, 1000});
    view.Object().AddComponent<PointerRecorder>(journal);
    events.SetDragThresholdPixels(10);

    Drag({500, 500}, {508, 500}, 2); // below the threshold: a click
    EXPECT_EQ(journal, (std::vector<std::string>{"View.down", "View.up", "View.click"}));

    journal.clear();
    Drag({500, 500}, {560, 500}, 3);
    EXPECT_EQ(journal, (std::vector<std::string>{"View.down", "View.begin", "View.drag 20", "View.drag 20",
                                                 "View.drag 20", "View.up", "View.end"}));
}

TEST_F(EventSystemTest, DraggingOffAButtonInsideAScrollViewReleasesTheButton)
{
    std::vector<std::string> journal;
    Image& view = AddImage("View", {0, 0, 1080, 1000});
    view.Object().AddComponent<PointerRecorder>(journal);
    Image& row = AddImage("Row", {0, 400, 1080, 200}, &view.RectTransform());
    Button& button = row.Object().AddComponent<Button>();
    button.OnClick().AddListener([&journal] { journal.push_back("Row.click"); });

    Drag({500, 500}, {500, 560}, 2);
    // The row's button takes the press and lets it go as the view's drag begins: the view scrolls,
    // the row gets no click and is not left drawn as held.
    EXPECT_EQ(journal, (std::vector<std::string>{"View.begin", "View.drag 0", "View.drag 0", "View.end"}));
    EXPECT_FALSE(button.HeldDown());
    EXPECT_FALSE(row.Pressed());
}

TEST_F(EventSystemTest, AButtonIsDrawnDarkerOnlyWhileAPointerHoldsIt)
{
    Button& play = AddButton("Play", {100, 100, 200, 80});
    Image& image = *play.GetComponent<Image>();
    image.SetColor({1.0f, 0.5f, 0.25f, 1.0f});
    events.PointerDown(0, {150, 140});
    engine.Step(0.02f);
    EXPECT_TRUE(play.HeldDown());
    EXPECT_FLOAT_EQ(image.DrawColor().r, Graphic::PressedShade);
    EXPECT_FLOAT_EQ(image.DrawColor().g, 0.5f * Graphic::PressedShade);
    EXPECT_FLOAT_EQ(image.GetColor().r, 1.0f) << "the colour itself is left as set";
    events.PointerUp(0, {150, 140});
    engine.Step(0.02f);
    EXPECT_FALSE(image.Pressed());
    EXPECT_FLOAT_EQ(image.DrawColor().r, 1.0f);
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});

    // Hidden while held, it comes back in its own colour; a button that takes no input never darkens.
    events.PointerDown(0, {150, 140});
    engine.Step(0.02f);
    play.Object().SetActive(false);
    play.Object().SetActive(true);
    EXPECT_FALSE(image.Pressed());
    events.PointerUp(0, {150, 140});
    engine.Step(0.02f);
    play.SetInteractable(false);
    events.PointerDown(0, {150, 140});
    engine.Step(0.02f);
    EXPECT_FALSE(image.Pressed());
    events.PointerUp(0, {150, 140});
    engine.Step(0.02f);
}

TEST_F(EventSystemTest, LaterCanvasAndHigherSortingOrderDrawOnTop)
{
    AddButton("Under", {0, 0, 500, 500});
    RectTransform& overlay = UIObject::CreateCanvas("Overlay", {1080, 1920});
    AddImage("Blocker", {0, 0, 500, 500}, &overlay);
    Tap({100, 100});
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(events.Raycast({100, 100}), engine.Find("Blocker"));

    overlay.Object().GetComponent<Canvas>()->SetSortingOrder(-1);
    Tap({100, 100});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Under"}));
}

TEST_F(EventSystemTest, ADestroyedPressTargetIsNotFollowed)
{
    Button& button = AddButton("Gone", {0, 0, 100, 100});
    events.PointerDown(0, {50, 50});
    engine.Step(0.02f);
    GameObject::Destroy(&button.Object());
    engine.Step(0.02f);
    events.PointerUp(0, {50, 50});
    engine.Step(0.02f);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(events.Raycast({50, 50}), nullptr);
}
