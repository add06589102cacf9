#pragma once

#include "platform/core/Math.h"

#include <memory>
#include <string>

namespace platform
{

// A picture an Image or a world sprite shows: the asset it comes from and its size in pixels.
// The renderer loads (and rasterises) the asset by its path when it is first drawn; UI layout
// only needs the size.
struct Sprite
{
    std::string Path;
    Vector2 SizePixels{};
    float PixelsPerUnit = 100.0f;
};

using SpriteRef = std::shared_ptr<const Sprite>;

} // namespace platform
