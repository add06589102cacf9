#pragma once

#include <string>

namespace test
{

// A fresh, empty persistent data directory for one test, removed afterwards. The device's data
// path points at it while it lives.
class TempDataDir
{
public:
    TempDataDir();
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;
    ~TempDataDir();

    const std::string& Path() const { return _path; }
    std::string File(const std::string& name) const { return _path + "/" + name; }
    // The file's bytes, or empty when it does not exist.
    std::string Read(const std::string& name) const;
    void Write(const std::string& name, const std::string& contents) const;
    bool Exists(const std::string& name) const;

private:
    std::string _path;
};

} // namespace test
