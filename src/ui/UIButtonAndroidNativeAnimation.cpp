#include "ui/UIButtonAndroidNativeAnimation.h"

#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace game
{

namespace
{
// The circle's rectangle driven through its anchored position and uniform scale.
platform::Tween MoveCircle(platform::TweenOwner owner, platform::RectTransform* rect,
                           platform::Vector2 position, float seconds)
{
    return platform::TweenManager::Current()
        .To(
            owner, [rect] { return rect->AnchoredPosition(); },
            [rect](platform::Vector2 p) { rect->SetAnchoredPosition(p); }, position, seconds)
        .SetTarget(rect->Object())
        .SetUnscaled();
}

platform::Tween ScaleCircle(platform::TweenOwner owner, platform::RectTransform* rect, float scale,
                            float seconds)
{
    return platform::TweenManager::Current()
        .Scale(owner, rect->Transform(), {scale, scale, scale}, seconds)
        .SetUnscaled();
}
} // namespace

void UIButtonAndroidNativeAnimation::SetCircleImage(platform::Image* image)
{
    _circleImage = image;
    _circleRectTransform = image ? &platform::RectTransform::Of(image->Object()) : nullptr;
}

void UIButtonAndroidNativeAnimation::Awake()
{
    SetCircleImage(_circleImage);
    _button = GetComponent<platform::Button>();
}

void UIButtonAndroidNativeAnimation::Start()
{
    if (!_circleImage)
        return;
    // Hidden until the first press: a point at the centre.
    MoveCircle(*this, _circleRectTransform, {0.0f, 0.0f}, 0.0f);
    ScaleCircle(*this, _circleRectTransform, 0.0f, 0.0f);
    _circleImage->SetColor(_pressedColor);
}

void UIButtonAndroidNativeAnimation::OnPointerDown(const platform::PointerEventData& eventData)
{
    if (!_button)
        _button = GetComponent<platform::Button>();
    if (!_button || !_circleImage || !_button->IsInteractable())
        return;

    // The circle is the button's child: a local point of the button is where it goes.
    const platform::Vector2 point =
        platform::RectTransform::Of(Object()).ScreenToLocalPoint(eventData.Position);
    platform::RectTransform* rect = _circleRectTransform;
    platform::Image* image = _circleImage;
    platform::TweenManager& tweens = platform::TweenManager::Current();

    // The jumps come first: tweens of one frame move in the order they were made, so the grow
    // and the fade start from a point at full alpha.
    MoveCircle(*this, rect, point, 0.0f);
    ScaleCircle(*this, rect, 0.0f, 0.0f);
    platform::Color opaque = image->GetColor();
    opaque.a = 1.0f;
    tweens
        .To(
            *this, [image] { return image->GetColor(); }, [image](platform::Color c) { image->SetColor(c); },
            opaque, 0.0f)
        .SetTarget(image->Object())
        .SetUnscaled();

    ScaleCircle(*this, rect, 1.0f, _animationDuration);
    tweens
        .Fade(
            *this, [image] { return image->GetColor(); }, [image](platform::Color c) { image->SetColor(c); },
            0.0f, _animationDuration)
        .SetTarget(image->Object())
        .SetUnscaled();
}

} // namespace game
