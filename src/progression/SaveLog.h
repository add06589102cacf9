#pragma once

#include <string>

namespace game
{

// A problem with the save file, reported to the engine's log and to the file log, where a
// tester reading Debug.dat finds it beside what else happened.
void SaveWarning(const std::string& message);

} // namespace game
