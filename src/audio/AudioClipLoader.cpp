#include "audio/AudioClipLoader.h"

#include <filesystem>

namespace game
{

std::string AudioFolderBesideData(const std::string& dataRoot)
{
    return (std::filesystem::path(dataRoot) / ".." / "audio").lexically_normal().string();
}

bool LoadAudioClips(const std::string& folder, const AudioAsset& asset, platform::AudioClipBank& clips,
                    std::string& error)
{
    platform::AudioClipBank loaded;
    auto load = [&](const AudioClipData& data, bool encoded)
    {
        if (loaded.count(data.AudioClip) != 0)
            return true;
        const std::string path = (std::filesystem::path(folder) / data.AudioClip).string();
        std::shared_ptr<const platform::AudioClip> clip =
            encoded ? platform::AudioClip::LoadEncoded(path, error) : platform::AudioClip::Load(path, error);
        if (clip == nullptr)
            return false;
        loaded.emplace(data.AudioClip, std::move(clip));
        return true;
    };
    for (const auto& [type, track] : asset.BackgroundMusicDictionary)
    {
        if (!load(track, true))
            return false;
    }
    for (const auto& [type, effect] : asset.SoundEffectDictionary)
    {
        if (!load(effect, false))
            return false;
    }
    clips = std::move(loaded);
    return true;
}

} // namespace game
