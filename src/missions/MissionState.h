#pragma once

#include <nlohmann/json_fwd.hpp>

namespace game
{

// The missions as the state dump shows them: the current mission, every saved
// counter, the rows whose reward waits to be claimed and the mission completed in this game.
// null without a mission controller or a save record.
nlohmann::ordered_json MissionStateJson();

} // namespace game
