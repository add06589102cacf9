#include "ui/UIFlashingArrows.h"

#include "platform/core/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"
#include "ui/UIController.h"

namespace game
{

void UIFlashingArrows::SetArrowImageList(const std::vector<platform::Image*>& arrows)
{
    _arrowImageList.clear();
    for (platform::Image* arrow : arrows)
    {
        if (arrow)
            _arrowImageList.push_back(arrow->SelfRef().StaticCast<platform::Image>());
    }
    if (_currentIndex >= ArrowCount())
        _currentIndex = 0;
}

void UIFlashingArrows::Update()
{
    const UIController* controller = UIController::Instance();
    if (!controller || controller->ActiveUI() != UIController::UIType::MainMenu || _arrowImageList.empty())
        return;

    if (_tweenTimer <= 0.0f)
    {
        FadeArrow(_currentIndex, LitAlpha, _tweenDelay);
        IncrementCount();
        _tweenTimer = _tweenDelay;
    }
    else
    {
        _tweenTimer -= platform::Time::DeltaTime();
    }
}

void UIFlashingArrows::IncrementCount()
{
    if (_currentIndex + 1 >= ArrowCount())
    {
        _currentIndex = 0;
        AlphaZero();
    }
    else
    {
        ++_currentIndex;
    }
}

void UIFlashingArrows::AlphaZero()
{
    for (int i = ArrowCount() - 1; i >= 0; --i)
        FadeArrow(i, 0.0f, FadeOutSeconds);
}

void UIFlashingArrows::FadeArrow(int index, float alpha, float seconds)
{
    platform::Image* arrow = _arrowImageList[static_cast<size_t>(index)].Get();
    if (!arrow)
        return;
    platform::TweenManager::Current()
        .Fade(
            *this, [arrow] { return arrow->GetColor(); }, [arrow](platform::Color c) { arrow->SetColor(c); },
            alpha, seconds)
        .SetTarget(arrow->Object());
}

} // namespace game
