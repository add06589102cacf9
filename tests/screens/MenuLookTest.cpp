#include "ScreenScene.h"
#include "platform/core/Camera.h"
#include "platform/render/RenderSurface.h"
#include "platform/render/Renderer.h"
#include "progression/AssetFile.h"

#include <gtest/gtest.h>
#include <string>

namespace
{
using UIType = game::UIController::UIType;
using Pixel = platform::RenderSurface::Pixel;

// One frame of the scene drawn by the software renderer, read at a pixel (origin bottom left).
Pixel Drawn(test::ScreenScene& scene, int x, int y)
{
    platform::Renderer& renderer = scene.engine.System<platform::Renderer>();
    renderer.SetSpriteFolder(platform::Renderer::SpriteFolderBesideData(game::AssetFile::DefaultDataRoot()));
    platform::RenderSurface surface(platform::Screen::Width(), platform::Screen::Height());
    EXPECT_TRUE(surface.Valid());
    renderer.SetTarget(surface.Target());
    renderer.Draw();
    const Pixel pixel = surface.At(x, y);
    renderer.SetTarget(nullptr);
    return pixel;
}

std::string Describe(Pixel p)
{
    return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

// On a 1080 x 1920 screen: a point of the sky beside the field, clear of every panel and button
// of the menu, the game and the pause screen.
constexpr int SkyX = 60;
constexpr int SkyY = 1000;

platform::Rect CharacterRect(const platform::GameObject& character)
{
    const platform::Camera* camera = platform::Camera::Main();
    // The characters are drawn 0.75 units square about their position.
    const platform::Vector3 low = camera->WorldToScreenPoint(character.Transform().Position() -
                                                             platform::Vector3{0.375f, 0.375f, 0.0f});
    const platform::Vector3 high = camera->WorldToScreenPoint(character.Transform().Position() +
                                                              platform::Vector3{0.375f, 0.375f, 0.0f});
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

bool Overlap(const platform::Rect& a, const platform::Rect& b)
{
    return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}
} // namespace

// The shared background dims only what lies under an overlay: not the first game after launch,
// not the menu before or after a game.
TEST(MenuLook, TheFieldIsDimmedOnlyUnderThePauseScreen)
{
    test::ScreenScene scene;
    const Pixel launch = Drawn(scene, SkyX, SkyY);

    scene.PlayFromMenu();
    scene.Run(10);
    const Pixel firstGame = Drawn(scene, SkyX, SkyY);
    EXPECT_EQ(firstGame, launch) << Describe(firstGame) << " in the first game, " << Describe(launch)
                                 << " on the menu at launch";

    scene.ui->DisplayUIPause();
    scene.Run(10);
    const Pixel paused = Drawn(scene, SkyX, SkyY);
    EXPECT_LT(paused.r + paused.g + paused.b, (launch.r + launch.g + launch.b) / 2)
        << Describe(paused) << " under the pause screen";

    scene.Tap("PauseHome");
    scene.Run(10);
    ASSERT_EQ(scene.ActiveUI(), UIType::MainMenu);
    const Pixel home = Drawn(scene, SkyX, SkyY);
    EXPECT_EQ(home, launch) << Describe(home) << " on the menu after Home";

    scene.PlayFromMenu();
    scene.Run(10);
    const Pixel secondGame = Drawn(scene, SkyX, SkyY);
    EXPECT_EQ(secondGame, launch) << Describe(secondGame) << " in the second game";
}

// From a squat tablet to the tallest phone, the menu keeps clear of the two characters that stand
// on it, its parts keep clear of each other, and all of it is on the screen.
TEST(MenuLook, TheMenuLeavesBothCharactersInViewAtEveryAspectRatio)
{
    struct Case
    {
        const char* what;
        int width;
        int height;
    };
    const Case cases[] = {
        {"3:4", 1080, 1440}, {"9:16", 1080, 1920}, {"9:19.5", 1080, 2340}, {"9:21", 1080, 2520}};
    const char* const parts[] = {"Logo Card", "Title", "Play", "Menu Buttons"};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        platform::Screen::SetSize(c.width, c.height);
        {
            test::ScreenScene scene;
            ASSERT_EQ(scene.ActiveUI(), UIType::MainMenu);
            const platform::Rect characters[] = {CharacterRect(*scene.world->PlayerOne),
                                                 CharacterRect(*scene.world->PlayerTwo)};
            for (size_t i = 0; i < std::size(parts); ++i)
            {
                SCOPED_TRACE(parts[i]);
                EXPECT_TRUE(scene.Shown(parts[i]));
                const platform::Rect rect = platform::RectTransform::Of(scene.Object(parts[i])).ScreenRect();
                for (const platform::Rect& character : characters)
                    EXPECT_FALSE(Overlap(rect, character));
                for (size_t j = i + 1; j < std::size(parts); ++j)
                    EXPECT_FALSE(
                        Overlap(rect, platform::RectTransform::Of(scene.Object(parts[j])).ScreenRect()))
                        << parts[j];
            }
            for (const char* button : {"Options", "Shop", "Missions", "Credits"})
                EXPECT_TRUE(scene.Shown(button)) << button;
        }
        platform::Screen::SetSize(1080, 1920);
    }
}
