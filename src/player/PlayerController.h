#pragma once

#include "gameplay/FloatingText.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <array>

namespace platform
{
class Animator;
class CircleCollider2D;
class Collider2D;
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
} // namespace platform

namespace game
{

// One of the two characters the player steers together with joystick 0. PlayerOne collects
// points and coins and is the only one that is hurt; PlayerTwo is immune and absorbs monsters
// and death rays. Both are stopped by the boundary zones until they move the other way, and
// both heal on a green point. Placed, swapped and restarted by the world controller.
class PlayerController final : public platform::Component
{
public:
    enum class PlayerType
    {
        PlayerOne = 0,
        PlayerTwo = 1,
    };

    // The six speech bubbles.
    enum class PlayerChatType
    {
        OwLeft = 0,
        OwRight = 1,
        SpikeyLeft = 2,
        SpikeyRight = 3,
        YumLeft = 4,
        YumRight = 5,
    };

    // The bubble objects of a character, normally hidden; any may be missing.
    struct Bubbles
    {
        platform::GameObject* OwLeft = nullptr;
        platform::GameObject* OwRight = nullptr;
        platform::GameObject* SpikeyLeft = nullptr;
        platform::GameObject* SpikeyRight = nullptr;
        platform::GameObject* YumLeft = nullptr;
        platform::GameObject* YumRight = nullptr;
    };

    static constexpr const char* BlockedAlert = "There are trees blocking your way.";
    static constexpr const char* FullHealthAlert = "You cannot be healed any further.";
    // Where a floating text appears, from the character's position.
    static constexpr platform::Vector3 FloatingTextOffset{0.47f, 0.5f, 0.0f};
    // Animator playback speeds while walking vertically and sideways.
    static constexpr float VerticalWalkSpeed = 0.35f;
    static constexpr float SidewaysWalkSpeed = 0.5f;

    // Flash off, sprite fully visible, bubbles hidden.
    void RestartPlayer();
    // Units per second.
    void SetSpeed(float speed) { _movementSpeed = speed; }
    float MovementSpeed() const { return _movementSpeed; }
    void ClearBubbles();
    // A score or coin text rising from just above the character.
    void ShowFloatingText(FloatingText::FloatingTextType floatingTextType);
    void ChangeDirection() { _directionRight = !_directionRight; }
    bool DirectionRight() const { return _directionRight; }
    // True while the circle collider's bounds meet the main camera's view.
    bool OnCamera() const;
    // The world point under the first touch (the mouse without one), 10 units from the camera.
    platform::Vector3 FirstTapPosition() const;
    void PlayerChat() {}

    // Settings: made on the scene object before it is activated.
    PlayerType CurrentPlayerType() const { return _currentPlayerType; }
    void SetCurrentPlayerType(PlayerType type) { _currentPlayerType = type; }
    void SetSpriteObject(platform::GameObject* spriteObject) { _spriteObject = spriteObject; }
    void SetBubbles(const Bubbles& bubbles);
    platform::GameObject* Bubble(PlayerChatType chat) const;
    float FlashLength() const { return _flashLength; }
    void SetFlashLength(float seconds) { _flashLength = seconds; }
    float BubbleLife() const { return _bubbleLife; }
    void SetBubbleLife(float seconds) { _bubbleLife = seconds; }

    bool FlashActive() const { return _flashActive; }
    float FlashCounter() const { return _flashCounter; }
    platform::GameObject* CurrentBubble() const { return _currentBubble.Get(); }
    float BubbleTimer() const { return _bubbleTimer; }

protected:
    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;
    void OnTriggerStay2D(platform::Collider2D& other) override;
    void OnTriggerExit2D(platform::Collider2D& other) override;

private:
    void UpdateBubble(float deltaSeconds);
    void UpdateFlash(float deltaSeconds);
    void Move(float deltaSeconds);
    void StartFlash();
    // Only PlayerOne is hurt: it flashes, PlayerTwo does not.
    void StartFlashIfHurt();
    // A pain bubble for PlayerOne, a pleasure bubble for PlayerTwo, left or right at random.
    void ShowHazardBubble();
    void ShowBubble(platform::GameObject* bubble);
    // The right bubble when a uniform draw from [0, 1] is at most 0.5, else the left one.
    void ShowRandomBubble(PlayerChatType left, PlayerChatType right);
    void SetSpriteAlpha(float alpha);
    void SetAnimators(int direction, float speed);
    void SetAnimatorSpeeds(float speed);
    bool IsPlayerOne() const { return _currentPlayerType == PlayerType::PlayerOne; }

    PlayerType _currentPlayerType = PlayerType::PlayerOne;
    platform::SpriteRenderer* _spriteRenderer = nullptr;
    platform::Rigidbody2D* _rigidbody2D = nullptr;
    platform::CircleCollider2D* _circleCollider2D = nullptr;
    platform::Animator* _animator = nullptr;
    platform::GameObject* _spriteObject = nullptr;
    platform::Animator* _spriteObjectAnimator = nullptr;
    float _movementSpeed = 2.0f; // units per second
    bool _directionRight = true;
    platform::Vector3 _lastPosition{};
    bool _flashActive = false;
    float _flashLength = 0.6f; // game seconds
    float _flashCounter = 0.0f;
    // By PlayerChatType, held weakly: a bubble removed from the scene is skipped, not followed.
    std::array<platform::Ref<platform::GameObject>, 6> _bubbles;
    platform::Ref<platform::GameObject> _currentBubble;
    float _bubbleTimer = 0.0f; // game seconds left for the bubble shown
    float _bubbleLife = 1.0f;
};

} // namespace game
