#pragma once

#include "platform/core/Component.h"

namespace platform
{
class Animator;
}

namespace game
{

class PlayerController;

// Drives the animator of a character's animated child from the screen: facing the player on the
// main menu, walking sideways the way the character faces during a game.
class PlayerAnimation final : public platform::Component
{
public:
    PlayerController* Player() const { return _player; }

protected:
    void Awake() override;
    void Update() override;

private:
    platform::Animator* _animator = nullptr;
    PlayerController* _player = nullptr; // on this object or the nearest one above it
};

} // namespace game
