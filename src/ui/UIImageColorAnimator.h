#pragma once

#include "platform/ui/Image.h"
#include "ui/GraphicColorAnimator.h"

namespace game
{

// A colour flash of the UI image on its object, looped.
class UIImageColorAnimator final : public GraphicColorAnimator
{
protected:
    platform::Graphic* FindGraphic() const override { return GetComponent<platform::Image>(); }
};

} // namespace game
