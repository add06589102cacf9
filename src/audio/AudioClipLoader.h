#pragma once

#include "platform/audio/AudioClip.h"
#include "progression/AudioAsset.h"

#include <string>

namespace game
{

// The folder of the generated sounds, beside the data folder: <dataRoot>/../audio.
std::string AudioFolderBesideData(const std::string& dataRoot);

// Loads every clip the audio catalogue names from the folder, each file once: the effects decoded,
// ready to start at once, the music tracks as their encoded files, decoded while they play. On
// failure returns false with error naming the file and leaves clips as it was.
bool LoadAudioClips(const std::string& folder, const AudioAsset& asset, platform::AudioClipBank& clips,
                    std::string& error);

} // namespace game
