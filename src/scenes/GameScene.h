#pragma once

namespace platform
{
class Engine;
class Scene;
} // namespace platform

namespace game
{

// The scene "Game", built in code: the controllers in the order they must wake up (the save
// record first, since every other component may read it from its own Awake on).
void BuildGameScene(platform::Scene& scene);

// Registers every scene of the game with the engine and connects the input to the UI.
void SetUpEngine(platform::Engine& engine);

inline constexpr const char* GameSceneName = "Game";

} // namespace game
