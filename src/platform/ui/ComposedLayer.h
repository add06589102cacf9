#pragma once

#include "platform/core/Component.h"

namespace platform
{

// Marks a UI subtree that changes seldom (a block of text on a backing): where the target can
// take it, the canvas pass draws the subtree's graphics into one image, makes it again only when
// what they draw changes, and puts that image on the screen each frame in one step. It looks the
// same as the graphics drawn one by one; pointers still reach the objects inside.
class ComposedLayer final : public Component
{
public:
    // Bumped whenever a layer is enabled, disabled or destroyed: a cached list of which
    // graphics belong to a layer is stale.
    static unsigned Version() { return _version; }

protected:
    void OnEnable() override { ++_version; }
    void OnDisable() override { ++_version; }
    void OnDestroy() override { ++_version; }

private:
    static inline unsigned _version = 1;
};

} // namespace platform
