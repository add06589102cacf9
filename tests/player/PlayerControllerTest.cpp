#include "CharacterScene.h"
#include "gameplay/DeathRay.h"
#include "gameplay/Item.h"
#include "gameplay/Monster.h"
#include "platform/core/Journal.h"

#include <gtest/gtest.h>

using game::PlayerController;
using platform::Vector2;
using platform::Vector3;
using PlayerType = PlayerController::PlayerType;

namespace
{

constexpr float Step = test::CharacterScene::Speed * test::CharacterScene::Frame; // one frame of walking

void ExpectMoved(const PlayerController& player, Vector3 from, Vector3 by)
{
    const Vector3 at = player.Transform().Position();
    EXPECT_NEAR(at.x - from.x, by.x, 1e-4f) << player.Object().Name();
    EXPECT_NEAR(at.y - from.y, by.y, 1e-4f) << player.Object().Name();
}

const char* Name(PlayerType type)
{
    return type == PlayerType::PlayerOne ? "PlayerOne" : "PlayerTwo";
}

} // namespace

TEST(PlayerController, JoystickMovesBothCharactersOneWayVerticalFirst)
{
    struct Case
    {
        Vector2 touch; // pixels from the joystick's base; its knob radius is 60 pixels
        Vector3 perFrame;
        int direction;
        float animatorSpeed;
    };
    const Case cases[] = {
        {{18.0f, 18.0f}, {0.0f, 0.0f}, -1, 0.0f},    // (0.3, 0.3): too little
        {{36.0f, 36.0f}, {0.0f, Step}, 0, 0.35f},    // (0.6, 0.6): up, not sideways
        {{-36.0f, -36.0f}, {0.0f, -Step}, 2, 0.35f}, // down before left
        {{30.0f, 0.0f}, {Step, 0.0f}, 1, 0.5f},      // exactly 0.5 walks
        {{-60.0f, 29.0f}, {-Step, 0.0f}, 3, 0.5f},   // y below 0.5: left
        {{0.0f, 29.4f}, {0.0f, 0.0f}, -1, 0.0f},     // 0.49 up: nothing
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "touch (" << c.touch.x << ", " << c.touch.y << ")");
        test::CharacterScene scene;
        const Vector3 oneFrom = scene.playerOne->Transform().Position();
        const Vector3 twoFrom = scene.playerTwo->Transform().Position();
        scene.ui.Press(c.touch);
        for (int i = 0; i < 4; ++i)
            scene.ui.Slide(c.touch);
        for (const PlayerController* player : {scene.playerOne, scene.playerTwo})
        {
            ExpectMoved(*player, player == scene.playerOne ? oneFrom : twoFrom, c.perFrame * 5.0f);
            for (const platform::Animator* animator : {&test::CharacterScene::BodyAnimator(*player),
                                                       &test::CharacterScene::SpriteAnimator(*player)})
            {
                EXPECT_FLOAT_EQ(animator->Speed(), c.animatorSpeed) << player->Object().Name();
                if (c.direction >= 0)
                {
                    EXPECT_EQ(animator->GetInteger("Direction"), c.direction) << player->Object().Name();
                }
            }
        }

        // Letting go stops the walk and the animation.
        scene.ui.Lift();
        const Vector3 stopped = scene.playerOne->Transform().Position();
        scene.Run(3);
        ExpectMoved(*scene.playerOne, stopped, {});
        EXPECT_FLOAT_EQ(test::CharacterScene::BodyAnimator(*scene.playerOne).Speed(), 0.0f);
    }
}

TEST(PlayerController, NothingMovesUnlessAGameIsPlayingOnTheGameScreen)
{
    test::CharacterScene scene;
    const Vector3 from = scene.playerOne->Transform().Position();
    scene.ui.ui->PushUI(game::UIController::UIType::Pause);
    scene.joystick->SetEnableJoystickOnTheseMenus(
        {game::UIController::UIType::Game, game::UIController::UIType::Pause});
    scene.ui.Press({0.0f, 60.0f});
    scene.ui.Slide({0.0f, 60.0f});
    ASSERT_TRUE(scene.joystick->HasInput());
    ExpectMoved(*scene.playerOne, from, {});
    scene.ui.ui->PopUI();
    scene.ui.Slide({0.0f, 60.0f});
    ExpectMoved(*scene.playerOne, from, {0.0f, Step, 0.0f});
}

TEST(PlayerController, BlockStopsThatDirectionUntilTheOppositeWayClearsIt)
{
    struct Case
    {
        const char* name;
        bool game::WorldController::*block;
        Vector2 push;
        Vector2 away;
        Vector3 awayStep;
    };
    const Case cases[] = {
        {"up", &game::WorldController::UpDisabled, {0.0f, 60.0f}, {0.0f, -60.0f}, {0.0f, -Step, 0.0f}},
        {"down", &game::WorldController::DownDisabled, {0.0f, -60.0f}, {0.0f, 60.0f}, {0.0f, Step, 0.0f}},
        {"left", &game::WorldController::LeftDisabled, {-60.0f, 0.0f}, {60.0f, 0.0f}, {Step, 0.0f, 0.0f}},
        {"right", &game::WorldController::RightDisabled, {60.0f, 0.0f}, {-60.0f, 0.0f}, {-Step, 0.0f, 0.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        test::CharacterScene scene;
        scene.world->*c.block = true;
        const Vector3 from = scene.playerTwo->Transform().Position();
        scene.ui.Press(c.push);
        scene.ui.Slide(c.push);
        EXPECT_EQ(scene.alert->GetText(), PlayerController::BlockedAlert);
        ExpectMoved(*scene.playerTwo, from, {});
        EXPECT_TRUE(scene.world->*c.block);

        scene.ui.Slide(c.away);
        EXPECT_FALSE(scene.world->*c.block);
        EXPECT_EQ(scene.alert->GetText(), "");
        ExpectMoved(*scene.playerTwo, from, c.awayStep);

        // Cleared: the first way is open again.
        const Vector3 back = scene.playerTwo->Transform().Position();
        scene.ui.Slide(c.push);
        ExpectMoved(*scene.playerTwo, back, -c.awayStep);
    }
}

TEST(PlayerController, BoundaryZonesSetTheirBlockForEitherCharacter)
{
    struct Case
    {
        const char* tag;
        bool game::WorldController::*block;
    };
    const Case cases[] = {
        {"DisableUp", &game::WorldController::UpDisabled},
        {"DisableDown", &game::WorldController::DownDisabled},
        {"DisableLeft", &game::WorldController::LeftDisabled},
        {"DisableRight", &game::WorldController::RightDisabled},
    };
    for (const PlayerType type : {PlayerType::PlayerOne, PlayerType::PlayerTwo})
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << Name(type) << " in " << c.tag);
            test::CharacterScene scene;
            platform::GameObject& zone = scene.AddTrigger(c.tag, scene.Player(type).Transform().Position() +
                                                                     Vector3(0.3f, 0.0f, 0.0f));
            zone.SetTag(c.tag);
            zone.SetActive(true);
            scene.Run(2);
            int blocks = 0;
            for (const Case& other : cases)
                blocks += scene.world->*other.block ? 1 : 0;
            EXPECT_TRUE(scene.world->*c.block);
            EXPECT_EQ(blocks, 1);
        }
    }
}

TEST(PlayerController, RaisedSpikeTrapHurtsOnlyPlayerOneAndGoesBackToItsPool)
{
    for (const PlayerType type : {PlayerType::PlayerOne, PlayerType::PlayerTwo})
    {
        SCOPED_TRACE(Name(type));
        test::CharacterScene scene;
        PlayerController& player = scene.Player(type);
        const float health = scene.world->CurrentHealth();
        game::SpikeTrap& trap = scene.PlaceSpikeTrap(player.Transform().Position());
        ASSERT_EQ(trap.CurrentToggle(), game::SpikeTrap::ToggleType::On);
        scene.Run(2);
        if (type == PlayerType::PlayerOne)
        {
            EXPECT_FLOAT_EQ(scene.world->CurrentHealth(), health - scene.world->SpikeDamage());
            EXPECT_FALSE(trap.Object().ActiveSelf());
            EXPECT_EQ(trap.Transform().Parent(),
                      scene.poolController->Pool(game::PoolType::Spike)->ContainerTransform);
            EXPECT_TRUE(player.FlashActive());
            const std::string shown = test::CharacterScene::ShownBubbles(player);
            EXPECT_TRUE(shown == "SpikeyLeft" || shown == "SpikeyRight") << shown;
        }
        else
        {
            EXPECT_FLOAT_EQ(scene.world->CurrentHealth(), health);
            EXPECT_TRUE(trap.Object().ActiveSelf());
            EXPECT_FALSE(player.FlashActive());
            EXPECT_EQ(test::CharacterScene::ShownBubbles(player), "");
        }
    }
}

TEST(PlayerController, MonstersAndDeathRaysHurtPlayerOneAndArePlayerTwosFood)
{
    enum class Threat
    {
        Monster,
        DeathRay
    };
    for (const Threat threat : {Threat::Monster, Threat::DeathRay})
    {
        for (const PlayerType type : {PlayerType::PlayerOne, PlayerType::PlayerTwo})
        {
            SCOPED_TRACE(testing::Message()
                         << Name(type)
                         << (threat == Threat::Monster ? " and a monster" : " and a death ray"));
            test::CharacterScene scene;
            PlayerController& player = scene.Player(type);
            const float health = scene.world->CurrentHealth();
            platform::GameObject& object = scene.AddTrigger("Threat", player.Transform().Position());
            game::Monster* monster = nullptr;
            float damage = 10.0f; // a monster's attack and a death ray's hit at the start of a game
            if (threat == Threat::Monster)
            {
                monster = &object.AddComponent<game::Monster>();
                object.SetActive(true);
                monster->Setup(game::Monster::MonsterType::Easy, player.Transform().Position());
                damage = monster->MonsterAttackDamage();
                ASSERT_FLOAT_EQ(damage, 10.0f);
            }
            else
            {
                object.AddComponent<game::DeathRay>();
                object.SetActive(true);
            }
            platform::Journal::Clear();
            scene.Run(2);
            // PlayerOne's hit sounds through the world's damage, PlayerTwo's meal as an absorb.
            const bool hurt = type == PlayerType::PlayerOne;
            EXPECT_EQ(platform::Journal::Count("sound Hit"), hurt ? 1u : 0u);
            EXPECT_EQ(platform::Journal::Count("sound Absorb"), hurt ? 0u : 1u);

            // Either way the threat is gone from the field.
            if (monster != nullptr)
                EXPECT_TRUE(monster->Dying());
            else
                EXPECT_LT(
                    Vector3::Distance(object.Transform().Position(), game::WorldController::ParkingPosition),
                    0.1f); // parked, where it drifts on
            const std::string shown = test::CharacterScene::ShownBubbles(player);
            if (type == PlayerType::PlayerOne)
            {
                EXPECT_FLOAT_EQ(scene.world->CurrentHealth(), health - damage);
                EXPECT_TRUE(player.FlashActive());
                EXPECT_TRUE(shown == "OwLeft" || shown == "OwRight") << shown;
            }
            else
            {
                EXPECT_FLOAT_EQ(scene.world->CurrentHealth(), health);
                EXPECT_FALSE(player.FlashActive());
                EXPECT_TRUE(shown == "YumLeft" || shown == "YumRight") << shown;
            }
        }
    }
}

TEST(PlayerController, BubbleStaysForItsLifeAndANewOneReplacesIt)
{
    test::CharacterScene scene;
    PlayerController& player = *scene.playerTwo;
    const auto feed = [&]
    {
        platform::GameObject& ray = scene.AddTrigger("Ray", player.Transform().Position());
        ray.AddComponent<game::DeathRay>();
        ray.SetActive(true);
        scene.Run(1);
    };
    feed();
    ASSERT_NE(player.CurrentBubble(), nullptr);
    scene.Run(47); // 0.96 s after the bubble appeared
    EXPECT_NE(test::CharacterScene::ShownBubbles(player), "");
    feed(); // a new bubble starts a new second
    scene.Run(47);
    const std::string shown = test::CharacterScene::ShownBubbles(player);
    EXPECT_TRUE(shown == "YumLeft" || shown == "YumRight") << shown; // one at a time
    scene.Run(3);
    EXPECT_EQ(test::CharacterScene::ShownBubbles(player), "");
    EXPECT_EQ(player.CurrentBubble(), nullptr);
}

TEST(PlayerController, HurtFlashBlinksAndEndsVisibleAndAHitRestartsIt)
{
    test::CharacterScene scene;
    PlayerController& player = *scene.playerOne;
    const auto hit = [&]
    {
        platform::GameObject& ray = scene.AddTrigger("Ray", player.Transform().Position());
        ray.AddComponent<game::DeathRay>();
        ray.SetActive(true);
        scene.engine.Step(test::CharacterScene::Frame); // the contact, and the flash's first frame
    };
    hit();
    // Frame k of the flash sees (0.6 - 0.02 (k - 1)) s left.
    struct Sample
    {
        int frame;
        float alpha;
    };
    const Sample samples[] = {{1, 0.0f},  {2, 1.0f},  {7, 0.0f},  {12, 1.0f},
                              {17, 0.0f}, {22, 1.0f}, {27, 0.0f}, {33, 1.0f}};
    int frame = 1;
    for (const Sample& s : samples)
    {
        scene.Run(s.frame - frame);
        frame = s.frame;
        EXPECT_FLOAT_EQ(test::CharacterScene::Alpha(player), s.alpha) << "frame " << s.frame;
    }
    EXPECT_FALSE(player.FlashActive());
    // The colour channels are kept throughout.
    EXPECT_FLOAT_EQ(player.GetComponent<platform::SpriteRenderer>()->GetColor().b, 0.6f);

    hit();
    scene.Run(14);
    EXPECT_NEAR(player.FlashCounter(), 0.3f, 1e-4f);
    hit();
    EXPECT_TRUE(player.FlashActive());
    EXPECT_NEAR(player.FlashCounter(), 0.58f, 1e-4f); // restarted from 0.6, one frame ago
}

TEST(PlayerController, PlayerOneCollectsPointsAndCoinsPlayerTwoPassesThrough)
{
    struct Case
    {
        game::Item::ItemType item;
        PlayerType type;
        int score;
        int coins;
        bool collected;
    };
    const Case cases[] = {
        {game::Item::ItemType::BluePoint, PlayerType::PlayerOne, 1, 0, true},
        {game::Item::ItemType::YellowPoint, PlayerType::PlayerOne, 0, 1, true},
        {game::Item::ItemType::BluePoint, PlayerType::PlayerTwo, 0, 0, false},
        {game::Item::ItemType::YellowPoint, PlayerType::PlayerTwo, 0, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << Name(c.type) << ", item " << static_cast<int>(c.item));
        test::CharacterScene scene;
        PlayerController& player = scene.Player(c.type);
        const int coins = scene.Save().Coin;
        const Vector3 at = player.Transform().Position();
        platform::GameObject& object = scene.AddTrigger("Item", at);
        object.AddComponent<game::Item>().SetItemType(c.item);
        object.SetActive(true);
        scene.world->ItemObjectList.push_back(&object);
        platform::Journal::Clear();
        scene.Run(2);
        EXPECT_EQ(platform::Journal::Count("sound GemCollect"), c.collected ? 1u : 0u);
        EXPECT_EQ(scene.Save().Score, c.score);
        EXPECT_EQ(scene.Save().Coin - coins, c.coins);
        EXPECT_EQ(object.Transform().Position() == at, !c.collected);
        EXPECT_EQ(scene.world->ItemObjectList.empty(), c.collected);
        ASSERT_EQ(scene.floatingTexts->ChildCount(), c.collected ? 1 : 0);
        if (c.collected)
        {
            const platform::GameObject& text = scene.floatingTexts->Child(0)->Object();
            const std::string pool =
                c.score > 0 ? "FloatingTextScore" : "FloatingTextCoin"; // pools name their copies
            EXPECT_NE(text.Name().find(pool), std::string::npos) << text.Name();
            EXPECT_TRUE(text.ActiveSelf());
            EXPECT_EQ(text.Transform().Position(), at + PlayerController::FloatingTextOffset);
        }
    }
}

TEST(PlayerController, GreenPointHealsUpToTheLimitAndIsUsedUpOnLeaving)
{
    struct Case
    {
        float damage; // from 100
        float healthAfter;
        const char* alert;
    };
    const Case cases[] = {{61.0f, 40.0f, ""}, {59.0f, 41.0f, PlayerController::FullHealthAlert}};
    for (const PlayerType type : {PlayerType::PlayerOne, PlayerType::PlayerTwo})
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << Name(type) << " at health " << 100.0f - c.damage);
            test::CharacterScene scene;
            scene.world->TakeDamage(c.damage);
            PlayerController& player = scene.Player(type);
            const Vector3 at = player.Transform().Position();
            platform::GameObject& object = scene.AddTrigger("GreenPoint", at);
            object.AddComponent<game::Item>().SetItemType(game::Item::ItemType::GreenPoint);
            object.SetActive(true);
            scene.Run(10);
            EXPECT_FLOAT_EQ(scene.world->CurrentHealth(), c.healthAfter);
            EXPECT_EQ(scene.alert->GetText(), c.alert);
            EXPECT_EQ(object.Transform().Position(), at); // still there while stood on

            player.Transform().SetPosition(at + Vector3(0.0f, 2.0f, 0.0f));
            scene.Run(2);
            EXPECT_EQ(object.Transform().Position(), game::WorldController::ParkingPosition);
        }
    }
}

TEST(PlayerController, MainMenuTurnsThemToThePlayerAndRestartsThem)
{
    test::CharacterScene scene;
    PlayerController& player = *scene.playerOne;
    platform::GameObject& ray = scene.AddTrigger("Ray", player.Transform().Position());
    ray.AddComponent<game::DeathRay>();
    ray.SetActive(true);
    scene.Run(2);
    ASSERT_TRUE(player.FlashActive());
    ASSERT_NE(player.CurrentBubble(), nullptr);
    ASSERT_FLOAT_EQ(test::CharacterScene::Alpha(player), 1.0f); // frame 2 of the flash is a visible one
    scene.Run(5);                                               // frame 7: a hidden one
    ASSERT_FLOAT_EQ(test::CharacterScene::Alpha(player), 0.0f);

    scene.ui.ui->PushUI(game::UIController::UIType::MainMenu);
    scene.Run(1);
    EXPECT_FALSE(player.FlashActive());
    EXPECT_FLOAT_EQ(test::CharacterScene::Alpha(player), 1.0f);
    EXPECT_EQ(player.CurrentBubble(), nullptr);
    EXPECT_EQ(test::CharacterScene::ShownBubbles(player), "");
    for (const platform::Animator* animator :
         {&test::CharacterScene::BodyAnimator(player), &test::CharacterScene::SpriteAnimator(player)})
    {
        EXPECT_EQ(animator->GetInteger("Direction"), 2);
        EXPECT_FLOAT_EQ(animator->Speed(), 0.35f);
    }
}

TEST(PlayerController, SwitchButtonSwapsPlacesOnceWhileHeldAndRolesStay)
{
    test::CharacterScene scene;
    const Vector3 one = scene.playerOne->Transform().Position();
    const Vector3 two = scene.playerTwo->Transform().Position();
    const Vector2 onButton =
        test::CharacterScene::SwitchPixel - test::JoystickScene::Home + Vector2(90.0f, -90.0f);

    platform::Journal::Clear();
    scene.ui.Press(onButton);
    EXPECT_EQ(scene.playerOne->Transform().Position(), two);
    EXPECT_EQ(scene.playerTwo->Transform().Position(), one);
    for (int i = 0; i < 5; ++i)
        scene.ui.Slide(onButton + Vector2(0.0f, static_cast<float>(i))); // held, moving on the button
    EXPECT_EQ(scene.playerOne->Transform().Position(), two);
    EXPECT_EQ(platform::Journal::Count("sound Whoosh"), 1u); // one swap, one whoosh
    scene.ui.Lift();
    EXPECT_EQ(scene.playerOne->Transform().Position(), two);

    // Each keeps its role in its new place: PlayerOne still collects, PlayerTwo still absorbs.
    EXPECT_EQ(scene.playerOne->CurrentPlayerType(), PlayerType::PlayerOne);
    platform::GameObject& point = scene.AddTrigger("Item", two);
    point.AddComponent<game::Item>().SetItemType(game::Item::ItemType::BluePoint);
    point.SetActive(true);
    scene.Run(2);
    EXPECT_EQ(scene.Save().Score, 1);

    // A tap beside the button swaps nothing; the next tap on it swaps back.
    scene.ui.Press(test::CharacterScene::SwitchPixel - test::JoystickScene::Home + Vector2(0.0f, -101.0f));
    scene.ui.Lift();
    EXPECT_EQ(scene.playerOne->Transform().Position(), two);
    scene.ui.Press(onButton);
    scene.ui.Lift();
    EXPECT_EQ(scene.playerOne->Transform().Position(), one);
}

TEST(PlayerController, ABubbleRemovedFromTheSceneIsForgottenNotFollowed)
{
    test::CharacterScene scene;
    PlayerController& player = *scene.playerTwo;
    platform::GameObject& ray = scene.AddTrigger("Ray", player.Transform().Position());
    ray.AddComponent<game::DeathRay>();
    ray.SetActive(true);
    scene.Run(1);
    platform::GameObject* shown = player.CurrentBubble();
    ASSERT_NE(shown, nullptr);
    const auto chat = shown == player.Bubble(PlayerController::PlayerChatType::YumLeft)
                          ? PlayerController::PlayerChatType::YumLeft
                          : PlayerController::PlayerChatType::YumRight;

    platform::GameObject::Destroy(shown);
    scene.Run(1);
    EXPECT_EQ(player.CurrentBubble(), nullptr);
    EXPECT_EQ(player.Bubble(chat), nullptr);
    scene.Run(60); // past the bubble's life: nothing left to hide
    player.RestartPlayer();
    EXPECT_EQ(test::CharacterScene::ShownBubbles(player), "");
}
