#pragma once

#include <nlohmann/json_fwd.hpp>

namespace game
{

// The state dump's sections of this library (null when its controller is not in the scene):
// - ads: what the network has loaded and shows, the pacing, the hour without ads, the requests;
// - privacy: the age range in force and whether personal data was refused;
// - analytics: the events sent, in order, and those still waiting for the age gate.
nlohmann::ordered_json AdsDumpJson();
nlohmann::ordered_json PrivacyDumpJson();
nlohmann::ordered_json AnalyticsDumpJson();

} // namespace game
