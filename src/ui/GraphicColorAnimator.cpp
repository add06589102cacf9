#include "ui/GraphicColorAnimator.h"

#include "platform/tween/TweenManager.h"

namespace game
{

bool GraphicColorAnimator::Capture()
{
    _graphic = FindGraphic();
    if (_graphic == nullptr)
        return false;
    _sourceColor = _graphic->GetColor();
    return true;
}

platform::Tween GraphicColorAnimator::ColorTo(platform::Color end, float seconds)
{
    platform::Graphic* graphic = _graphic;
    return Tweens()
        .To(
            *this, [graphic] { return graphic->GetColor(); },
            [graphic](platform::Color c) { graphic->SetColor(c); }, end, seconds)
        .SetEase(GetEase());
}

void GraphicColorAnimator::AppendCycle(platform::Sequence& sequence)
{
    sequence.Append(ColorTo(_animationColor, Duration())).Append(ColorTo(_sourceColor, Duration()));
}

void GraphicColorAnimator::AppendRestore(platform::Sequence& sequence)
{
    sequence.Append(ColorTo(_sourceColor, 0.0f));
}

} // namespace game
