#include "platform/ui/UIVisibility.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform
{
namespace
{
// The hit belongs to the object when it is the object, below it or above it: a tap there
// reaches the object's own handlers or those it sits in.
bool SameBranch(const GameObject& object, const GameObject& hit)
{
    for (const Transform* t = &hit.Transform(); t != nullptr; t = t->Parent())
    {
        if (&t->Object() == &object)
            return true;
    }
    for (const Transform* t = &object.Transform(); t != nullptr; t = t->Parent())
    {
        if (&t->Object() == &hit)
            return true;
    }
    return false;
}

// The sibling indices from the root down to the object: in one canvas, an object that comes later
// in this order is drawn later, over the earlier one.
std::vector<int> DrawingPath(const GameObject& object)
{
    std::vector<int> path;
    for (const Transform* t = &object.Transform(); t != nullptr; t = t->Parent())
        path.push_back(t->SiblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}

// Whether the graphic's object is drawn over the object (neither is below the other).
bool DrawnOver(const std::vector<Canvas*>& canvases, const Canvas& objectCanvas,
               const std::vector<int>& objectPath, const GameObject& other)
{
    const Canvas* otherCanvas = Canvas::RootOf(other);
    if (otherCanvas != &objectCanvas)
    {
        const auto at = [&](const Canvas* c) { return std::find(canvases.begin(), canvases.end(), c); };
        return at(otherCanvas) > at(&objectCanvas);
    }
    return DrawingPath(other) > objectPath;
}

// The points a tap may try, in the object's part of the screen: its centre first, then the
// centres of a grid of cells, nearest the centre first.
std::vector<Vector2> TapCandidates(const Rect& visible, Vector2 centre)
{
    constexpr int Cells = 9;
    std::vector<Vector2> points{centre};
    for (int i = 0; i < Cells; ++i)
    {
        for (int j = 0; j < Cells; ++j)
        {
            points.push_back({visible.x + visible.width * (static_cast<float>(i) + 0.5f) / Cells,
                              visible.y + visible.height * (static_cast<float>(j) + 0.5f) / Cells});
        }
    }
    std::stable_sort(points.begin() + 1, points.end(),
                     [&](Vector2 a, Vector2 b)
                     { return Vector2::Distance(a, centre) < Vector2::Distance(b, centre); });
    return points;
}

std::string Pixel(Vector2 pixel)
{
    return "(" + std::to_string(static_cast<int>(std::lround(pixel.x))) + ", " +
           std::to_string(static_cast<int>(std::lround(pixel.y))) + ")";
}
} // namespace

void UIVisibility::Place(const GameObject& object, const Canvas& canvas, const Rect& screenRect,
                         UIVisibility& result)
{
    const float left = std::max(screenRect.x, 0.0f);
    const float bottom = std::max(screenRect.y, 0.0f);
    const Rect visible{left, bottom, std::min(screenRect.XMax(), static_cast<float>(Screen::Width())) - left,
                       std::min(screenRect.YMax(), static_cast<float>(Screen::Height())) - bottom};
    if (!(visible.width > 0.0f && visible.height > 0.0f))
    {
        result.Kind = State::OffScreen;
        return;
    }
    const EventSystem* events = object.OwnerEngine().FindSystem<EventSystem>();
    const std::vector<Canvas*> canvases = Canvas::RootCanvases(object.OwnerEngine());
    const std::vector<int> path = DrawingPath(object);
    bool unmasked = false;
    for (const Vector2 point : TapCandidates(visible, visible.Center()))
    {
        if (!visible.Contains(point) || !RectMask::PixelVisible(object, point))
            continue;
        // A hit below the object, or none, means nothing of the UI is drawn over it there.
        const GameObject* hit = events != nullptr ? events->Raycast(point) : nullptr;
        if (hit == nullptr || SameBranch(object, *hit) || !DrawnOver(canvases, canvas, path, *hit))
        {
            result.Kind = State::Shown;
            result.TapPixels = point;
            result.CoveredBy = nullptr;
            return;
        }
        if (!unmasked)
            result.CoveredBy = hit;
        unmasked = true;
    }
    result.Kind = unmasked ? State::Covered : State::Clipped;
}

UIVisibility UIVisibility::Of(const GameObject& object)
{
    UIVisibility result;
    const RectTransform* rect = object.GetComponent<RectTransform>();
    const Canvas* canvas = Canvas::RootOf(object);
    if (rect == nullptr || canvas == nullptr || object.Destroyed())
        return result;
    if (!object.ActiveInHierarchy())
    {
        result.Kind = State::Inactive;
        return result;
    }
    if (!canvas->IsActiveAndEnabled())
        return result;
    canvas->Refresh();
    const Rect screenRect = rect->ScreenRect();
    result.TapPixels = screenRect.Center();
    if (CanvasGroup::GroupAlpha(object) <= 0.0f)
        result.Kind = State::FadedOut;
    else if (!(screenRect.width > 0.0f && screenRect.height > 0.0f))
        result.Kind = State::Collapsed;
    else
        Place(object, *canvas, screenRect, result);
    return result;
}

std::string UIVisibility::Reason() const
{
    switch (Kind)
    {
    case State::Shown:
        return "it is shown and takes taps at " + Pixel(TapPixels);
    case State::NotOnCanvas:
        return "it is not on an active canvas";
    case State::Inactive:
        return "it is inactive";
    case State::FadedOut:
        return "it is faded out (a canvas group above it has alpha 0, as on a parked screen)";
    case State::Collapsed:
        return "its rectangle has no area on the screen";
    case State::OffScreen:
        return "it lies off the " + std::to_string(Screen::Width()) + "x" + std::to_string(Screen::Height()) +
               " screen (its centre is at " + Pixel(TapPixels) + ")";
    case State::Clipped:
        return "a mask above it cuts all of it away";
    case State::Covered:
        return "\"" + (CoveredBy != nullptr ? CoveredBy->Name() : std::string("another object")) +
               "\" is drawn over it and takes every tap there";
    }
    return "it is not shown";
}

} // namespace platform
