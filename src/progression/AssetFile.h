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

    // Where the shipped assets (data/, sprites/) are looked for, beside the running program:
    // its own assets/ folder (a portable copy), then ../share/twinfield (an install prefix; the
    // build tree is laid out as one).
    static constexpr const char* BesideProgram = "assets";
    static constexpr const char* InPrefix = "../share/twinfield";

    // The data folder of the shipped JSON data assets, found from the running program.
    static std::string DefaultDataRoot();
    // <root>/data of the first root above (relative to the program's folder) that holds a data
    // folder; with none, the prefix's, so that a failed read names where it looked.
    static std::string DataRootBeside(const std::string& programDirectory);
    // The file's text, or nothing with error set to "<fileName>: <why>".
    static std::optional<std::string> Read(const std::string& dataRoot, const std::string& fileName,
                                           std::string& error);
    // A plain file name (letters, digits, '_', '-', '.', no leading '.') ending in one of the
    // extensions given, e.g. {".svg", ".png"}: never a path out of its folder.
    static bool IsSafeFileName(const std::string& name, std::initializer_list<const char*> extensions);
};

} // namespace game
