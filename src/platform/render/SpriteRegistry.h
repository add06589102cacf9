#pragma once

#include "platform/core/EngineSystem.h"

#include <vector>

namespace platform
{

class SpriteRenderer;

// The enabled sprite renderers of an engine, in the order they were created, so drawing the
// world does not search every component of every object each frame. A renderer joins in
// OnEnable and leaves in OnDisable, which also runs before it is destroyed.
class SpriteRegistry final : public EngineSystem
{
public:
    void Add(SpriteRenderer& sprite);
    void Remove(SpriteRenderer& sprite);
    const std::vector<SpriteRenderer*>& Sprites() const { return _sprites; }
    // Bumped whenever a renderer joins or leaves.
    unsigned Version() const { return _version; }

private:
    std::vector<SpriteRenderer*> _sprites; // by creation
    unsigned _version = 1;
};

} // namespace platform
