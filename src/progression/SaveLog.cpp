#include "progression/SaveLog.h"

#include "diagnostics/Debug.h"
#include "platform/core/Log.h"

namespace game
{

void SaveWarning(const std::string& message)
{
    platform::Log::Warning(message);
    Debug::LogWarning(message);
}

} // namespace game
