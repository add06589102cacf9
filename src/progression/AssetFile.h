#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>

namespace game
{

// Reading the shipped data files: whole, capped in size, with an error that names the file.
class AssetFile
{
public:
    // Data files are small; anything larger is refused rather than read.
    static constexpr size_t MaxBytes = 256 * 1024;

    // The data folder of the source tree, where the shipped JSON data assets live.
    static std::string DefaultDataRoot();
    // The file's text, or nothing with error set to "<fileName>: <why>".
    static std::optional<std::string> Read(const std::string& dataRoot, const std::string& fileName,
                                           std::string& error);
    // A plain file name (letters, digits, '_', '-', '.', no leading '.') ending in one of the
    // extensions given, e.g. {".svg", ".png"}: never a path out of its folder.
    static bool IsSafeFileName(const std::string& name, std::initializer_list<const char*> extensions);
};

} // namespace game
