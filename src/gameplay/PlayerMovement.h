#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform
{
class Animator;
}

namespace game
{

// The player of a side level built from the scene props: it knows its last checkpoint and is
// put back there when a respawn fade has covered the screen.
class PlayerMovement final : public platform::Component
{
public:
    // Back to the checkpoint, alive again.
    void RespawnPlayerAtCheckpoint();

    float movementSpeed = 0.0f; // units per second
    platform::Animator* animator = nullptr;
    platform::Vector3 lastPosition{};
    platform::Vector3 CheckPointPosition{};
    bool isDead = false;
};

} // namespace game
