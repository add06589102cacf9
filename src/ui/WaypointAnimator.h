#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"
#include "ui/TweenAnimator.h"

#include <vector>

namespace game
{

// One leg of a walk along waypoints: a pause, then a move to the marker over the leg's length.
// The marker is read at the start of every cycle, so moving it changes later cycles.
struct WaypointData
{
    platform::Ref<platform::GameObject> Position; // the marker; a leg without one only waits
    float DelayUntilStart = 0.0f;                 // seconds
    float Duration = 1.0f;                        // seconds
    platform::Ease EaseType = platform::Ease::Linear;
};

// Walks its object along the waypoints once a cycle, from the first leg straight away (no start
// delay and no rest between cycles); a stop puts it on the first waypoint. The world position
// and anchored position members share it and only say how a marker is read and moved to.
class WaypointAnimator : public TweenAnimator
{
public:
    const std::vector<WaypointData>& Waypoints() const { return _waypoints; }
    void SetWaypoints(std::vector<WaypointData> waypoints) { _waypoints = std::move(waypoints); }

    // The sum over the legs of their pause and their length.
    float CycleWaitSeconds() const override;

protected:
    // Where the marker puts the object; false when the marker is gone.
    virtual bool MarkerPosition(const platform::GameObject& marker, platform::Vector3& position) const = 0;
    virtual platform::Tween MoveTo(platform::Vector3 position, float seconds) = 0;

    void AppendCycle(platform::Sequence& sequence) override;
    void AppendRestore(platform::Sequence& sequence) override;

private:
    std::vector<WaypointData> _waypoints;
};

} // namespace game
