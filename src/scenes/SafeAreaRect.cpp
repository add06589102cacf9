#include "scenes/SafeAreaRect.h"

#include "platform/core/Screen.h"
#include "platform/ui/RectTransform.h"

namespace game
{

void SafeAreaRect::Awake()
{
    Apply();
}

void SafeAreaRect::LateUpdate()
{
    Apply();
}

void SafeAreaRect::Apply()
{
    const platform::Rect area = platform::Screen::SafeArea();
    const platform::Vector2 screen{static_cast<float>(platform::Screen::Width()),
                                   static_cast<float>(platform::Screen::Height())};
    if (area.x == _applied.x && area.y == _applied.y && area.width == _applied.width &&
        area.height == _applied.height && screen == _appliedScreen)
        return;
    _applied = area;
    _appliedScreen = screen;
    platform::RectTransform& rect = platform::RectTransform::Of(Object());
    rect.SetAnchors({area.x / screen.x, area.y / screen.y}, {area.XMax() / screen.x, area.YMax() / screen.y});
    rect.SetSizeDelta({0.0f, 0.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
}

} // namespace game
