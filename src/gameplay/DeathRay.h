#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace game
{

// A ray that enters the field from one side and crosses it in a straight line. It is spawned
// inside the boundary zone of its side, so the first boundary zone it leaves is that one; the next
// one it leaves is the far one, and there it goes back to its pool. Other triggers it passes
// through do not count. Pooled (pool DeathRay), spawned by
// the world controller; a character that touches it destroys it.
class DeathRay final : public platform::Component
{
public:
    // The side the ray enters from; it travels away from that side.
    enum class DirectionType
    {
        Up = 0,    // travels up
        Down = 1,  // travels down
        Left = 2,  // travels right
        Right = 3, // travels left
    };

    // Puts the ray at the world position and sets it off; speed in units per second.
    void Setup(DirectionType directionType, platform::Vector3 position, float movementSpeed);
    // Parks the ray off the field and returns it to its pool. Does nothing once it is pooled.
    void Destroy();

    DirectionType Direction() const { return _directionType; }
    float MovementSpeed() const { return _movementSpeed; }
    // It has not yet left the boundary zone it was spawned in.
    bool Starting() const { return _starting; }

    // The distance covered in one frame of the given length.
    static platform::Vector3 Travel(DirectionType directionType, float speed, float deltaSeconds);

protected:
    void Awake() override;
    void Update() override;
    void OnTriggerExit2D(platform::Collider2D& other) override;

private:
    DirectionType _directionType = DirectionType::Up;
    float _movementSpeed = 2.0f;
    bool _starting = true;
};

} // namespace game
