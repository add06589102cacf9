#include "diagnostics/DebugController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ComposedLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIObject.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "util/RectTransformExtension.h"

#include <string>

namespace game
{
namespace
{
using Anchor = DebugController::AnchorType;
using platform::Alignment;

struct AnchorRow
{
    const char* Name;
    void (*Preset)(platform::RectTransform&);
    platform::Vector2 Pivot;
    Alignment TextAlignment;
};

// In the order of AnchorType.
const AnchorRow Rows[DebugController::AnchorCount] = {
    {"Top Left", RectTransformExtension::SetTopLeftAnchor, {0.0f, 1.0f}, Alignment::UpperLeft},
    {"Top Center", RectTransformExtension::SetTopCenterAnchor, {0.5f, 1.0f}, Alignment::UpperRight},
    {"Top Right", RectTransformExtension::SetTopRightAnchor, {1.0f, 1.0f}, Alignment::UpperRight},
    {"Bottom Left", RectTransformExtension::SetBottomLeftAnchor, {0.0f, 0.0f}, Alignment::UpperLeft},
    {"Bottom Center", RectTransformExtension::SetBottomCenterAnchor, {0.5f, 0.0f}, Alignment::UpperLeft},
    {"Bottom Right", RectTransformExtension::SetBottomRightAnchor, {1.0f, 0.0f}, Alignment::UpperRight},
};

bool InRange(Anchor anchor)
{
    const int value = static_cast<int>(anchor);
    return value >= 0 && value < DebugController::AnchorCount;
}

// Drawn above the UI and ad canvases.
constexpr int DebugCanvasSortingOrder = 1000;
// Small reference resolution: the overlays' font sizes are a few canvas units.
constexpr platform::Vector2 DebugCanvasReference{216.0f, 384.0f};
} // namespace

const char* DebugController::ContainerName(AnchorType anchor)
{
    return InRange(anchor) ? Rows[static_cast<int>(anchor)].Name : "";
}

platform::Alignment DebugController::TextAlignment(AnchorType anchor)
{
    return InRange(anchor) ? Rows[static_cast<int>(anchor)].TextAlignment : Alignment::UpperLeft;
}

DebugController::AnchorType DebugController::TappedAnchor(AnchorType anchor)
{
    switch (anchor)
    {
    case Anchor::TopLeft:
        return Anchor::TopRight;
    case Anchor::TopRight:
        return Anchor::TopLeft;
    case Anchor::BottomLeft:
        return Anchor::BottomRight;
    case Anchor::BottomRight:
        return Anchor::BottomLeft;
    default:
        return anchor;
    }
}

platform::RectTransform& DebugController::CreateOverlay(std::string name, std::function<void()> onTap)
{
    platform::RectTransform& view = platform::UIObject::Create(std::move(name));
    view.Object().AddComponent<platform::Button>().OnClick().AddListener(std::move(onTap));
    return view;
}

void DebugController::PlaceOverlay(AnchorType anchor, platform::RectTransform& rectTransform,
                                   platform::Text* text, bool nearerEdge)
{
    Place(anchor, rectTransform, text);
    if (IsTopAnchor(anchor) == nearerEdge)
        rectTransform.Transform().SetAsFirstSibling();
    else
        rectTransform.Transform().SetAsLastSibling();
}

void DebugController::Awake()
{
    if (!ClaimInstance())
        return;

    // The canvas is a child of this object; a scene that built none gets one here.
    platform::Canvas* canvas = nullptr;
    for (platform::Transform* child : Object().Transform().Children())
        if ((canvas = child->Object().GetComponent<platform::Canvas>()) != nullptr)
            break;
    if (canvas == nullptr)
    {
        platform::RectTransform& made =
            platform::UIObject::CreateCanvas("Debug Canvas", DebugCanvasReference);
        made.Transform().SetParent(&Object().Transform(), false);
        canvas = made.Object().GetComponent<platform::Canvas>();
        canvas->SetSortingOrder(DebugCanvasSortingOrder);
    }

    platform::RectTransform& root = platform::UIObject::Create("Debug Root", &canvas->RectTransform());
    root.SetAnchoredPosition({0.0f, 0.0f});
    root.SetSizeDelta({0.0f, 0.0f});
    RectTransformExtension::SetStretchStretchAnchor(root);
    root.SetPivot({0.5f, 0.5f});
    root.SetLocalScale({1.0f, 1.0f, 1.0f});

    for (int i = 0; i < AnchorCount; ++i)
    {
        const AnchorRow& row = Rows[i];
        platform::RectTransform& container = platform::UIObject::Create(row.Name, &root);
        row.Preset(container);
        container.SetPivot(row.Pivot);
        auto& layout = container.Object().AddComponent<platform::VerticalLayoutGroup>();
        layout.SetPadding({2.0f, 2.0f, 2.0f, 2.0f});
        layout.SetSpacing(1.0f);
        layout.SetChildAlignment(Alignment::UpperLeft);
        layout.SetChildControlWidth(true);
        layout.SetChildControlHeight(true);
        auto& fitter = container.Object().AddComponent<platform::ContentSizeFitter>();
        fitter.SetHorizontalFit(platform::ContentSizeFitter::FitMode::PreferredSize);
        fitter.SetVerticalFit(platform::ContentSizeFitter::FitMode::PreferredSize);
        auto& image = container.Object().AddComponent<platform::Image>();
        image.SetColor({0.0f, 0.0f, 0.0f, _backgroundAlpha});
        // The background only shades; taps go to the overlays inside it.
        image.SetRaycastTarget(false);
        image.SetEnabled(_displayBackgrounds);
        // The block's text changes about once a second: it is drawn as one image, made again
        // when its lines, its place or its size change.
        container.Object().AddComponent<platform::ComposedLayer>();
        container.Object().SetActive(false);
        _containers[i] = container.SelfRef().StaticCast<platform::RectTransform>();
        _images[i] = image.SelfRef().StaticCast<platform::Image>();
    }
}

platform::RectTransform* DebugController::Container(AnchorType anchor) const
{
    return InRange(anchor) ? _containers[static_cast<int>(anchor)].Get() : nullptr;
}

void DebugController::SetAnchorPosition(AnchorType anchor, platform::RectTransform& rectTransform)
{
    Place(anchor, rectTransform, nullptr);
}

void DebugController::SetAnchorPosition(AnchorType anchor, platform::RectTransform& rectTransform,
                                        platform::Text& text)
{
    Place(anchor, rectTransform, &text);
}

void DebugController::Place(AnchorType anchor, platform::RectTransform& rectTransform, platform::Text* text)
{
    if (platform::RectTransform* container = Container(anchor))
    {
        if (!container->Object().ActiveSelf())
            container->Object().SetActive(true);
        if (text != nullptr)
            text->SetAlignment(TextAlignment(anchor));
        rectTransform.Transform().SetParent(&container->Transform(), false);
    }
    else
    {
        platform::Log::Warning("DebugController: anchor " + std::to_string(static_cast<int>(anchor)) +
                               " is out of range (0 to 5); the overlay stays where it is");
    }
    HideEmptyContainers();
}

void DebugController::HideEmptyContainers()
{
    for (const auto& ref : _containers)
        if (platform::RectTransform* container = ref.Get())
            if (container->Transform().ChildCount() == 0)
                container->Object().SetActive(false);
}

} // namespace game
