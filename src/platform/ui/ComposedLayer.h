#pragma once

#include "platform/ui/SwitchVersion.h"

namespace platform
{

// Marks a UI subtree that changes seldom (a block of text on a backing): where the target can
// take it, the canvas pass draws the subtree's graphics into one image, makes it again only when
// what they draw changes, and puts that image on the screen each frame in one step. It looks the
// same as the graphics drawn one by one; pointers still reach the objects inside. Its Version()
// tells a cached list of which graphics belong to a layer that it is stale.
class ComposedLayer final : public SwitchVersion<ComposedLayer>
{
};

} // namespace platform
