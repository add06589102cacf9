#pragma once

#include "platform/core/Math.h"

namespace platform
{
class RectTransform;
}

namespace game
{

// Anchor presets, a pivot change and a tap test for UI rectangles. Each preset sets only the two
// anchors (normalised points of the parent's rectangle, (0, 0) its bottom left); pivot, anchored
// position and size delta keep their values.
class RectTransformExtension final
{
public:
    RectTransformExtension() = delete;

    // Whether a tap (screen pixels, origin bottom left) falls on the rectangle as the overlay
    // canvas shows it: centred on its world position, its size times the canvas scale factor.
    // The left, right and top edges count, the bottom edge does not.
    static bool IsTapInside(const platform::RectTransform& rectTransform, float canvasScaleFactor,
                            platform::Vector2 tap);

    // Moves the pivot (a normalised point of the rectangle) and shifts the local position to
    // match, so the rectangle stays where it is on screen, scaled and rotated or not.
    static void SetPivot(platform::RectTransform& rectTransform, platform::Vector2 pivot);

    static void SetTopLeftAnchor(platform::RectTransform& rectTransform);
    static void SetTopCenterAnchor(platform::RectTransform& rectTransform);
    static void SetTopRightAnchor(platform::RectTransform& rectTransform);
    static void SetTopStretchAnchor(platform::RectTransform& rectTransform);

    static void SetMiddleLeftAnchor(platform::RectTransform& rectTransform);
    static void SetMiddleCenterAnchor(platform::RectTransform& rectTransform);
    static void SetMiddleRightAnchor(platform::RectTransform& rectTransform);
    static void SetMiddleStretchAnchor(platform::RectTransform& rectTransform);

    static void SetBottomLeftAnchor(platform::RectTransform& rectTransform);
    static void SetBottomCenterAnchor(platform::RectTransform& rectTransform);
    static void SetBottomRightAnchor(platform::RectTransform& rectTransform);
    static void SetBottomStretchAnchor(platform::RectTransform& rectTransform);

    static void SetStretchLeftAnchor(platform::RectTransform& rectTransform);
    static void SetStretchCenterAnchor(platform::RectTransform& rectTransform);
    static void SetStretchRightAnchor(platform::RectTransform& rectTransform);
    static void SetStretchStretchAnchor(platform::RectTransform& rectTransform);
};

} // namespace game
