#pragma once

#include "platform/core/Math.h"

#include <functional>

namespace platform
{
class Button;
class Engine;
class Image;
class GameObject;
class RectTransform;
class Text;
} // namespace platform

namespace game
{

class PelmoraJoystick;
class UIController;
class UIGame;

// The screen side of the game scene in canvas units (reference 1080 x 1920, portrait).
namespace GameUILayout
{
inline constexpr platform::Vector2 ReferenceResolution{1080.0f, 1920.0f};
} // namespace GameUILayout

// What the rest of the scene needs from the UI it built.
struct GameUI
{
    UIController* Controller = nullptr;
    UIGame* Game = nullptr; // shows the score and the coin total
    platform::RectTransform* Canvas = nullptr;
    platform::GameObject* TouchControls = nullptr;
    PelmoraJoystick* Joystick = nullptr;
    platform::RectTransform* SwitchButton = nullptr;
    platform::Image* HealthBar = nullptr;
    platform::Text* HealthText = nullptr;
    platform::Text* AlertText = nullptr;
    // Switches pausing on and off, for the world's opening and closing.
    std::function<void(bool enabled)> SetPauseEnabled;
};

// Builds the UI controller with its canvas, every screen and the shared background, the game
// screen with its HUD and touch controls (joystick 0 and the switch button, see HudLayout), the
// buttons that start, repeat and leave a game, then the joystick controller that reads joystick 0.
GameUI BuildGameUI(platform::Engine& engine);

// The game as the main menu's Play starts it: the game screen (which starts a new game) and its
// touch controls.
void PlayGame(platform::GameObject* touchControls);

// Back to the main menu from the pause or game-over screen, with the field cleared.
void GoHome();

} // namespace game
