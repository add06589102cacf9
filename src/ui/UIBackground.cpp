#include "ui/UIBackground.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIAnimator.h"

namespace game
{
namespace
{
// A dimmed panel over the whole canvas.
platform::GameObject& BuildPlainBackground(platform::Transform& parent)
{
    platform::GameObject& background = platform::GameObject::Create(UIBackground::ObjectName, &parent);
    platform::RectTransform& rect = platform::RectTransform::Of(background);
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    background.AddComponent<platform::Image>().SetColor({0.0f, 0.0f, 0.0f, 0.6f});
    return background;
}
} // namespace

UIBackground& UIBackground::Create(platform::Transform& canvas, const Template& backgroundTemplate)
{
    platform::GameObject& object =
        backgroundTemplate ? backgroundTemplate(canvas) : BuildPlainBackground(canvas);
    object.SetName(ObjectName);
    if (object.Transform().Parent() != &canvas)
        object.Transform().SetParent(&canvas, false);
    object.Transform().SetAsFirstSibling();
    UIBackground& background = object.AddComponent<UIBackground>();
    background._button = object.GetComponent<platform::Button>();
    if (background._button == nullptr)
        background._button = &object.AddComponent<platform::Button>();
    // Out of sight and taking no taps until an overlay calls it in: no screen shown at launch
    // is an overlay, and the menu and the game are never drawn dimmed.
    background._button->SetInteractable(false);
    platform::RectTransform& rect = background.Rect();
    rect.SetAnchoredPosition({0.0f, -UIAnimator::OffScreenDistance(rect).y});
    return background;
}

platform::RectTransform& UIBackground::Rect() const
{
    return platform::RectTransform::Of(Object());
}

void UIBackground::MoveBehind(platform::Transform* screen)
{
    Transform().SetParent(screen, false);
    Transform().SetAsFirstSibling();
}

void UIBackground::RemoveButtonListeners()
{
    _button->OnClick().RemoveAllListeners();
}

} // namespace game
