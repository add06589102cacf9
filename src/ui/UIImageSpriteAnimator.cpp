#include "ui/UIImageSpriteAnimator.h"

#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"

namespace game
{

bool UIImageSpriteAnimator::Capture()
{
    _image = GetComponent<platform::Image>();
    if (_image == nullptr)
        return false;
    _sourceColor = _image->GetColor();
    _sourceSprite = _image->GetSprite();
    return true;
}

void UIImageSpriteAnimator::AnimationSprite()
{
    if (_image != nullptr)
        _image->SetSprite(_animationSprite);
}

void UIImageSpriteAnimator::SourceSprite()
{
    if (_image != nullptr)
        _image->SetSprite(_sourceSprite);
}

platform::Tween UIImageSpriteAnimator::HoldColor(float seconds)
{
    platform::Image* image = _image;
    return Tweens()
        .To(
            *this, [image] { return image->GetColor(); }, [image](platform::Color c) { image->SetColor(c); },
            _sourceColor, seconds)
        .SetEase(GetEase());
}

void UIImageSpriteAnimator::AppendCycle(platform::Sequence& sequence)
{
    sequence.Append(HoldColor(Duration()))
        .AppendCallback([this] { AnimationSprite(); })
        .Append(HoldColor(Duration()))
        .AppendCallback([this] { SourceSprite(); });
}

void UIImageSpriteAnimator::AppendRestore(platform::Sequence& sequence)
{
    sequence.Append(HoldColor(RestoreSeconds)).AppendCallback([this] { SourceSprite(); });
}

} // namespace game
