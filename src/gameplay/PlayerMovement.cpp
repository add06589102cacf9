#include "gameplay/PlayerMovement.h"

namespace game
{

void PlayerMovement::RespawnPlayerAtCheckpoint()
{
    Transform().SetPosition(CheckPointPosition);
    isDead = false;
}

} // namespace game
