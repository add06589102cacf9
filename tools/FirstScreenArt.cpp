// Records the art the game's first screen draws, and at which sizes, into the list the boot
// scene's load makes textures from (scenes/FirstScreenArt):
//   twinfield-first-art DATA_DIR OUTPUT.json
// Runs the real boot and game scenes headless, drawn by the software renderer on a 1080 x 1920
// screen, in a data directory of its own that it removes afterwards.

#include "scenes/FirstScreenArt.h"

#include "platform/device/Device.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{
constexpr int ScreenWidth = 1080;
constexpr int ScreenHeight = 1920;
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fputs("usage: twinfield-first-art DATA_DIR OUTPUT.json\n", stderr);
        return 2;
    }
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("twinfield-first-art-" + std::to_string(::getpid()));
    std::error_code error;
    std::filesystem::create_directories(scratch, error);
    platform::Device::SetPersistentDataPath(scratch.string());
    game::FirstScreenArt art;
    std::string reason;
    const bool recorded = game::RecordFirstScreenArt(argv[1], ScreenWidth, ScreenHeight, art, reason) &&
                          game::WriteFirstScreenArt(argv[2], art, reason);
    std::filesystem::remove_all(scratch, error);
    if (!recorded)
    {
        std::fprintf(stderr, "twinfield-first-art: %s\n", reason.c_str());
        return 1;
    }
    return 0;
}
