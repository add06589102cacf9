#include "ui/UITextAlphaAnimator.h"

#include "platform/tween/TweenManager.h"
#include "platform/ui/Text.h"

namespace game
{

bool UITextAlphaAnimator::Capture()
{
    _text = GetComponent<platform::Text>();
    if (_text == nullptr)
        return false;
    _sourceAlpha = _text->Alpha();
    return true;
}

platform::Tween UITextAlphaAnimator::AlphaTo(float alpha, float seconds)
{
    platform::Text* text = _text;
    return Tweens()
        .Fade(
            *this, [text] { return text->GetColor(); }, [text](platform::Color c) { text->SetColor(c); },
            alpha, seconds)
        .SetEase(GetEase());
}

void UITextAlphaAnimator::AppendCycle(platform::Sequence& sequence)
{
    sequence.Append(AlphaTo(_animationAlpha, Duration())).Append(AlphaTo(_sourceAlpha, Duration()));
}

void UITextAlphaAnimator::AppendRestore(platform::Sequence& sequence)
{
    sequence.Append(AlphaTo(_sourceAlpha, 0.0f));
}

} // namespace game
