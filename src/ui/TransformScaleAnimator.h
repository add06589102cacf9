#pragma once

#include "ui/LocalScaleAnimator.h"

namespace game
{

// A pulse of the local scale of a scene object's transform, looped.
class TransformScaleAnimator final : public LocalScaleAnimator
{
public:
    TransformScaleAnimator() : LocalScaleAnimator(false) {}
};

} // namespace game
