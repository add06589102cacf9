#pragma once

#include "platform/core/Math.h"

namespace game
{

class UIController;

// The dialogs of the game scene in canvas units (reference 1080 x 1920, portrait): the confirm
// and info cards and the rate prompt, each a dark rounded card at the centre of the screen.
namespace DialogLayout
{
inline constexpr platform::Vector2 CardSize{920.0f, 720.0f};
inline constexpr platform::Vector2 RateCardSize{920.0f, 1160.0f};
inline constexpr platform::Vector2 DialogButtonSize{380.0f, 140.0f};
inline constexpr float TitleFontSize = 76.0f;
inline constexpr float MessageFontSize = 52.0f;
inline constexpr float ButtonFontSize = 56.0f;
// Where the feedback e-mail of the rate prompt goes.
inline constexpr const char* FeedbackEmailAddress = "feedback@pelmora.example";
} // namespace DialogLayout

// Lays out the confirm, info and rate-prompt screens the controller holds (each under its
// screen's panel), binds their buttons, and gives the game controller the colours and currency
// name the dialogs' messages use and the store links the rate prompt opens, where it has none.
// Called while the UI is built, before its objects wake.
void BuildDialogLayout(UIController& controller);

} // namespace game
