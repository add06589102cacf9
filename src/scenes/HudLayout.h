#pragma once

#include "platform/core/Math.h"

namespace platform
{
class RectTransform;
} // namespace platform

namespace game
{

struct GameUI;

// The game screen's layout in canvas units (reference 1080 x 1920, portrait), measured inside the
// safe area. The top band holds the score, the health bar and the coins, with the mission line
// under them; it stays within the sky above the field's walkable rows. The touch controls sit in
// the bottom corners, each anchored to its own edge, so they stay on screen and clear of the
// field's middle at every aspect ratio from 3:4 to 9:21.
namespace HudLayout
{
inline constexpr float EdgeMargin = 20.0f;
inline constexpr float TopMargin = 12.0f;
inline constexpr platform::Vector2 TotalPillSize{240.0f, 92.0f};
inline constexpr platform::Vector2 HealthBarSize{360.0f, 40.0f};
inline constexpr float MissionBarFromTop = 116.0f;
inline constexpr float MissionBarHeight = 78.0f;

// From the bottom-left corner, and from the bottom-right corner (x to the left).
inline constexpr platform::Vector2 JoystickCentre{180.0f, 300.0f};
inline constexpr float JoystickBaseSize = 260.0f;
inline constexpr float JoystickKnobSize = 110.0f;
// Radii in canvas units; the joystick uses half of them in pixels at a scale factor of 1.
inline constexpr float KnobMovementRadius = 200.0f;
inline constexpr float JoystickInputRadius = 440.0f;
inline constexpr float JoystickTapRadius = 300.0f;
inline constexpr platform::Vector2 SwitchButtonCentre{180.0f, 300.0f};
inline constexpr float SwitchButtonSize = 220.0f;
} // namespace HudLayout

// Builds the game screen: on its panel (which slides with the screen) the score and coin counters
// with their icons, the health bar, the mission line with its mission-complete label, the alert
// text and the touch controls; beside the panel, so they stay when the game screen goes, the two
// rewarded-video buttons offered outside play. Fills in ui's HUD references and the game screen's
// settings; call it before the UI controller's object is activated.
void BuildHudLayout(platform::RectTransform& screen, platform::RectTransform& panel, GameUI& ui);

} // namespace game
