#pragma once

#include "ui/PunchScaleAnimator.h"

namespace game
{

// A punch of the local scale of a scene object's transform, looped.
class TransformPunchScaleAnimator final : public PunchScaleAnimator
{
public:
    TransformPunchScaleAnimator() : PunchScaleAnimator(false) {}
};

} // namespace game
