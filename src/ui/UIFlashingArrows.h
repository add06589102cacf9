#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

namespace platform
{
class Image;
} // namespace platform

namespace game
{

// A row of arrows on the main menu that light up one after another and, once the last has lit,
// all fade out together before the row starts again. Runs on game time and only while the main
// menu is the active screen; on any other screen the cycle holds where it is.
class UIFlashingArrows final : public platform::Component
{
public:
    // Alpha the lit arrow is driven towards over the interval: far beyond full opacity, so the
    // arrow is fully visible within the first moments of its fade.
    static constexpr float LitAlpha = 255.0f;
    static constexpr float FadeOutSeconds = 0.5f;

    // The arrows in lighting order; an empty row does nothing.
    void SetArrowImageList(const std::vector<platform::Image*>& arrows);
    int ArrowCount() const { return static_cast<int>(_arrowImageList.size()); }
    // Index of the next arrow to light.
    int CurrentIndex() const { return _currentIndex; }
    // Game seconds left until the next arrow lights.
    float TweenTimer() const { return _tweenTimer; }
    // Game seconds between two arrows, and the length of each arrow's fade-in.
    float TweenDelay() const { return _tweenDelay; }
    void SetTweenDelay(float seconds) { _tweenDelay = seconds; }

    // Steps to the next arrow; after the last, back to the first with every arrow fading out.
    void IncrementCount();
    // Fades every arrow, from the last to the first, to alpha 0 over FadeOutSeconds.
    void AlphaZero();

protected:
    void Update() override;

private:
    void FadeArrow(int index, float alpha, float seconds);

    std::vector<platform::Ref<platform::Image>> _arrowImageList;
    int _currentIndex = 0;
    float _tweenTimer = 0.0f; // game time: stands still while paused
    float _tweenDelay = 2.0f;
};

} // namespace game
