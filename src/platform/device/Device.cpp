#include "platform/device/Device.h"

#include "platform/core/Journal.h"
#include "platform/core/Log.h"

#include <SDL.h>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#ifndef TWINFIELD_VERSION
#define TWINFIELD_VERSION "0.0.0"
#endif

namespace platform
{
namespace
{
struct DeviceState
{
    Device::PlatformType Platform = Device::PlatformType::Desktop;
    std::string DataPath;
    Device::NetworkReachability Reachability = Device::NetworkReachability::ReachableViaLocalAreaNetwork;
    int Vibrations = 0;
    std::string LastUrl;
    bool OpenUrlEnabled = true;
    bool QuitRequested = false;
};

DeviceState state;

std::string DefaultDataPath()
{
    std::string path;
    if (char* pref = SDL_GetPrefPath("Pelmora", "Twinfield"))
    {
        path = pref;
        SDL_free(pref);
    }
    if (path.empty())
        path = "./data";
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string FindExecutableDirectory()
{
    std::string path;
    // SDL reads the program's own path from the system (on Linux /proc/self/exe); it needs no
    // SDL_Init.
    if (char* base = SDL_GetBasePath())
    {
        path = base;
        SDL_free(base);
    }
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

bool AllowedScheme(const std::string& url)
{
    const size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0)
        return false;
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static const char* const allowed[] = {"http", "https", "mailto", "market", "itms-apps", "itms-appss"};
    return std::any_of(std::begin(allowed), std::end(allowed), [&](const char* s) { return scheme == s; });
}
} // namespace

Device::PlatformType Device::Platform()
{
    return state.Platform;
}
void Device::SetPlatform(PlatformType platform)
{
    state.Platform = platform;
}

const char* Device::PlatformName(PlatformType platform)
{
    switch (platform)
    {
    case PlatformType::Desktop:
        return "desktop";
    case PlatformType::Android:
        return "android";
    case PlatformType::IOS:
        return "ios";
    }
    return "desktop";
}

const std::string& Device::PersistentDataPath()
{
    if (state.DataPath.empty())
        SetPersistentDataPath(DefaultDataPath());
    return state.DataPath;
}

void Device::SetPersistentDataPath(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error)
        Log::Warning("Device: cannot create the data directory " + path + ": " + error.message());
    state.DataPath = std::move(path);
}

const std::string& Device::ExecutableDirectory()
{
    static const std::string directory = FindExecutableDirectory();
    return directory;
}

std::string Device::Version()
{
    return TWINFIELD_VERSION;
}
std::string Device::ProductName()
{
    return "Twinfield";
}
std::string Device::CompanyName()
{
    return "Pelmora";
}

Device::NetworkReachability Device::InternetReachability()
{
    return state.Reachability;
}
void Device::SetInternetReachability(NetworkReachability reachability)
{
    state.Reachability = reachability;
}

void Device::Vibrate()
{
    ++state.Vibrations;
}
int Device::VibrationCount()
{
    return state.Vibrations;
}

bool Device::OpenURL(const std::string& url)
{
    if (!AllowedScheme(url))
    {
        Log::Warning("Device: refused to open \"" + url +
                     "\": only http, https, mailto and store links open");
        return false;
    }
    state.LastUrl = url;
    if (!state.OpenUrlEnabled)
    {
        Journal::Record("open " + url);
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0)
    {
        Log::Warning(std::string("Device: the system could not open the link: ") + SDL_GetError());
        return false;
    }
    return true;
}

const std::string& Device::LastOpenedURL()
{
    return state.LastUrl;
}
void Device::SetOpenURLEnabled(bool enabled)
{
    state.OpenUrlEnabled = enabled;
}

void Device::Quit()
{
    state.QuitRequested = true;
}
bool Device::QuitRequested()
{
    return state.QuitRequested;
}

void Device::Reset()
{
    const std::string path = state.DataPath;
    state = DeviceState{};
    state.DataPath = path;
}

} // namespace platform
