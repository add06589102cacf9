#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace platform
{

// A sprite (or a plain colour without one) stretched over its rectangle. A filled image shows
// only the FillAmount fraction of it, cut horizontally, vertically or as a radial sweep.
class Image final : public Graphic
{
public:
    enum class ImageType
    {
        Simple = 0,
        Filled = 3,
    };
    enum class FillMethod
    {
        Horizontal = 0,
        Vertical = 1,
        Radial360 = 4,
    };

    const SpriteRef& GetSprite() const { return _sprite; }
    // A layout that reads the image's preferred size (its sprite's pixels) runs again.
    void SetSprite(SpriteRef sprite);
    ImageType Type() const { return _type; }
    void SetType(ImageType type) { _type = type; }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    // 0..1, clamped; drawn only for Filled images.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { _fillAmount = Mathf::Clamp01(amount); }
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve) { _preserveAspect = preserve; }
    // Sizes the rectangle to the sprite's pixels (no change without a sprite).
    void SetNativeSize();

private:
    SpriteRef _sprite;
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Radial360;
    float _fillAmount = 1.0f;
    bool _preserveAspect = false;
};

} // namespace platform
