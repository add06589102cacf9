#include "GameSceneHarness.h"
#include "platform/core/Camera.h"
#include "platform/core/Screen.h"
#include "platform/render/SpriteRenderer.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
// Puts the default screen back whatever a case set.
struct ScreenSize
{
    ScreenSize(int width, int height) { platform::Screen::SetSize(width, height); }
    ~ScreenSize() { platform::Screen::SetSize(1080, 1920); }
};
} // namespace

TEST(StartBanner, GrowsInsideTheScreenAtEveryAspectRatio)
{
    struct Case
    {
        int width;
        int height;
    };
    // 3:4, 9:16, 9:19.5, 9:21 and a landscape window.
    const Case cases[] = {{768, 1024}, {1080, 1920}, {1080, 2340}, {900, 2100}, {1920, 1080}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        const ScreenSize screen(c.width, c.height);
        test::GameSceneHarness scene;
        ASSERT_TRUE(scene.loaded);
        platform::GameObject* banner = scene.engine.Find("Start Game Banner");
        ASSERT_NE(banner, nullptr);
        const platform::Vector2 size = banner->GetComponent<platform::SpriteRenderer>()->Size();

        scene.Tap("Play");
        float smallest = 1.0e9f;
        float largest = 0.0f;
        for (int frame = 0; frame < 500 && !scene.world->GamePlaying(); ++frame)
        {
            const platform::Camera& camera = *platform::Camera::Main();
            const platform::Vector3 eye = camera.Transform().Position();
            const float halfH = camera.OrthographicSize();
            const float halfW = halfH * static_cast<float>(c.width) / static_cast<float>(c.height);
            const platform::Vector3 at = banner->Transform().Position();
            const platform::Vector3 scale = banner->Transform().LossyScale();
            if (std::fabs(at.y - eye.y) < 100.0f) // shown, not parked
            {
                const float reachX = std::fabs(at.x - eye.x) + 0.5f * size.x * std::fabs(scale.x);
                const float reachY = std::fabs(at.y - eye.y) + 0.5f * size.y * std::fabs(scale.y);
                ASSERT_LE(reachX, halfW) << "frame " << frame << ", scale " << scale.x;
                ASSERT_LE(reachY, halfH) << "frame " << frame << ", scale " << scale.y;
                smallest = std::min(smallest, scale.x);
                largest = std::max(largest, scale.x);
            }
            scene.Run(1);
        }
        ASSERT_TRUE(scene.world->GamePlaying());
        EXPECT_GT(largest, 3.0f * smallest) << "the banner is meant to grow, not to stand still";
        const float viewWidth = 2.0f * platform::Camera::Main()->OrthographicSize() *
                                static_cast<float>(c.width) / static_cast<float>(c.height);
        EXPECT_GT(largest * size.x, 0.6f * viewWidth) << "grown, it reads across the screen";
    }
}
