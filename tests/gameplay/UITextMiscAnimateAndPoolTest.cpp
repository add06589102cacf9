#include "gameplay/UITextMiscAnimateAndPool.h"

#include "gameplay/PoolController.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIObject.h"

#include <gtest/gtest.h>

namespace
{
using game::PoolType;
using AnimationType = game::UITextMiscAnimateAndPool::AnimationType;

// A pool controller whose Text pool holds pop-up texts, and a canvas to show them on.
class UITextMiscAnimateAndPoolTest : public testing::Test
{
protected:
    UITextMiscAnimateAndPoolTest()
    {
        platform::Time::SetTimeScale(1.0f);
        game::PoolData pool;
        pool.Amount = 2;
        pool.ObjectTemplate = [](platform::Transform* parent) -> platform::GameObject&
        {
            platform::GameObject& object = platform::GameObject::Create("PopUp", parent);
            platform::RectTransform::Of(object);
            object.AddComponent<platform::Text>();
            object.AddComponent<game::UITextMiscAnimateAndPool>();
            return object;
        };
        game::PoolController::PoolDictionary pools;
        pools.emplace_back(PoolType::Text, std::move(pool));
        controller = &engine.CreateObject("Pools").AddComponent<game::PoolController>(std::move(pools));
        controller->SetUICanvasRectTransform(canvas);
        engine.CreateObject("Camera").AddComponent<platform::Camera>();
        engine.Step(0.02f);
    }

    int FreeTexts() const { return controller->Pool(PoolType::Text)->ContainerTransform->ChildCount(); }

    void Run(float seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i)
            engine.Step(0.02f);
    }

    platform::Engine engine;
    platform::RectTransform* canvas = &platform::UIObject::CreateCanvas("Canvas", {1080.0f, 1920.0f});
    game::PoolController* controller = nullptr;
};
} // namespace

TEST_F(UITextMiscAnimateAndPoolTest, RisesGrowsFadesAndReturnsToTheTextPool)
{
    struct Case
    {
        AnimationType type;
        float seconds;
    };
    for (const Case c :
         {Case{AnimationType::PositionToUp, 1.0f}, Case{AnimationType::PositionToRandomUp, 0.5f}})
    {
        SCOPED_TRACE(static_cast<int>(c.type));
        controller->DisplayText("+1", 40, {1.0f, 1.0f, 0.0f, 1.0f}, &canvas->Transform(), {0.0f, 0.0f},
                                c.type);
        ASSERT_EQ(FreeTexts(), 1);
        platform::GameObject* popUp = canvas->Transform().Children().back()->Object().SelfRef().Get();
        auto& rect = *popUp->GetComponent<platform::RectTransform>();
        auto& text = *popUp->GetComponent<platform::Text>();
        EXPECT_EQ(text.GetText(), "+1");
        EXPECT_EQ(text.FontSize(), 40.0f);
        rect.SetAnchoredPosition({100.0f, 200.0f}); // as if shown over that point
        // DisplayText already started it from the camera's point; start again from here.
        popUp->GetComponent<game::UITextMiscAnimateAndPool>()->StartAnimationAndPool(c.type);
        Run(c.seconds - 0.04f);
        EXPECT_EQ(FreeTexts(), 1) << "still animating";
        Run(0.06f);
        EXPECT_EQ(FreeTexts(), 2);
        EXPECT_FALSE(popUp->ActiveSelf());
        EXPECT_NEAR(rect.LocalScale().x, 1.1f, 1e-4f);
        EXPECT_NEAR(text.Alpha(), 0.0f, 1e-4f);
        if (c.type == AnimationType::PositionToUp)
        {
            EXPECT_NEAR(rect.AnchoredPosition().x, 100.0f, 1e-3f);
            EXPECT_NEAR(rect.AnchoredPosition().y, 230.0f, 1e-3f);
        }
        else
        {
            EXPECT_GE(rect.AnchoredPosition().x, -30.0f);
            EXPECT_LE(rect.AnchoredPosition().x, 30.0f);
            EXPECT_NEAR(rect.AnchoredPosition().y, 30.0f, 1e-3f);
        }
    }
}

TEST_F(UITextMiscAnimateAndPoolTest, StoppedTextIsNotReturned)
{
    controller->DisplayText("+5", 30, {1.0f, 1.0f, 1.0f, 1.0f}, &canvas->Transform(), {0.0f, 0.0f},
                            AnimationType::PositionToUp);
    platform::GameObject& popUp = canvas->Transform().Children().back()->Object();
    popUp.GetComponent<game::UITextMiscAnimateAndPool>()->StopAnimation();
    Run(1.5f);
    EXPECT_EQ(FreeTexts(), 1);
    EXPECT_TRUE(popUp.ActiveSelf());
}
