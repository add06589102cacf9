#include "ui/UIBackground.h"

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace
{
// A canvas with one screen already on it: the background must go in front of it in the list,
// behind it on screen.
class UIBackgroundTest : public testing::Test
{
protected:
    platform::Engine engine;
    platform::GameObject& canvas = engine.CreateObject("Canvas");
    platform::GameObject& screen = engine.CreateObject("Screen", &canvas.Transform());
};
} // namespace

TEST_F(UIBackgroundTest, WithoutATemplateItIsADimmedPanelOverTheWholeCanvas)
{
    game::UIBackground& background = game::UIBackground::Create(canvas.Transform(), {});
    EXPECT_EQ(background.Object().Name(), game::UIBackground::ObjectName);
    EXPECT_EQ(background.Transform().Parent(), &canvas.Transform());
    EXPECT_EQ(background.Transform().SiblingIndex(), 0);
    EXPECT_EQ(screen.Transform().SiblingIndex(), 1);
    EXPECT_EQ(background.Rect().AnchorMin(), (platform::Vector2{0.0f, 0.0f}));
    EXPECT_EQ(background.Rect().AnchorMax(), (platform::Vector2{1.0f, 1.0f}));
    const auto* image = background.GetComponent<platform::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_LT(image->GetColor().a, 1.0f);
    EXPECT_GT(image->GetColor().a, 0.0f);
    EXPECT_EQ(&background.Button(), background.GetComponent<platform::Button>());
}

TEST_F(UIBackgroundTest, ATemplateObjectIsRenamedMovedToTheCanvasAndKeepsItsOwnButton)
{
    platform::GameObject& elsewhere = engine.CreateObject("Elsewhere");
    platform::Button* ownButton = nullptr;
    game::UIBackground& background =
        game::UIBackground::Create(canvas.Transform(),
                                   [&](platform::Transform&) -> platform::GameObject&
                                   {
                                       platform::GameObject& object =
                                           engine.CreateObject("Custom", &elsewhere.Transform());
                                       platform::RectTransform::Of(object);
                                       ownButton = &object.AddComponent<platform::Button>();
                                       return object;
                                   });
    EXPECT_EQ(background.Object().Name(), game::UIBackground::ObjectName);
    EXPECT_EQ(background.Transform().Parent(), &canvas.Transform());
    EXPECT_EQ(background.Transform().SiblingIndex(), 0);
    EXPECT_EQ(elsewhere.Transform().ChildCount(), 0);
    EXPECT_EQ(&background.Button(), ownButton);

    // Parked and deaf to taps until an overlay calls it in, as the overlay's animator does here.
    EXPECT_FALSE(background.Button().Interactable());
    EXPECT_EQ(background.Rect().AnchoredPosition(), (platform::Vector2{0.0f, -1000.0f}));
    background.Button().SetInteractable(true);

    int clicks = 0;
    background.Button().OnClick().AddListener([&clicks] { ++clicks; });
    background.Button().Press();
    background.RemoveButtonListeners();
    background.Button().Press();
    EXPECT_EQ(clicks, 1);
}
