#pragma once

#include <functional>
#include <string>

namespace platform
{
class Engine;
class Scene;
} // namespace platform

namespace game
{

// How the game scene is reached at start-up.
struct StartOptions
{
    // The data assets' folder the game scene's catalogue is read from.
    std::string DataRoot;
    // Off: the boot scene hands over as soon as the game scene is ready.
    bool HoldLogo = true;
    // Runs each time the game scene has been built, before its objects start (launch settings).
    std::function<void()> GameSceneBuilt;
    // Development runs: the game scene carries the on-screen console and FPS block.
    bool DebugOverlay = false;
    // The load makes the textures of the first screen's art (FirstScreenArt) at the window's
    // size; off when that list is being recorded.
    bool PrepareFirstScreenArt = true;
};

// The boot scene: the studio logo on the studio's cream, a line for a load that fails, and the
// LoadSceneController that loads the game scene behind it.
void BuildBootScene(platform::Scene& scene, bool holdLogo);

// Registers the boot scene and a game scene that loads in steps (its catalogue, then its art:
// the art cache, and the textures of its first screen) from the options' data folder, and
// connects the input to the UI.
void SetUpEngine(platform::Engine& engine, const StartOptions& options);

inline constexpr const char* BootSceneName = "Boot";

} // namespace game
