#pragma once

#include "platform/core/Math.h"

#include <string>

namespace platform
{

class GameObject;
class RectTransform;

// Builders for UI objects in code, as scenes and tests make them.
namespace UIObject
{
// A new object with a RectTransform under the parent (a root when null).
RectTransform& Create(std::string name, RectTransform* parent = nullptr);
// Fills the parent: anchors at the corners, no size delta.
void Stretch(RectTransform& rect);
// A root canvas with a CanvasScaler that scales with the screen size.
RectTransform& CreateCanvas(std::string name, Vector2 referenceResolution, float match = 0.5f);
} // namespace UIObject

} // namespace platform
