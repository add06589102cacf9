#pragma once

#include "platform/core/Component.h"

#include <cstddef>
#include <string>

namespace game
{

// The rolling file log: each entry is one line of Debug.dat in the persistent data directory,
// "<local date and time><marker><message>", and the file keeps the newest MaxMessages() lines. Sits on the
// debug object; while disabled it writes nothing.
class DebugFile final : public platform::Component
{
public:
    enum class LogType
    {
        Log = 0,
        LogWarning = 1,
        LogError = 2,
        LogException = 3,
    };

    static constexpr const char* FileName = "Debug.dat";
    // A larger file is not a log this component wrote: it is started afresh instead of read.
    static constexpr size_t MaxFileBytes = 1 << 20;

    // Appends one entry. When the file already holds MaxMessages() lines or more, only its newest
    // MaxMessages() - 1 stay, so it ends with MaxMessages() lines (one, with a limit of 0 or less).
    // A message with line breaks takes several lines.
    void Log(const std::string& message, LogType log);

    int MaxMessages() const { return _maxMessages; }
    void SetMaxMessages(int maxMessages) { _maxMessages = maxMessages; }

    static const char* Marker(LogType log);
    static std::string FilePath();

private:
    int _maxMessages = 15;
};

} // namespace game
