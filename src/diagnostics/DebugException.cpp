#include "diagnostics/DebugException.h"

#include "diagnostics/DebugFile.h"
#include "util/StringExtension.h"

namespace game
{

DebugException::~DebugException()
{
    Unsubscribe();
}

void DebugException::Awake()
{
    if (!Enabled())
        return;
    if (DebugFile* file = GetComponent<DebugFile>())
        _debugFile = file->SelfRef();
    _subscription = platform::Log::Subscribe(
        [this](const std::string& message, const std::string& stackTrace, platform::Log::Type type)
        { HandleEngineLog(message, stackTrace, type); });
}

void DebugException::OnDestroy()
{
    Unsubscribe();
}

void DebugException::Unsubscribe()
{
    if (_subscription == 0)
        return;
    platform::Log::Unsubscribe(_subscription);
    _subscription = 0;
}

void DebugException::HandleEngineLog(const std::string& logString, const std::string& stackTrace,
                                     platform::Log::Type log)
{
    if (log != platform::Log::Type::Exception)
        return;
    if (auto* file = static_cast<DebugFile*>(_debugFile.Get()))
    {
        file->Log(logString, DebugFile::LogType::LogException);
        // The first ")" closes the call that threw: one line says where it happened.
        file->Log(StringExtension::RemoveEverythingAfterFirst(stackTrace, ")"),
                  DebugFile::LogType::LogException);
    }
}

} // namespace game
