#pragma once

#include "platform/core/Math.h"
#include "progression/BackgroundMusicType.h"
#include "progression/SoundEffectType.h"

#include <map>
#include <string>

namespace game
{

// One clip of the audio catalogue and how it is played. Music uses the clip and the group only.
struct AudioClipData
{
    std::string AudioClip;              // the sound's file name in the generated audio folder
    float Volume = 1.0f;                // 0..1
    platform::Vector2 PitchRange{1, 1}; // lowest and highest pitch; a random value between is used
    std::string AudioMixerGroup;        // the mixer group the player is routed to
};

using BackgroundMusicData = AudioClipData;
using SoundEffectData = AudioClipData;

// The music tracks and the sound effects by kind. Read-only at run time.
struct AudioAsset
{
    // The mixer groups a clip may be routed to; each exposes one volume parameter.
    static constexpr const char* MusicMixerGroup = "BGM";
    static constexpr const char* EffectsMixerGroup = "SFX";

    std::map<BackgroundMusicType, BackgroundMusicData> BackgroundMusicDictionary;
    std::map<SoundEffectType, SoundEffectData> SoundEffectDictionary;
};

} // namespace game
