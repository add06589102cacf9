#include "player/PlayerBackAndForth.h"

#include "diagnostics/Debug.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "ui/UIController.h"

namespace game
{

void PlayerBackAndForth::Update()
{
    const UIController* ui = UIController::Instance();
    if (ui == nullptr || ui->ActiveUI() != UIController::UIType::Game)
        return;
    const float step = _movementSpeed * platform::Time::DeltaTime(); // game time
    Transform().Translate({_directionRight ? step : -step, 0.0f, 0.0f});
}

void PlayerBackAndForth::OnCollisionEnter2D(const platform::Collision2D& collision)
{
    if (collision.gameObject == nullptr || !collision.gameObject->CompareTag(WallTag))
        return;
    Debug::Log("Hit Wall");
    ChangeDirection();
}

} // namespace game
