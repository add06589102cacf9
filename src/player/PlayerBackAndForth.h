#pragma once

#include "platform/core/Component.h"

namespace game
{

// A walker that paces sideways on its own while the game screen is up, turning round whenever
// it bumps into an object tagged "Wall".
class PlayerBackAndForth final : public platform::Component
{
public:
    static constexpr const char* WallTag = "Wall";

    // Units per second.
    float MovementSpeed() const { return _movementSpeed; }
    void SetMovementSpeed(float speed) { _movementSpeed = speed; }
    bool DirectionRight() const { return _directionRight; }
    void ChangeDirection() { _directionRight = !_directionRight; }

protected:
    void Update() override;
    void OnCollisionEnter2D(const platform::Collision2D& collision) override;

private:
    float _movementSpeed = 0.0f;
    bool _directionRight = true;
};

} // namespace game
