#include "platform/ui/Image.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace platform
{

void Image::SetSprite(SpriteRef sprite)
{
    if (sprite == _sprite)
        return;
    _sprite = std::move(sprite);
    LayoutRebuilder::MarkPreferredSizeChanged(Object());
}

void Image::SetNativeSize()
{
    if (!_sprite)
        return;
    RectTransform().SetSizeWithCurrentAnchors(platform::RectTransform::Axis::Horizontal,
                                              _sprite->SizePixels.x);
    RectTransform().SetSizeWithCurrentAnchors(platform::RectTransform::Axis::Vertical, _sprite->SizePixels.y);
}

} // namespace platform
