#include "platform/ui/UIObject.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform
{

RectTransform& UIObject::Create(std::string name, RectTransform* parent)
{
    GameObject& object = GameObject::Create(std::move(name), parent ? &parent->Transform() : nullptr);
    return RectTransform::Of(object);
}

void UIObject::Stretch(RectTransform& rect)
{
    rect.SetAnchors(Vector2::Zero(), Vector2::One());
    rect.SetSizeDelta(Vector2::Zero());
    rect.SetAnchoredPosition(Vector2::Zero());
}

RectTransform& UIObject::CreateCanvas(std::string name, Vector2 referenceResolution, float match)
{
    RectTransform& rect = Create(std::move(name));
    CanvasScaler& scaler = rect.Object().AddComponent<CanvasScaler>();
    scaler.SetUIScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution(referenceResolution);
    scaler.SetMatchWidthOrHeight(match);
    rect.Object().AddComponent<Canvas>();
    return rect;
}

} // namespace platform
