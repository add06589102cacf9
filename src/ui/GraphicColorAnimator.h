#pragma once

#include "platform/core/Math.h"
#include "platform/ui/Graphic.h"
#include "ui/TweenAnimator.h"
#include "util/ColorExtension.h"

namespace game
{

// Flashes the colour of a UI graphic of its own object to the animation colour and back once a
// cycle. The image and text members share it.
class GraphicColorAnimator : public TimedTweenAnimator
{
public:
    platform::Color AnimationColor() const { return _animationColor; }
    void SetAnimationColor(platform::Color color) { _animationColor = color; }
    platform::Color SourceColor() const { return _sourceColor; }

    float CycleWaitSeconds() const override { return 2.0f * Duration() + NextAnimationDelay(); }

protected:
    GraphicColorAnimator() = default;

    // The member's graphic on the object (an image or a text), or nullptr.
    virtual platform::Graphic* FindGraphic() const = 0;

    bool Capture() override;
    void AppendCycle(platform::Sequence& sequence) override;
    void AppendRestore(platform::Sequence& sequence) override;

private:
    platform::Tween ColorTo(platform::Color end, float seconds);

    platform::Graphic* _graphic = nullptr;
    platform::Color _sourceColor = platform::Color::White();
    platform::Color _animationColor = ColorExtension::Red;
};

} // namespace game
