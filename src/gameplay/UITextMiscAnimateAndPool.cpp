#include "gameplay/UITextMiscAnimateAndPool.h"

#include "gameplay/PoolController.h"
#include "platform/core/Random.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game
{

void UITextMiscAnimateAndPool::Awake()
{
    _rectTransform = &platform::RectTransform::Of(Object());
    _text = GetComponent<platform::Text>();
}

void UITextMiscAnimateAndPool::StartAnimationAndPool(AnimationType animationType)
{
    _animation = animationType;
    StopRoutine(_routine);
    _routine = StartRoutine(AnimateAndPool());
}

void UITextMiscAnimateAndPool::StopAnimation()
{
    StopRoutine(_routine);
}

platform::Routine UITextMiscAnimateAndPool::AnimateAndPool()
{
    platform::TweenManager& tweens = platform::TweenManager::Current();
    platform::RectTransform* rect = _rectTransform;
    platform::Vector3 end;
    float seconds = 1.0f;
    if (_animation == AnimationType::PositionToRandomUp)
    {
        end = {platform::Random::Shared().Range(-RandomSpread, RandomSpread), Rise, 0.0f};
        seconds = 0.5f;
    }
    else
    {
        const platform::Vector2 now = rect->AnchoredPosition();
        end = {now.x, now.y + Rise, 0.0f};
    }
    tweens.To(
        *this, [rect] { return platform::Vector3(rect->AnchoredPosition()); },
        [rect](platform::Vector3 p) { rect->SetAnchoredPosition3D(p); }, end, seconds);
    tweens.Scale(*this, Transform(), {GrownScale, GrownScale, GrownScale}, seconds);
    if (platform::Text* text = _text)
    {
        tweens.Fade(
            *this, [text] { return text->GetColor(); }, [text](platform::Color c) { text->SetColor(c); },
            0.0f, seconds);
    }
    co_await platform::WaitForSeconds{seconds};
    if (PoolController* pool = PoolController::Instance())
        pool->ReturnPooledObject(PoolType::Text, &Object());
}

} // namespace game
