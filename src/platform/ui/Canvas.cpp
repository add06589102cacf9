#include "platform/ui/Canvas.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/VerticalLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace platform
{
namespace
{
// A scale or a size the canvas can divide by: NaN and infinities would spread into every UI
// position below it.
bool IsPositiveFinite(float value)
{
    return value > 0.0f && std::isfinite(value);
}
} // namespace

void Canvas::SetSortingOrder(int order)
{
    _sortingOrder = order;
    GraphicsChanged();
}

platform::RectTransform& Canvas::RectTransform() const
{
    return _rect ? *_rect : platform::RectTransform::Of(Object());
}

float Canvas::ScaleFactor() const
{
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    if (!scaler || !scaler->Enabled())
        return 1.0f;
    return scaler->ScaleFactor({static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())});
}

Vector2 Canvas::Size() const
{
    Refresh();
    return _rect->Size();
}

bool Canvas::IsRootCanvas() const
{
    for (const platform::Transform* t = Transform().Parent(); t; t = t->Parent())
    {
        if (t->Object().GetComponent<Canvas>())
            return false;
    }
    return true;
}

Canvas* Canvas::RootOf(const GameObject& object)
{
    Canvas* found = nullptr;
    for (const platform::Transform* t = &object.Transform(); t; t = t->Parent())
    {
        if (Canvas* c = t->Object().GetComponent<Canvas>())
            found = c;
    }
    return found;
}

void Canvas::Refresh() const
{
    if (!_rect || !IsRootCanvas())
        return;
    const float scale = ScaleFactor();
    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    _rect->SetAnchors(Vector2::Zero(), Vector2::Zero());
    _rect->SetPivot({0.5f, 0.5f});
    _rect->SetSizeDelta({width / scale, height / scale});

    // The canvas ignores the transforms above it: it always covers the screen.
    platform::Transform& t = Transform();
    const Vector3 position{width * 0.5f, height * 0.5f, 0.0f};
    if (!(t.Position() == position))
        t.SetPosition(position);
    const Vector3 parentScale = t.Parent() ? t.Parent()->LossyScale() : Vector3::One();
    const Vector3 local{parentScale.x != 0.0f ? scale / parentScale.x : scale,
                        parentScale.y != 0.0f ? scale / parentScale.y : scale, 1.0f};
    if (!(t.LocalScale() == local))
        t.SetLocalScale(local);
    if (!(t.EulerAngles() == Vector3::Zero()))
        t.SetEulerAngles(Vector3::Zero());
}

namespace
{
void CollectGraphics(const GameObject& object, std::vector<Graphic*>& out)
{
    for (const auto& c : object.Components())
    {
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && !c->Destroyed())
            out.push_back(g);
    }
    for (const platform::Transform* child : object.Transform().Children())
        CollectGraphics(child->Object(), out);
}

void CollectCanvases(const GameObject& object, std::vector<Canvas*>& out)
{
    if (object.Destroyed() || !object.ActiveInHierarchy())
        return;
    if (Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->IsActiveAndEnabled())
    {
        out.push_back(canvas);
        return; // nested canvases draw with this one
    }
    for (const platform::Transform* child : object.Transform().Children())
        CollectCanvases(child->Object(), out);
}
} // namespace

const std::vector<Graphic*>& Canvas::Graphics() const
{
    const unsigned hierarchy = Object().OwnerEngine().HierarchyVersion();
    if (hierarchy != _graphicsHierarchyVersion || _graphicsVersion != _graphicsSetVersion)
    {
        _graphics.clear();
        CollectGraphics(Object(), _graphics);
        _graphicsHierarchyVersion = hierarchy;
        _graphicsSetVersion = _graphicsVersion;
    }
    return _graphics;
}

std::vector<Canvas*> Canvas::RootCanvases(const Engine& engine)
{
    std::vector<Canvas*> canvases;
    Engine& e = const_cast<Engine&>(engine);
    for (const GameObject* root : e.ActiveScene().RootObjects())
        CollectCanvases(*root, canvases);
    for (const GameObject* root : e.PersistentScene().RootObjects())
        CollectCanvases(*root, canvases);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
    return canvases;
}

void Canvas::Awake()
{
    _rect = &platform::RectTransform::Of(Object());
    Refresh();
}

void Canvas::OnEnable()
{
    GraphicsChanged();
}
void Canvas::OnDisable()
{
    GraphicsChanged();
}
void Canvas::OnDestroy()
{
    GraphicsChanged();
}

Canvas::LayoutStamp Canvas::CurrentLayoutStamp() const
{
    return {_graphicsVersion, TextMeasurer::Version(), _layoutVersion};
}

std::uint64_t Canvas::HierarchyDigest() const
{
    // FNV-1a over each object's address and active flag, parents before children.
    std::uint64_t digest = 14695981039346656037ull;
    const auto mix = [&digest](std::uint64_t value)
    {
        digest ^= value;
        digest *= 1099511628211ull;
    };
    std::vector<const platform::Transform*> stack{&Transform()};
    while (!stack.empty())
    {
        const platform::Transform* t = stack.back();
        stack.pop_back();
        const GameObject& object = t->Object();
        mix(reinterpret_cast<std::uintptr_t>(&object));
        mix(object.ActiveSelf() ? 1u : 2u);
        if (!object.ActiveSelf())
            continue;
        const std::vector<platform::Transform*>& children = t->Children();
        mix(children.size());
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.push_back(*it);
    }
    return digest;
}

void Canvas::LateUpdate()
{
    Refresh(); // a new screen size reaches the canvas rectangle here and asks for a pass
    if (!IsRootCanvas())
        return;
    if (const unsigned hierarchy = Object().OwnerEngine().HierarchyVersion();
        hierarchy != _seenHierarchyVersion)
    {
        _seenHierarchyVersion = hierarchy;
        const std::uint64_t digest = HierarchyDigest();
        if (digest != _seenHierarchyDigest)
        {
            _seenHierarchyDigest = digest;
            LayoutChanged();
        }
    }
    const LayoutStamp before = CurrentLayoutStamp();
    if (before == _laidOut)
        return;
    ++_layoutPasses;
    _inLayoutPass = this;
    LayoutRebuilder::Rebuild(RectTransform());
    _inLayoutPass = nullptr;
    // A pass that moved something may have moved what an earlier step of it read (a fitted group
    // whose children took its old width): it runs again next frame, until nothing moves.
    _laidOut = before;
}

void CanvasScaler::SetUIScaleMode(ScaleMode mode)
{
    _mode = mode;
    Changed();
}

void CanvasScaler::SetReferenceResolution(Vector2 resolution)
{
    if (!IsPositiveFinite(resolution.x) || !IsPositiveFinite(resolution.y))
    {
        Log::Warning("CanvasScaler: reference resolution " + std::to_string(resolution.x) + " x " +
                     std::to_string(resolution.y) + " refused; both sides must be finite and above 0");
        return;
    }
    _referenceResolution = resolution;
    Changed();
}

void CanvasScaler::SetMatchWidthOrHeight(float match)
{
    _match = std::isnan(match) ? 0.0f : Mathf::Clamp01(match);
    Changed();
}

void CanvasScaler::SetConstantScaleFactor(float scale)
{
    if (!IsPositiveFinite(scale))
    {
        Log::Warning("CanvasScaler: scale factor " + std::to_string(scale) +
                     " refused; it must be finite and above 0");
        return;
    }
    _constantScale = scale;
    Changed();
}

float CanvasScaler::ScaleFactor(Vector2 screenPixels) const
{
    if (_mode == ScaleMode::ConstantPixelSize)
        return _constantScale;
    return ScaleWithScreenSize(screenPixels, _referenceResolution, _match);
}

float CanvasScaler::ScaleWithScreenSize(Vector2 screenPixels, Vector2 reference, float match)
{
    // Blended in log space, so that doubling one side and halving the other cancel at 0.5.
    const float logWidth = std::log2(screenPixels.x / reference.x);
    const float logHeight = std::log2(screenPixels.y / reference.y);
    const float blended = logWidth + (logHeight - logWidth) * Mathf::Clamp01(match);
    return std::exp2(blended);
}

void CanvasScaler::OnEnable()
{
    Changed();
}

void CanvasScaler::Changed()
{
    if (const Canvas* canvas = GetComponent<Canvas>())
        canvas->Refresh();
}

} // namespace platform
