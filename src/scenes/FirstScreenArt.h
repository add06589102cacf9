#pragma once

#include "platform/render/ArtSize.h"

#include <string>
#include <vector>

namespace platform
{
class Engine;
} // namespace platform

namespace game
{

// The art the game scene's first screen draws, from its first frame to the one in which the
// main menu takes a tap, at the sizes measured on a screen ScreenHeight pixels high. It is
// recorded at build time (twinfield-first-art) into "first-screen-art.json" beside the data
// folder, and the boot scene's load makes its textures at the window's size, so the hand-over
// from the logo rasterises nothing.
struct FirstScreenArt
{
    float ScreenHeight = 0.0f;
    std::vector<platform::ArtSize> Art;
};

// The recorded list's file for a data folder: "<dataDir>/../first-screen-art.json".
std::string FirstScreenArtFileBeside(const std::string& dataDir);

// False, with the reason in error, for a file that is missing, is not such a list, or names
// art that is not a plain SVG file name or sizes that are not positive.
bool ReadFirstScreenArt(const std::string& path, FirstScreenArt& art, std::string& error);
bool WriteFirstScreenArt(const std::string& path, const FirstScreenArt& art, std::string& error);

// The main menu's Play button is on the screen and takes a tap.
bool MainMenuTakesTaps(const platform::Engine& engine);

// Runs the boot scene and the game scene from the data folder, drawn into a surface of the
// given size without the logo's wait, until the main menu takes a tap, and lists each piece of
// art at each size first drawn on the way. The run keeps its data in the persistent data path,
// which the caller points at a folder of its own. False, with the reason, when the game did not
// reach its main menu.
bool RecordFirstScreenArt(const std::string& dataDir, int width, int height, FirstScreenArt& art,
                          std::string& error);

} // namespace game
