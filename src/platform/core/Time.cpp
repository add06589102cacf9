#include "platform/core/Time.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace platform
{
namespace
{
struct Clock
{
    float DeltaSeconds = 0.0f;
    float UnscaledDeltaSeconds = 0.0f;
    float Scale = 1.0f;
    double GameSeconds = 0.0;
    double UnscaledSeconds = 0.0;
    double SceneLoadedAtGameSeconds = 0.0;
    int Frame = 0;
    int TargetFrameRate = -1;
    int VSyncCount = 1;
    bool InFixedStep = false;
};

Clock clock;
} // namespace

float Time::DeltaTime()
{
    return clock.InFixedStep ? FixedDeltaTime : clock.DeltaSeconds;
}
float Time::UnscaledDeltaTime()
{
    return clock.UnscaledDeltaSeconds;
}
float Time::TimeScale()
{
    return clock.Scale;
}

void Time::SetTimeScale(float scale)
{
    if (!(scale >= 0.0f) || !std::isfinite(scale))
    {
        Log::Warning("Time: time scale " + std::to_string(scale) + " refused; use 0 to pause and 1 to run");
        return;
    }
    clock.Scale = scale;
}

double Time::GameTime()
{
    return clock.GameSeconds;
}
double Time::UnscaledTime()
{
    return clock.UnscaledSeconds;
}
double Time::RealtimeSinceStartup()
{
    return clock.UnscaledSeconds;
}
float Time::TimeSinceLevelLoad()
{
    return static_cast<float>(clock.GameSeconds - clock.SceneLoadedAtGameSeconds);
}
int Time::FrameCount()
{
    return clock.Frame;
}

int Time::TargetFrameRate()
{
    return clock.TargetFrameRate;
}
void Time::SetTargetFrameRate(int framesPerSecond)
{
    clock.TargetFrameRate = framesPerSecond;
}
int Time::VSyncCount()
{
    return clock.VSyncCount;
}
void Time::SetVSyncCount(int count)
{
    clock.VSyncCount = std::max(0, count);
}

void Time::Reset()
{
    clock = Clock{};
}

void Time::BeginFrame(float unscaledDeltaSeconds)
{
    // A frame time that is no number would stop every clock for good: it counts as no time.
    const float dt =
        std::isnan(unscaledDeltaSeconds) ? 0.0f : std::clamp(unscaledDeltaSeconds, 0.0f, MaximumDeltaTime);
    clock.UnscaledDeltaSeconds = dt;
    clock.DeltaSeconds = dt * clock.Scale;
    clock.UnscaledSeconds += dt;
    clock.GameSeconds += clock.DeltaSeconds;
    ++clock.Frame;
}

void Time::BeginFixedStep()
{
    clock.InFixedStep = true;
}
void Time::EndFixedStep()
{
    clock.InFixedStep = false;
}
void Time::MarkSceneLoaded()
{
    clock.SceneLoadedAtGameSeconds = clock.GameSeconds;
}

} // namespace platform
