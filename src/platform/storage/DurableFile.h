#pragma once

#include <optional>
#include <string>

namespace platform
{

// Whole-file reads and crash-safe rewrites. A rewrite goes to a temporary file in the same
// directory, is flushed to disk and renamed over the old file, and the directory is flushed, so
// a crash, a power cut or a full disk leaves either the old file or the new one, never half.
// The temporary file is path + ".tmp", made afresh for each write and never through a link;
// whatever stale thing has that name is removed first, unless it is a directory, which refuses
// the write.
class DurableFile
{
public:
    // Every write is checked; on any failure the old file is untouched and false is returned.
    static bool Write(const std::string& path, const std::string& contents);
    // As Write, and the file it replaces is kept as previousPath, replacing the one kept there
    // before; since every file here arrives by rename, the one kept is always complete. The new contents are
    // on disk before the old file moves, so a crash between the two renames leaves the previous file there
    // and the new one in path + ".tmp". With no old file, previousPath is left alone.
    static bool WriteKeepingPrevious(const std::string& path, const std::string& contents,
                                     const std::string& previousPath);
    // The whole file, or nothing when it cannot be read.
    static std::optional<std::string> Read(const std::string& path);
    // As Read, and nothing when the file holds more than maxBytes.
    static std::optional<std::string> Read(const std::string& path, size_t maxBytes);
    static bool Exists(const std::string& path);
    // Something is at path that is not a regular file, nor a link to one: a directory, a dangling
    // link, a device. A read finds nothing there, and a rename onto it fails.
    static bool HoldsOtherThanFile(const std::string& path);
    // Moves whatever is at path (a file, a link, a directory) aside to keptPath, by rename. The
    // copies kept before move along first: keptPath to keptPath + ".1", and so on up to
    // keptPath + "." + (copies - 1); the oldest beyond that is dropped. False when path stays.
    static bool KeepAside(const std::string& path, const std::string& keptPath, int copies);
    // Renames, replacing the target; flushes the directory. False when it fails.
    static bool Replace(const std::string& from, const std::string& to);
    static bool Remove(const std::string& path);
};

} // namespace platform
