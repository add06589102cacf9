#include "progression/AssetFile.h"

#include "platform/device/Device.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace game
{

std::string AssetFile::DefaultDataRoot()
{
    return DataRootBeside(platform::Device::ExecutableDirectory());
}

std::string AssetFile::DataRootBeside(const std::string& programDirectory)
{
    const std::filesystem::path program = programDirectory.empty() ? "." : programDirectory;
    for (const char* root : {BesideProgram, InPrefix})
    {
        const std::filesystem::path data = (program / root / "data").lexically_normal();
        std::error_code error;
        if (std::filesystem::is_directory(data, error))
            return data.string();
    }
    return (program / InPrefix / "data").lexically_normal().string();
}

std::optional<std::string> AssetFile::Read(const std::string& dataRoot, const std::string& fileName,
                                           std::string& error)
{
    const std::string path = dataRoot + "/" + fileName;
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        error = fileName + ": cannot be opened at " + path;
        return std::nullopt;
    }
    // One byte past the cap tells a file at the cap from a larger one.
    std::string text(MaxBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad())
    {
        error = fileName + ": cannot be read at " + path;
        return std::nullopt;
    }
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > MaxBytes)
    {
        error = fileName + ": larger than " + std::to_string(MaxBytes) + " bytes";
        return std::nullopt;
    }
    return text;
}

bool AssetFile::IsSafeFileName(const std::string& name, std::initializer_list<const char*> extensions)
{
    if (name.empty() || name.size() > 128 || name.front() == '.')
        return false;
    for (const char c : name)
    {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-' || c == '.';
        if (!ok)
            return false;
    }
    for (const char* extension : extensions)
    {
        const std::string ending(extension);
        if (name.size() > ending.size() &&
            name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
            return true;
    }
    return false;
}

} // namespace game
