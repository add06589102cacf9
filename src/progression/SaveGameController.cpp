#include "progression/SaveGameController.h"

#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/crypto/Sha256.h"
#include "platform/device/Device.h"
#include "platform/storage/DurableFile.h"
#include "progression/SaveLog.h"

#include <string_view>
#include <utility>

namespace game
{
namespace
{
constexpr std::string_view DigestKey = "HashOfContents";

std::string PreviousPath()
{
    return SaveGameController::FilePath() + ".bak";
}
std::string UnreadablePath()
{
    return SaveGameController::FilePath() + ".bad";
}

bool KeepAsUnreadable(const std::string& path)
{
    return platform::DurableFile::KeepAside(path, UnreadablePath(), SaveGameController::UnreadableCopies);
}

// A directory or the like where a save or its previous copy belongs would refuse every rename onto
// it: the save could not be written, or would keep no previous copy. Moved aside like a bad file.
void MoveAsideIfNotAFile(const std::string& path)
{
    if (!platform::DurableFile::HoldsOtherThanFile(path))
        return;
    if (KeepAsUnreadable(path))
        SaveWarning("Save: " + path + " is not a file; moved aside as " + UnreadablePath());
    else
        SaveWarning("Save: " + path + " is not a file and cannot be moved aside; saving may fail");
}

// The end of the frame for saves: however many changes a frame saw, one write.
class SaveAtEndOfFrame final : public platform::EngineSystem
{
public:
    void EndFrame() override
    {
        if (SaveGameController* save = SaveGameController::Instance())
            save->FlushSave();
    }
};
} // namespace

std::string SaveGameController::FilePath()
{
    return platform::Device::PersistentDataPath() + "/" + FileName;
}

std::string SaveGameController::ContentsDigest(const std::string& text)
{
    // The cut ends with the key word itself, so the digest written after it never covers itself.
    const size_t position = text.rfind(DigestKey);
    std::string_view covered = text;
    if (position != std::string::npos && position > 0)
        covered = covered.substr(0, position + DigestKey.size());
    return platform::Sha256::HexHash(covered);
}

void SaveGameController::Awake()
{
    if (!ClaimInstance())
        return;
    LoadGame();
}

void SaveGameController::SaveGame()
{
    if (_hacked)
        return;
    platform::Engine& engine = Object().OwnerEngine();
    if (!engine.InFrame())
    {
        WriteFile();
        return;
    }
    if (!_savePending)
        engine.System<SaveAtEndOfFrame>();
    _savePending = true;
}

void SaveGameController::FlushSave()
{
    if (_savePending)
        WriteFile();
}

void SaveGameController::OnApplicationPause(bool /*paused*/)
{
    // The app may be killed while paused without another frame.
    FlushSave();
}

void SaveGameController::OnDestroy()
{
    FlushSave();
}

void SaveGameController::LoadGame()
{
    LoadGame(true);
}

void SaveGameController::EraseGame()
{
    _saveGameData = game::SaveGameData();
    if (WriteFile())
    {
        // Read back without erasing again: a file that cannot be read back right after it was
        // written would otherwise loop here forever.
        LoadGame(false);
    }
    else if (!_hacked)
    {
        SaveWarning("Save: a new record could not be written to " + FilePath() +
                    "; progress is kept in memory for this run only");
    }
}

void SaveGameController::LoadGame(bool mayErase)
{
    const std::string path = FilePath();
    _saveGameData = game::SaveGameData();
    MoveAsideIfNotAFile(path);
    MoveAsideIfNotAFile(PreviousPath());

    if (!platform::DurableFile::Exists(path))
    {
        // Missing beside a previous generation: a save was cut off between its two renames.
        if (platform::DurableFile::Exists(PreviousPath()) && LoadPreviousGeneration())
            return;
        if (mayErase)
            EraseGame();
        return;
    }

    const std::optional<std::string> text = platform::DurableFile::Read(path, MaxFileBytes);
    std::string error = "cannot be read or is larger than " + std::to_string(MaxFileBytes) + " bytes";
    std::optional<game::SaveGameData> record;
    if (text)
        record = game::SaveGameData::FromJsonText(*text, error);
    if (!record)
    {
        // Kept aside before anything replaces it, so a player or developer can still look at it.
        const std::string why = "Save: " + path + " is not a save record (" + error + ")";
        if (KeepAsUnreadable(path))
            SaveWarning(why + "; kept as " + UnreadablePath());
        else
            SaveWarning(why);
        if (LoadPreviousGeneration())
            return;
        if (mayErase)
        {
            SaveWarning("Save: no usable previous copy; starting from a new record");
            EraseGame();
        }
        return;
    }

    // Checked on the text as read, before any repair, so repairs never change the verdict.
    if (record->HashOfContents != ContentsDigest(*text))
        _hacked = true;
    Adopt(std::move(*record));
}

bool SaveGameController::LoadPreviousGeneration()
{
    const std::string previous = PreviousPath();
    if (!platform::DurableFile::Exists(previous))
        return false;
    const std::optional<std::string> text = platform::DurableFile::Read(previous, MaxFileBytes);
    std::string error = "cannot be read";
    std::optional<game::SaveGameData> record;
    if (text)
        record = game::SaveGameData::FromJsonText(*text, error);
    if (record && record->HashOfContents != ContentsDigest(*text))
    {
        error = "its digest does not hold";
        record.reset();
    }
    if (!record)
    {
        SaveWarning("Save: the previous copy " + previous + " is not usable either (" + error + ")");
        return false;
    }
    SaveWarning("Save: loaded the previous copy " + previous);
    // Put back in place byte for byte, so the save file exists again with a digest that holds
    // and the previous copy stays as it was.
    if (!platform::DurableFile::Write(FilePath(), *text))
        SaveWarning("Save: could not put the previous copy back as " + FilePath());
    Adopt(std::move(*record));
    return true;
}

void SaveGameController::Adopt(game::SaveGameData record)
{
    if (record.Repair())
        SaveWarning("Save: values out of range in the save record were brought into range");
    // A new version may be worth a new rating; nothing else depends on the version.
    if (record.Version != platform::Device::Version())
        record.UIRateGameEnabled = true;
    _saveGameData = std::move(record);
}

bool SaveGameController::WriteFile()
{
    // A write covers every change made so far, so whatever waited is done, written or refused.
    _savePending = false;
    if (_hacked)
        return false;
    _saveGameData.Version = platform::Device::Version();
    // Serialized twice: the first text (still holding the old digest) gives the digest, the
    // second carries it. Both agree up to the key word, which is all the digest covers.
    _saveGameData.HashOfContents = ContentsDigest(_saveGameData.ToJsonText());
    const std::string text = _saveGameData.ToJsonText();
    const std::string path = FilePath();
    if (!platform::DurableFile::WriteKeepingPrevious(path, text, PreviousPath()))
    {
        SaveWarning("Save: could not write " + path + "; the last saved progress stays on disk");
        return false;
    }
    return true;
}

} // namespace game
