#pragma once

#include <optional>
#include <string>

namespace platform
{

// Whole-file reads and crash-safe rewrites. A rewrite goes to a temporary file in the same
// directory, is flushed to disk and renamed over the old file, and the directory is flushed, so
// a crash, a power cut or a full disk leaves either the old file or the new one, never half.
class DurableFile
{
public:
    // Every write is checked; on any failure the old file is untouched and false is returned.
    static bool Write(const std::string& path, const std::string& contents);
    // The whole file, or nothing when it cannot be read.
    static std::optional<std::string> Read(const std::string& path);
    static bool Exists(const std::string& path);
    // Renames, replacing the target; flushes the directory. False when it fails.
    static bool Replace(const std::string& from, const std::string& to);
    static bool Remove(const std::string& path);
};

} // namespace platform
