#include "player/PlayerController.h"

#include "gameplay/DeathRay.h"
#include "gameplay/GameController.h"
#include "gameplay/Item.h"
#include "gameplay/Monster.h"
#include "gameplay/SpikeTrap.h"
#include "gameplay/WorldController.h"
#include "platform/core/Camera.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "player/JoystickController.h"
#include "services/Services.h"
#include "ui/UIController.h"

#include <optional>

namespace game
{

namespace
{
constexpr const char* DirectionParameter = "Direction";
// "Direction" values of the animators.
constexpr int FacingUp = 0;
constexpr int FacingRight = 1;
constexpr int FacingDown = 2;
constexpr int FacingLeft = 3;
// How far the joystick must lean before a character walks.
constexpr float WalkThreshold = 0.5f;
constexpr float TapDepth = 10.0f;

// The sprite's alpha during a flash with c seconds left of L: it blinks off and on in seven
// bands and ends visible.
float FlashAlpha(float c, float length)
{
    if (c > 0.99f * length)
        return 0.0f;
    if (c > 0.82f * length)
        return 1.0f;
    if (c > 0.66f * length)
        return 0.0f;
    if (c > 0.49f * length)
        return 1.0f;
    if (c > 0.33f * length)
        return 0.0f;
    if (c > 0.16f * length)
        return 1.0f;
    if (c > 0.0f)
        return 0.0f;
    return 1.0f;
}
} // namespace

void PlayerController::RestartPlayer()
{
    SetSpriteAlpha(1.0f);
    _flashActive = false;
    ClearBubbles();
}

void PlayerController::ClearBubbles()
{
    for (const platform::Ref<platform::GameObject>& bubble : _bubbles)
    {
        if (platform::GameObject* object = bubble.Get())
            object->SetActive(false);
    }
}

void PlayerController::SetBubbles(const Bubbles& bubbles)
{
    const auto refTo = [](platform::GameObject* object)
    { return object != nullptr ? object->SelfRef() : platform::Ref<platform::GameObject>(); };
    _bubbles = {refTo(bubbles.OwLeft),      refTo(bubbles.OwRight), refTo(bubbles.SpikeyLeft),
                refTo(bubbles.SpikeyRight), refTo(bubbles.YumLeft), refTo(bubbles.YumRight)};
}

void PlayerController::ShowFloatingText(FloatingText::FloatingTextType floatingTextType)
{
    if (WorldController* world = WorldController::Instance())
        world->SpawnFloatingText(floatingTextType, Transform().Position() + FloatingTextOffset);
}

bool PlayerController::OnCamera() const
{
    const platform::Camera* camera = platform::Camera::Main();
    if (camera == nullptr || _circleCollider2D == nullptr)
        return false;
    const platform::Rect view = camera->WorldRect();
    const platform::Rect bounds = _circleCollider2D->Bounds();
    return bounds.x <= view.XMax() && bounds.XMax() >= view.x && bounds.y <= view.YMax() &&
           bounds.YMax() >= view.y;
}

platform::Vector3 PlayerController::FirstTapPosition() const
{
    const platform::Camera* camera = platform::Camera::Main();
    if (camera == nullptr)
        return {};
    const platform::Vector2 tap = platform::Input::TouchCount() > 0 ? platform::Input::GetTouch(0).position
                                                                    : platform::Input::MousePosition().XY();
    return camera->ScreenToWorldPoint({tap.x, tap.y, TapDepth});
}

platform::GameObject* PlayerController::Bubble(PlayerChatType chat) const
{
    const auto index = static_cast<size_t>(chat);
    return index < _bubbles.size() ? _bubbles[index].Get() : nullptr;
}

void PlayerController::Awake()
{
    _spriteRenderer = GetComponent<platform::SpriteRenderer>();
    _rigidbody2D = GetComponent<platform::Rigidbody2D>();
    _circleCollider2D = GetComponent<platform::CircleCollider2D>();
    _animator = GetComponent<platform::Animator>();
    if (_spriteObject != nullptr)
        _spriteObjectAnimator = _spriteObject->GetComponent<platform::Animator>();
    _lastPosition = Transform().Position();
}

void PlayerController::Update()
{
    const UIController* ui = UIController::Instance();
    if (ui == nullptr)
        return;
    if (ui->ActiveUI() == UIController::UIType::MainMenu)
    {
        // The characters face the player while the menu is up.
        SetAnimators(FacingDown, VerticalWalkSpeed);
        RestartPlayer();
        if (platform::GameObject* bubble = _currentBubble.Get())
            bubble->SetActive(false);
        _currentBubble = {};
        return;
    }
    const WorldController* world = WorldController::Instance();
    if (ui->ActiveUI() != UIController::UIType::Game || world == nullptr || !world->GamePlaying())
        return;

    // Game time: bubbles, the flash and walking all stand still while paused.
    const float deltaSeconds = platform::Time::DeltaTime();
    UpdateBubble(deltaSeconds);
    UpdateFlash(deltaSeconds);
    if (platform::Input::GetAxis("Vertical") == 0.0f && platform::Input::GetAxis("Horizontal") == 0.0f)
        SetAnimatorSpeeds(0.0f);
    Move(deltaSeconds);

    const platform::Vector3 position = Transform().Position();
    if (position == _lastPosition)
        SetAnimatorSpeeds(0.0f);
    _lastPosition = position;
}

void PlayerController::OnTriggerEnter2D(platform::Collider2D& other)
{
    WorldController* world = WorldController::Instance();
    platform::GameObject& otherObject = other.Object();

    if (auto* trap = otherObject.GetComponent<SpikeTrap>();
        trap != nullptr && trap->CurrentToggle() == SpikeTrap::ToggleType::On && IsPlayerOne())
    {
        if (world != nullptr)
            world->TakeDamage(world->SpikeDamage());
        StartFlash();
        if (world != nullptr)
            world->PoolSomeSpike(&otherObject);
        ShowRandomBubble(PlayerChatType::SpikeyLeft, PlayerChatType::SpikeyRight);
    }

    if (auto* item = otherObject.GetComponent<Item>(); item != nullptr && IsPlayerOne())
    {
        if (item->CurrentItem() == Item::ItemType::GreenPoint)
            return;
        item->Destroy();
        GameController* gameController = GameController::Instance();
        if (item->CurrentItem() == Item::ItemType::YellowPoint)
        {
            ShowFloatingText(FloatingText::FloatingTextType::Coin);
            if (gameController != nullptr)
                gameController->AddCoin(1, 0.1f);
        }
        else if (item->CurrentItem() == Item::ItemType::BluePoint)
        {
            ShowFloatingText(FloatingText::FloatingTextType::Score);
            if (gameController != nullptr)
                gameController->AddScore(1, 0.1f);
        }
        Services::Audio().PlaySoundEffect(SoundEffectType::GemCollect);
    }

    // A monster or a ray hurts PlayerOne and is absorbed by PlayerTwo; either way it is gone.
    if (auto* monster = otherObject.GetComponent<Monster>())
    {
        if (IsPlayerOne() && world != nullptr)
            world->TakeDamage(monster->MonsterAttackDamage());
        if (!IsPlayerOne())
            Services::Audio().PlaySoundEffect(SoundEffectType::Absorb);
        StartFlashIfHurt();
        monster->Destroy();
        ShowHazardBubble();
    }

    if (auto* ray = otherObject.GetComponent<DeathRay>())
    {
        if (IsPlayerOne() && world != nullptr)
            world->TakeDeathRayDamage();
        if (!IsPlayerOne())
            Services::Audio().PlaySoundEffect(SoundEffectType::Absorb);
        StartFlashIfHurt();
        ray->Destroy();
        ShowHazardBubble();
    }

    if (world == nullptr)
        return;
    if (other.CompareTag("DisableUp"))
        world->UpDisabled = true;
    else if (other.CompareTag("DisableDown"))
        world->DownDisabled = true;
    if (other.CompareTag("DisableLeft"))
        world->LeftDisabled = true;
    else if (other.CompareTag("DisableRight"))
        world->RightDisabled = true;
}

void PlayerController::OnTriggerStay2D(platform::Collider2D& other)
{
    const Item* item = other.Object().GetComponent<Item>();
    WorldController* world = WorldController::Instance();
    if (item == nullptr || item->CurrentItem() != Item::ItemType::GreenPoint || world == nullptr)
        return;
    if (world->CurrentHealth() <= world->MaxHealthRegeneration())
        world->Heal();
    else
        world->SetAlertText(FullHealthAlert);
}

void PlayerController::OnTriggerExit2D(platform::Collider2D& other)
{
    // The green point is used up when the character steps off it.
    if (Item* item = other.Object().GetComponent<Item>();
        item != nullptr && item->CurrentItem() == Item::ItemType::GreenPoint)
        item->Destroy();
}

void PlayerController::UpdateBubble(float deltaSeconds)
{
    platform::GameObject* bubble = _currentBubble.Get();
    if (bubble == nullptr)
        return;
    _bubbleTimer -= deltaSeconds;
    if (_bubbleTimer <= 0.0f)
    {
        bubble->SetActive(false);
        _currentBubble = {};
    }
}

void PlayerController::UpdateFlash(float deltaSeconds)
{
    if (!_flashActive)
        return;
    SetSpriteAlpha(FlashAlpha(_flashCounter, _flashLength));
    if (_flashCounter <= 0.0f)
        _flashActive = false;
    _flashCounter -= deltaSeconds;
}

void PlayerController::Move(float deltaSeconds)
{
    const JoystickController* joystick = JoystickController::Instance();
    WorldController* world = WorldController::Instance();
    if (joystick == nullptr || !joystick->HasInput(0))
        return;
    world->SetAlertText("");

    struct Walk
    {
        bool& clears;
        bool& stops;
        platform::Vector3 step;
        int direction;
        float speed;
    };
    const float x = joystick->GetXAxis(0);
    const float y = joystick->GetYAxis(0);
    const float distance = _movementSpeed * deltaSeconds;
    // Vertical first: a diagonal push walks up or down.
    const auto walk = [&]() -> std::optional<Walk>
    {
        if (y >= WalkThreshold)
            return Walk{
                world->DownDisabled, world->UpDisabled, {0.0f, distance, 0.0f}, FacingUp, VerticalWalkSpeed};
        if (y <= -WalkThreshold)
            return Walk{world->UpDisabled,
                        world->DownDisabled,
                        {0.0f, -distance, 0.0f},
                        FacingDown,
                        VerticalWalkSpeed};
        if (x >= WalkThreshold)
            return Walk{world->LeftDisabled,
                        world->RightDisabled,
                        {distance, 0.0f, 0.0f},
                        FacingRight,
                        SidewaysWalkSpeed};
        if (x <= -WalkThreshold)
            return Walk{world->RightDisabled,
                        world->LeftDisabled,
                        {-distance, 0.0f, 0.0f},
                        FacingLeft,
                        SidewaysWalkSpeed};
        return std::nullopt;
    }();
    if (!walk)
        return;

    // Moving away from a boundary lifts its block.
    if (walk->clears)
    {
        world->SetAlertText("");
        walk->clears = false;
    }
    if (walk->stops)
    {
        world->SetAlertText(BlockedAlert);
        return;
    }
    Transform().SetPosition(Transform().Position() + walk->step);
    SetAnimators(walk->direction, walk->speed);
}

void PlayerController::StartFlash()
{
    _flashActive = true;
    _flashCounter = _flashLength;
}

void PlayerController::ShowBubble(platform::GameObject* bubble)
{
    if (platform::GameObject* shown = _currentBubble.Get())
        shown->SetActive(false);
    _currentBubble = bubble != nullptr ? bubble->SelfRef() : platform::Ref<platform::GameObject>();
    if (bubble != nullptr)
        bubble->SetActive(true);
    _bubbleTimer = _bubbleLife;
}

void PlayerController::StartFlashIfHurt()
{
    if (IsPlayerOne())
        StartFlash();
}

void PlayerController::ShowHazardBubble()
{
    if (IsPlayerOne())
        ShowRandomBubble(PlayerChatType::OwLeft, PlayerChatType::OwRight);
    else
        ShowRandomBubble(PlayerChatType::YumLeft, PlayerChatType::YumRight);
}

void PlayerController::ShowRandomBubble(PlayerChatType left, PlayerChatType right)
{
    ShowBubble(Bubble(platform::Random::Shared().Range(0.0f, 1.0f) <= 0.5f ? right : left));
}

void PlayerController::SetSpriteAlpha(float alpha)
{
    if (_spriteRenderer != nullptr)
        _spriteRenderer->SetAlpha(alpha);
}

void PlayerController::SetAnimators(int direction, float speed)
{
    for (platform::Animator* animator : {_animator, _spriteObjectAnimator})
    {
        if (animator == nullptr)
            continue;
        animator->SetInteger(DirectionParameter, direction);
        animator->SetSpeed(speed);
    }
}

void PlayerController::SetAnimatorSpeeds(float speed)
{
    for (platform::Animator* animator : {_animator, _spriteObjectAnimator})
    {
        if (animator != nullptr)
            animator->SetSpeed(speed);
    }
}

} // namespace game
