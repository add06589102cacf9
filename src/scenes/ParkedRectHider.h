#pragma once

#include "platform/core/Component.h"

namespace platform
{
class CanvasGroup;
}

namespace game
{

// Hides a UI rectangle while it is parked: slid the full screen-slide distance away from its
// place, or shrunk to nothing. The slide distance is shorter than our canvas is tall, so a
// parked screen would otherwise still show at the edge of the screen and take taps there.
// Works through a canvas group on the same object: nothing below it draws or is hit.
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
