#include "scenes/GameField.h"

#include "GameSceneHarness.h"
#include "platform/core/Camera.h"
#include "platform/core/Screen.h"
#include "platform/render/SpriteRenderer.h"

#include <cmath>
#include <vector>

namespace
{
using namespace game::GameFieldLayout;

// The world rectangle a sprite covers.
platform::Rect WorldRect(const platform::SpriteRenderer& sprite)
{
    const platform::Vector3 centre = sprite.Transform().Position();
    const platform::Vector3 scale = sprite.Transform().LossyScale();
    const float width = sprite.Size().x * std::abs(scale.x);
    const float height = sprite.Size().y * std::abs(scale.y);
    return {centre.x - width * 0.5f, centre.y - height * 0.5f, width, height};
}

// The ground of a game: the rows' grass and the field's edges, everything on the tileset layer.
std::vector<platform::Rect> Ground(const test::GameSceneHarness& scene)
{
    std::vector<platform::Rect> rects;
    for (const platform::SpriteRenderer* sprite : scene.engine.FindObjectsOfType<platform::SpriteRenderer>())
    {
        if (sprite->SortingLayerName() == "Tileset")
            rects.push_back(WorldRect(*sprite));
    }
    return rects;
}

bool OnGround(const std::vector<platform::Rect>& ground, platform::Vector2 point)
{
    for (const platform::Rect& rect : ground)
    {
        if (rect.Contains(point))
            return true;
    }
    return false;
}
} // namespace

// Nothing of the backdrop shows through the field on a portrait screen: the grass and its
// edges cover the camera's whole view, so whatever moves is drawn over the field or its woods.
TEST(GameField, GrassAndEdgesFillThePortraitView)
{
    test::GameSceneHarness scene;
    scene.PlayFromMenu();
    ASSERT_TRUE(scene.world->GamePlaying());
    const std::vector<platform::Rect> ground = Ground(scene);
    const platform::Vector3 camera =
        scene.engine.FindObjectOfType<platform::Camera>()->Transform().Position();
    // Portrait aspect ratios (width over height) from a tall phone to a tablet.
    for (const float aspect : {9.0f / 21.0f, 9.0f / 19.5f, 9.0f / 16.0f, 3.0f / 4.0f})
    {
        SCOPED_TRACE(testing::Message() << "aspect " << aspect);
        const float halfHeight = CameraOrthographicSize;
        const float halfWidth = halfHeight * aspect;
        constexpr int Steps = 40;
        for (int i = 0; i <= Steps; ++i)
        {
            for (int j = 0; j <= Steps; ++j)
            {
                const platform::Vector2 point{
                    camera.x - halfWidth + 2.0f * halfWidth * static_cast<float>(i) / Steps,
                    camera.y - halfHeight + 2.0f * halfHeight * static_cast<float>(j) / Steps};
                ASSERT_TRUE(OnGround(ground, point))
                    << "(" << point.x << ", " << point.y << ") shows the backdrop";
            }
        }
    }
}

// The trees stand where the characters are stopped: over each side zone, from the walkable
// edge outwards, and the woods begin exactly at the walkable edge, so the walkable field is
// all grass.
TEST(GameField, WoodsStandOnTheSideZonesAndLeaveTheWalkableFieldToTheGrass)
{
    test::GameSceneHarness scene;
    std::vector<platform::Rect> woods;
    for (const platform::SpriteRenderer* sprite : scene.engine.FindObjectsOfType<platform::SpriteRenderer>())
    {
        if (sprite->Object().Name() == "Woods" || sprite->Object().Name() == "Hedge")
            woods.push_back(WorldRect(*sprite));
    }
    ASSERT_FALSE(woods.empty());
    for (const platform::Rect& rect : woods)
    {
        SCOPED_TRACE(testing::Message()
                     << rect.x << ", " << rect.y << " " << rect.width << "x" << rect.height);
        const bool outside = rect.XMax() <= -WalkableHalfWidth + 1e-4f ||
                             rect.x >= WalkableHalfWidth - 1e-4f || rect.YMax() <= WalkableBottom + 1e-4f ||
                             rect.y >= WalkableTop - 1e-4f;
        EXPECT_TRUE(outside) << "an edge tile reaches into the walkable field";
    }
    // Every death-ray marker stands in the woods of its side.
    for (const auto& marker : scene.engine.Objects())
    {
        if (marker->Name() != "DeathRayMarker")
            continue;
        const platform::Vector2 at = marker->Transform().Position().XY();
        EXPECT_TRUE(OnGround(woods, at)) << at.x << ", " << at.y;
    }
    for (const float y : {WalkableBottom, 0.0f, WalkableTop})
    {
        for (const float x : {-SideZoneCentreX, SideZoneCentreX})
            EXPECT_TRUE(OnGround(woods, {x, y})) << x << ", " << y;
    }
}

// The backdrop is drawn only where the view reaches past the woods: on a portrait screen the
// field and its edges cover it, so it would cost a full-screen draw that nothing shows.
TEST(GameField, BackdropIsDrawnOnlyWhenTheViewReachesPastTheWoods)
{
    const int savedWidth = platform::Screen::Width();
    const int savedHeight = platform::Screen::Height();
    {
        test::GameSceneHarness scene;
        platform::GameObject* backdrop = scene.engine.Find("Backdrop");
        ASSERT_NE(backdrop, nullptr);
        const auto* renderer = backdrop->GetComponent<platform::SpriteRenderer>();
        struct Case
        {
            int width;
            int height;
            bool drawn;
        };
        const Case cases[] = {
            {1080, 1920, false}, {1080, 2520, false}, {1440, 1920, false},
            {1600, 1920, true},  {1920, 1920, true},  {1920, 1080, true},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
            platform::Screen::SetSize(c.width, c.height);
            scene.Run(1);
            EXPECT_EQ(renderer->Enabled(), c.drawn);
        }
    }
    platform::Screen::SetSize(savedWidth, savedHeight);
}
