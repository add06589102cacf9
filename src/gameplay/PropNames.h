#pragma once

namespace game
{

// The scene object the stand-alone props and collectables know as the player.
constexpr const char* PlayerCharacterName = "PlayerCharacter";

} // namespace game
