#include "common/TempDataDir.h"

#include "platform/device/Device.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace test
{
namespace
{
std::atomic<int> counter{0};
}

TempDataDir::TempDataDir()
{
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("twinfield-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    _path = path.string();
    platform::Device::SetPersistentDataPath(_path);
}

TempDataDir::~TempDataDir()
{
    std::error_code error;
    std::filesystem::remove_all(_path, error);
}

std::string TempDataDir::Read(const std::string& name) const
{
    std::ifstream in(File(name), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void TempDataDir::Write(const std::string& name, const std::string& contents) const
{
    std::ofstream(File(name), std::ios::binary | std::ios::trunc) << contents;
}

bool TempDataDir::Exists(const std::string& name) const
{
    return std::filesystem::exists(File(name));
}

} // namespace test
