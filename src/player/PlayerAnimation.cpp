#include "player/PlayerAnimation.h"

#include "platform/render/Animator.h"
#include "player/PlayerController.h"
#include "ui/UIController.h"

namespace game
{

void PlayerAnimation::Awake()
{
    _animator = GetComponent<platform::Animator>();
    for (platform::Transform* t = &Transform(); t != nullptr && _player == nullptr; t = t->Parent())
        _player = t->Object().GetComponent<PlayerController>();
}

void PlayerAnimation::Update()
{
    const UIController* ui = UIController::Instance();
    if (ui == nullptr || _animator == nullptr)
        return;
    if (ui->ActiveUI() == UIController::UIType::MainMenu)
    {
        _animator->SetInteger("Direction", 2);
        _animator->SetSpeed(PlayerController::VerticalWalkSpeed);
    }
    else if (ui->ActiveUI() == UIController::UIType::Game && _player != nullptr)
    {
        _animator->SetInteger("Direction", _player->DirectionRight() ? 1 : 3);
        _animator->SetSpeed(PlayerController::SidewaysWalkSpeed);
    }
}

} // namespace game
