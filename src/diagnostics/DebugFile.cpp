#include "diagnostics/DebugFile.h"

#include "platform/core/Log.h"
#include "platform/device/Culture.h"
#include "platform/device/Device.h"
#include "platform/storage/DurableFile.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace game
{
namespace
{
// The file's lines as a line reader sees them: "\n", "\r\n" and a lone "\r" each end a line, and
// a break at the very end opens no further line.
std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    size_t at = 0;
    while (at < text.size())
    {
        if (text[at] == '\n' || text[at] == '\r')
        {
            lines.push_back(text.substr(start, at - start));
            if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n')
                ++at;
            start = at + 1;
        }
        ++at;
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}
} // namespace

const char* DebugFile::Marker(LogType log)
{
    switch (log)
    {
    case LogType::Log:
        return " - Log: ";
    case LogType::LogWarning:
        return " - LogWarning: ";
    case LogType::LogError:
        return " - LogError: ";
    case LogType::LogException:
        return " - LogException: ";
    }
    return " - Log: ";
}

std::string DebugFile::FilePath()
{
    return platform::Device::PersistentDataPath() + "/" + FileName;
}

void DebugFile::Log(const std::string& message, LogType log)
{
    if (!Enabled())
        return;

    const std::string path = FilePath();
    if (!platform::DurableFile::Exists(path))
        platform::DurableFile::Write(path, "");
    std::optional<std::string> existing;
    if (platform::DurableFile::Exists(path))
    {
        // Every entry reads the whole file: a huge leftover would slow each one down.
        existing = platform::DurableFile::Read(path, MaxFileBytes);
        if (!existing)
            existing = std::string();
    }
    if (!existing)
    {
        platform::Log::Error("DebugFile - File does not exist!");
        return;
    }

    const std::string entry =
        platform::Culture::FormatGeneralDateTime(platform::Culture::Now()) + Marker(log) + message;

    // The whole file is rewritten through a temporary file and a rename, also when only one line is
    // added, so a crash mid-write never leaves a torn log behind.
    std::string contents;
    const std::vector<std::string_view> lines = SplitLines(*existing);
    const size_t maxMessages = static_cast<size_t>(std::max(_maxMessages, 0));
    if (lines.size() >= maxMessages)
    {
        // The newest lines stay, one fewer than the limit, so that with the new entry the file
        // holds exactly maxMessages lines, however many a file from elsewhere brought.
        const size_t keep = maxMessages > 0 ? maxMessages - 1 : 0;
        for (size_t i = lines.size() - std::min(keep, lines.size()); i < lines.size(); ++i)
        {
            contents += lines[i];
            contents += '\n';
        }
    }
    else
    {
        contents = *existing;
    }
    contents += entry;
    contents += '\n';

    if (!platform::DurableFile::Write(path, contents))
        platform::Log::Error("DebugFile - Could not write " + path);
}

} // namespace game
