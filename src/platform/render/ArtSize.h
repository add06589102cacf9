#pragma once

#include <string>

namespace platform
{

// A piece of sprite art at the size, in pixels, it is drawn at; Rounded when its texture is
// made at that size rounded up to a few steps per doubling (art moving through sizes).
struct ArtSize
{
    std::string File;
    float Width = 0.0f;
    float Height = 0.0f;
    bool Rounded = false;
};

} // namespace platform
