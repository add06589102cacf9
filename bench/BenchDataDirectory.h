#pragma once

#include "platform/core/Log.h"
#include "platform/device/Device.h"

#include <cstdlib>
#include <filesystem>
#include <stdlib.h>
#include <string>

// A fresh data directory on the same disk as a player's, removed at the end. The log stays off
// the console so it does not disturb the timings.
class BenchDataDirectory
{
public:
    BenchDataDirectory()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "twinfield-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        _path = pattern;
        platform::Log::SetConsoleEnabled(false);
        platform::Device::SetPersistentDataPath(_path);
    }
    BenchDataDirectory(const BenchDataDirectory&) = delete;
    BenchDataDirectory& operator=(const BenchDataDirectory&) = delete;
    ~BenchDataDirectory() { std::filesystem::remove_all(_path); }

    const std::string& Path() const { return _path; }

private:
    std::string _path;
};
