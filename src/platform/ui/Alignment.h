#pragma once

namespace platform
{

// Where content sits inside a rectangle: text in its label, children in a layout group.
enum class Alignment
{
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

} // namespace platform
