#pragma once

#include "platform/core/Component.h"

namespace platform
{
class CanvasGroup;
}

namespace game
{

// Hides a UI rectangle while it is parked: at least the shortest slide distance away from its
// place, or shrunk to nothing. A screen is parked wholly off the canvas it was parked on, but a
// window that grows taller or wider afterwards uncovers its edge, which would then show and take
// taps. Works through a canvas group on the same object: nothing below it draws or is hit.
class ParkedRectHider final : public platform::Component
{
public:
    // True while the object's rectangle is at a parked place.
    bool Parked() const;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void Apply();

    platform::CanvasGroup* _group = nullptr;
};

} // namespace game
