#include "platform/storage/DurableFile.h"

#include "platform/core/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform
{
namespace
{
std::string DirectoryOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool SyncDirectory(const std::string& directory)
{
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool WriteAll(int fd, const std::string& contents)
{
    const char* data = contents.data();
    size_t left = contents.size();
    while (left > 0)
    {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

// A temporary left by a write that was cut off is removed before a new one is made. Whatever
// stands there that is not a directory goes: unlink removes the name alone, so a link goes and
// never what it points to, and a second name of a file elsewhere, a pipe or a device node go
// without touching what they stand for. A directory may hold anything; it is left alone and the
// write refused.
bool RemoveStaleTemporary(const std::string& temporary)
{
    struct stat info
    {
    };
    if (::lstat(temporary.c_str(), &info) != 0)
        return errno == ENOENT;
    if (S_ISDIR(info.st_mode))
    {
        Log::Warning("File: " + temporary + " is a directory in the way; nothing is written");
        return false;
    }
    if (::unlink(temporary.c_str()) != 0 && errno != ENOENT)
    {
        Log::Warning("File: cannot remove the stale " + temporary + ": " + std::strerror(errno));
        return false;
    }
    return true;
}

// Writes and flushes a complete file at temporary; on failure nothing is left behind. The file is
// created afresh and never through a link: a link planted at its name since the check above
// makes the open fail instead of sending the contents wherever it points.
bool WriteTemporary(const std::string& temporary, const std::string& contents)
{
    if (!RemoveStaleTemporary(temporary))
        return false;
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
    {
        Log::Warning("File: cannot create " + temporary + ": " + std::strerror(errno));
        return false;
    }
    const bool written = WriteAll(fd, contents) && ::fsync(fd) == 0;
    const int savedErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed)
    {
        Log::Warning("File: writing " + temporary +
                     " failed: " + std::strerror(written ? errno : savedErrno));
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

// The temporary goes in place of path, or is removed when that fails (a directory in the way).
bool PutInPlace(const std::string& temporary, const std::string& path)
{
    if (DurableFile::Replace(temporary, path))
        return true;
    ::unlink(temporary.c_str());
    return false;
}

bool IsDirectory(const std::string& path)
{
    struct stat info
    {
    };
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Renames from over to. What stands at to is dropped first when the rename cannot replace it: a
// file or link is unlinked, an empty directory removed; a directory with contents stays and the
// move fails. Nothing at from is not a failure.
bool MoveOver(const std::string& from, const std::string& to)
{
    struct stat info
    {
    };
    if (::lstat(from.c_str(), &info) != 0)
        return errno == ENOENT;
    if (std::rename(from.c_str(), to.c_str()) == 0)
        return true;
    const int renameErrno = errno;
    if (renameErrno == EISDIR || renameErrno == ENOTDIR || renameErrno == ENOTEMPTY || renameErrno == EEXIST)
    {
        const bool dropped = IsDirectory(to) ? ::rmdir(to.c_str()) == 0 : ::unlink(to.c_str()) == 0;
        if (dropped && std::rename(from.c_str(), to.c_str()) == 0)
            return true;
    }
    Log::Warning("File: cannot move " + from + " to " + to + ": " + std::strerror(renameErrno));
    return false;
}

} // namespace

bool DurableFile::Write(const std::string& path, const std::string& contents)
{
    const std::string temporary = path + ".tmp";
    if (!WriteTemporary(temporary, contents))
        return false;
    return PutInPlace(temporary, path);
}

bool DurableFile::WriteKeepingPrevious(const std::string& path, const std::string& contents,
                                       const std::string& previousPath)
{
    const std::string temporary = path + ".tmp";
    if (!WriteTemporary(temporary, contents))
        return false;
    if (std::rename(path.c_str(), previousPath.c_str()) != 0 && errno != ENOENT)
    {
        // The old file stays where it is; the new one still replaces it, only without a copy.
        Log::Warning("File: cannot keep " + path + " as " + previousPath + ": " + std::strerror(errno));
    }
    // Both renames are in one directory: the second flushes it once for the two.
    return PutInPlace(temporary, path);
}

std::optional<std::string> DurableFile::Read(const std::string& path)
{
    return Read(path, std::string().max_size());
}

std::optional<std::string> DurableFile::Read(const std::string& path, size_t maxBytes)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string contents;
    char buffer[16384];
    for (;;)
    {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0)
        {
            if (errno == EINTR)
                continue;
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0)
            break;
        if (static_cast<size_t>(got) > maxBytes - contents.size())
        {
            ::close(fd);
            return std::nullopt;
        }
        contents.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return contents;
}

bool DurableFile::KeepAside(const std::string& path, const std::string& keptPath, int copies)
{
    const auto slot = [&keptPath](int index)
    { return index == 0 ? keptPath : keptPath + "." + std::to_string(index); };
    // Oldest first, so each copy moves into a slot that was just emptied; the oldest one is
    // replaced by the one before it and so dropped.
    for (int index = copies - 1; index > 0; --index)
        MoveOver(slot(index - 1), slot(index));
    if (!MoveOver(path, keptPath))
        return false;
    if (!SyncDirectory(DirectoryOf(keptPath)))
        Log::Warning("File: cannot flush the directory of " + keptPath);
    return true;
}

bool DurableFile::HoldsOtherThanFile(const std::string& path)
{
    struct stat info
    {
    };
    if (::lstat(path.c_str(), &info) != 0)
        return false;
    // Followed this time: a link to a file is read as that file.
    return ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode);
}

bool DurableFile::Exists(const std::string& path)
{
    struct stat info
    {
    };
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool DurableFile::Replace(const std::string& from, const std::string& to)
{
    if (std::rename(from.c_str(), to.c_str()) != 0)
    {
        Log::Warning("File: cannot rename " + from + " to " + to + ": " + std::strerror(errno));
        return false;
    }
    if (!SyncDirectory(DirectoryOf(to)))
        Log::Warning("File: cannot flush the directory of " + to);
    return true;
}

bool DurableFile::Remove(const std::string& path)
{
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

} // namespace platform
