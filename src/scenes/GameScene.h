#pragma once

#include "scenes/GameContent.h"

namespace platform
{
class Engine;
class Scene;
} // namespace platform

namespace game
{

class PelmoraJoystick;

// The scene "Game", built in code from the loaded content: the controllers in the order they must
// wake up (the log, then the save record, which every other component may read from its own
// Awake on), the UI with its screens, the play field and, last, the world controller.
void BuildGameScene(platform::Scene& scene, const GameContent& content);

// Registers every scene of the game with the engine and connects the input to the UI.
void SetUpEngine(platform::Engine& engine, GameContent content);

// Joystick 0 of the running game scene, or nullptr when there is none.
PelmoraJoystick* FindSceneJoystick();

inline constexpr const char* GameSceneName = "Game";

} // namespace game
