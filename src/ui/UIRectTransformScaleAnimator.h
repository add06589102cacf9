#pragma once

#include "ui/LocalScaleAnimator.h"

namespace game
{

// A pulse of the local scale of a UI rectangle, looped; needs a RectTransform on its object.
class UIRectTransformScaleAnimator final : public LocalScaleAnimator
{
public:
    UIRectTransformScaleAnimator() : LocalScaleAnimator(true) {}
};

} // namespace game
