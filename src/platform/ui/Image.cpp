#include "platform/ui/Image.h"

#include "platform/ui/RectTransform.h"

namespace platform
{

void Image::SetNativeSize()
{
    if (!_sprite)
        return;
    RectTransform().SetSizeWithCurrentAnchors(platform::RectTransform::Axis::Horizontal,
                                              _sprite->SizePixels.x);
    RectTransform().SetSizeWithCurrentAnchors(platform::RectTransform::Axis::Vertical, _sprite->SizePixels.y);
}

} // namespace platform
