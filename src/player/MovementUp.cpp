#include "player/MovementUp.h"

#include "gameplay/WorldController.h"
#include "platform/core/Time.h"
#include "ui/UIController.h"

namespace game
{

void MovementUp::Update()
{
    const UIController* ui = UIController::Instance();
    const WorldController* world = WorldController::Instance();
    if (ui == nullptr || world == nullptr || ui->ActiveUI() != UIController::UIType::Game)
        return;
    Transform().Translate({0.0f, world->MovementUpSpeed() * platform::Time::DeltaTime(), 0.0f});
}

} // namespace game
