#include "platform/core/Assert.h"

#include "platform/core/Log.h"

#include <cassert>

namespace platform
{
namespace
{
#ifdef NDEBUG
bool assertEnabled = false;
#else
bool assertEnabled = true;
#endif
} // namespace

void ProgrammerError(const std::string& sentence)
{
    Log::Error(sentence);
    if (assertEnabled)
        assert(!"programmer error: see the log line above");
}

void SetProgrammerErrorsAssert(bool enabled)
{
    assertEnabled = enabled;
}
bool ProgrammerErrorsAssert()
{
    return assertEnabled;
}

} // namespace platform
