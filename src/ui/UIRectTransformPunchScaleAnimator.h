#pragma once

#include "ui/PunchScaleAnimator.h"

namespace game
{

// A punch of the local scale of a UI rectangle, looped; needs a RectTransform on its object.
class UIRectTransformPunchScaleAnimator final : public PunchScaleAnimator
{
public:
    UIRectTransformPunchScaleAnimator() : PunchScaleAnimator(true) {}
};

} // namespace game
