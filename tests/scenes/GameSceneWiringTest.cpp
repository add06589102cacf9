#include "GameSceneHarness.h"
#include "gameplay/GameController.h"
#include "platform/core/Camera.h"
#include "platform/device/Culture.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>
#include <locale>

using test::GameSceneHarness;
using PlayerType = game::PlayerController::PlayerType;

namespace
{
std::string TextOf(const GameSceneHarness& scene, const char* name)
{
    const platform::GameObject* object = scene.engine.Find(name);
    const platform::Text* text = object != nullptr ? object->GetComponent<platform::Text>() : nullptr;
    EXPECT_NE(text, nullptr) << name;
    return text != nullptr ? text->GetText() : std::string();
}
} // namespace

TEST(GameSceneWiring, TheEquippedItemsSpeedReachesBothCharacters)
{
    const std::pair<int32_t, float> cases[] = {{0, 2.0f}, {3, 2.2f}, {6, 2.0f}, {7, 2.3f}};
    for (const auto& [item, speed] : cases)
    {
        SCOPED_TRACE(testing::Message() << "equipped item " << item);
        GameSceneHarness scene;
        scene.Save().CurrentEquippedShopItem = item;
        scene.PlayFromMenu();
        ASSERT_TRUE(scene.world->GamePlaying());
        EXPECT_NEAR(scene.Player(PlayerType::PlayerOne).MovementSpeed(), speed, 1e-5f);
        EXPECT_NEAR(scene.Player(PlayerType::PlayerTwo).MovementSpeed(), speed, 1e-5f);
    }
}

TEST(GameSceneWiring, ClearingTheFieldRestartsBothCharacters)
{
    GameSceneHarness scene;
    scene.PlayFromMenu();
    ASSERT_TRUE(scene.world->GamePlaying());
    std::vector<platform::SpriteRenderer*> sprites;
    for (const PlayerType type : {PlayerType::PlayerOne, PlayerType::PlayerTwo})
    {
        // The renderer that a hit's flash fades.
        sprites.push_back(scene.Player(type).GetComponent<platform::SpriteRenderer>());
        ASSERT_NE(sprites.back(), nullptr);
        sprites.back()->SetAlpha(0.25f);
    }
    scene.world->ClearGame();
    for (const platform::SpriteRenderer* sprite : sprites)
        EXPECT_EQ(sprite->GetColor().a, 1.0f) << sprite->Object().Name();
}

TEST(GameSceneWiring, EachCharactersArtIsDrawnByTheRendererItsHurtFlashFades)
{
    GameSceneHarness scene;
    for (const PlayerType type : {PlayerType::PlayerOne, PlayerType::PlayerTwo})
    {
        const game::PlayerController& player = scene.Player(type);
        SCOPED_TRACE(player.Object().Name());
        const auto* own = player.GetComponent<platform::SpriteRenderer>();
        ASSERT_NE(own, nullptr);
        EXPECT_FALSE(own->SpriteFile().empty());
        // The sprite child walks with it but draws no second, unfaded copy.
        const platform::Transform* child = player.Object().Transform().Find("Sprite");
        ASSERT_NE(child, nullptr);
        const auto* childRenderer = child->Object().GetComponent<platform::SpriteRenderer>();
        EXPECT_TRUE(childRenderer == nullptr || childRenderer->SpriteFile().empty());
    }
}

TEST(GameSceneWiring, AHitJoltsTheCameraBrieflyAndItComesBackToItsPlace)
{
    GameSceneHarness scene;
    scene.PlayFromMenu();
    const platform::Camera* camera = platform::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const platform::Vector3 home = camera->Transform().Position();
    scene.world->TakeDamage(10.0f);
    bool moved = false;
    for (int frame = 0; frame < 10; ++frame)
    {
        scene.Run(1);
        moved = moved || camera->Transform().Position() != home;
    }
    EXPECT_TRUE(moved);
    scene.Run(30); // well past the shake's quarter of a second
    EXPECT_EQ(camera->Transform().Position(), home);
}

TEST(GameSceneWiring, TheHudShowsTheScoreAndCoinsAsTheGameControllerChangesThem)
{
    platform::Culture::SetLocale(std::locale::classic()); // "," every three digits
    {
        GameSceneHarness scene;
        EXPECT_EQ(TextOf(scene, "Score Text"), "0");
        EXPECT_EQ(TextOf(scene, "Coin Text"), "0");
        game::GameController* game = game::GameController::Instance();
        ASSERT_NE(game, nullptr);
        game->AddCoin(1234, 0.0f);
        EXPECT_EQ(TextOf(scene, "Coin Text"), "1,234");

        scene.PlayFromMenu();
        game->AddScore(7, 0.0f);
        EXPECT_EQ(TextOf(scene, "Score Text"), "7");
        scene.world->StartGame(); // a new game starts the score at 0 again
        EXPECT_EQ(TextOf(scene, "Score Text"), "0");
        EXPECT_EQ(TextOf(scene, "Coin Text"), "1,234");
    }
    platform::Culture::ResetLocale();
}

TEST(GameSceneWiring, AGameScreenThatIsGoneIsShownNoMoreTotals)
{
    GameSceneHarness scene;
    game::GameController* game = game::GameController::Instance();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->ScoreDisplay(), nullptr);
    platform::GameObject* hud = scene.engine.Find("UIGame");
    ASSERT_NE(hud, nullptr);
    platform::GameObject::Destroy(hud);
    scene.Run(1);
    EXPECT_EQ(game->ScoreDisplay(), nullptr);
    game->AddScore(1, 0.0f); // must not reach the destroyed screen
}
