#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace platform
{

Color Graphic::DrawColor() const
{
    const float shade = _pressed ? PressedShade : 1.0f;
    return {_color.r * shade, _color.g * shade, _color.b * shade, DrawAlpha()};
}

float Graphic::DrawAlpha() const
{
    return _color.a * CanvasGroup::GroupAlpha(Object());
}

bool Graphic::Raycast(Vector2 pixel) const
{
    return RectTransform().ContainsScreenPoint(pixel);
}

platform::RectTransform& Graphic::RectTransform() const
{
    return _rect ? *_rect : platform::RectTransform::Of(Object());
}

Canvas* Graphic::OwnerCanvas() const
{
    return RectTransform().RootCanvas();
}

void Graphic::Awake()
{
    _rect = &platform::RectTransform::Of(Object());
}
void Graphic::OnEnable()
{
    Canvas::GraphicsChanged();
}
void Graphic::OnDisable()
{
    Canvas::GraphicsChanged();
}
void Graphic::OnDestroy()
{
    Canvas::GraphicsChanged();
}

} // namespace platform
