#include "ui/WaypointAnimator.h"

#include "platform/tween/TweenManager.h"

#include <algorithm>

namespace game
{

float WaypointAnimator::CycleWaitSeconds() const
{
    float seconds = 0.0f;
    for (const WaypointData& leg : _waypoints)
        seconds += std::max(leg.DelayUntilStart, 0.0f) + std::max(leg.Duration, 0.0f);
    return seconds;
}

void WaypointAnimator::AppendCycle(platform::Sequence& sequence)
{
    for (const WaypointData& leg : _waypoints)
    {
        const float delay = std::max(leg.DelayUntilStart, 0.0f);
        const float duration = std::max(leg.Duration, 0.0f);
        if (delay > 0.0f)
            sequence.AppendInterval(delay);
        platform::Vector3 position;
        const platform::GameObject* marker = leg.Position.Get();
        if (marker != nullptr && MarkerPosition(*marker, position))
            sequence.Append(MoveTo(position, duration).SetEase(leg.EaseType));
        else
            sequence.AppendInterval(duration);
    }
}

void WaypointAnimator::AppendRestore(platform::Sequence& sequence)
{
    if (_waypoints.empty())
        return;
    const WaypointData& first = _waypoints.front();
    platform::Vector3 position;
    const platform::GameObject* marker = first.Position.Get();
    if (marker != nullptr && MarkerPosition(*marker, position))
        sequence.Append(MoveTo(position, 0.0f).SetEase(first.EaseType));
}

} // namespace game
