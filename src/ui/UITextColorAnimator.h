#pragma once

#include "platform/ui/Text.h"
#include "ui/GraphicColorAnimator.h"

namespace game
{

// A colour flash of the UI text on its object, looped.
class UITextColorAnimator final : public GraphicColorAnimator
{
protected:
    platform::Graphic* FindGraphic() const override { return GetComponent<platform::Text>(); }
};

} // namespace game
