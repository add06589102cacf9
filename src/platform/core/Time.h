#pragma once

namespace platform
{

// The engine clocks. Game time is scaled by the time scale and stands still at 0; unscaled and
// real time always run. All values advance once per frame, driven by the engine.
class Time
{
public:
    static constexpr float FixedDeltaTime = 0.02f; // physics step, in game seconds
    static constexpr float MaximumDeltaTime = 1.0f / 3.0f;

    // Scaled frame time; inside a physics step, the step's length.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float TimeScale();
    // Negative scales are refused.
    static void SetTimeScale(float scale);

    // Scaled seconds since start-up.
    static double GameTime();
    // Unscaled seconds since start-up, in the engine's frame clock.
    static double UnscaledTime();
    static double RealtimeSinceStartup();
    // Scaled seconds since the active scene was loaded.
    static float TimeSinceLevelLoad();
    static int FrameCount();

    // -1 means the platform default.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    // 0: no vertical sync; n: one frame every n blanks.
    static int VSyncCount();
    static void SetVSyncCount(int count);

private:
    friend class Engine;

    static void Reset();
    static void BeginFrame(float unscaledDeltaSeconds);
    static void BeginFixedStep();
    static void EndFixedStep();
    static void MarkSceneLoaded();
};

} // namespace platform
