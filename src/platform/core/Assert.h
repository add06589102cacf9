#pragma once

#include <string>

namespace platform
{

// A programmer error inside the engine layer (a tween on a destroyed object, a routine started on
// an inactive object): logs the sentence as an error and, in debug builds, stops at an assert.
// The caller then refuses the request. Tests that check the refusal switch the assert off.
void ProgrammerError(const std::string& sentence);

void SetProgrammerErrorsAssert(bool enabled);
bool ProgrammerErrorsAssert();

} // namespace platform
