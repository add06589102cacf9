#pragma once

#include "platform/core/Singleton.h"
#include "progression/SaveGameData.h"

#include <string>

namespace game
{

// Holds the save record and its file "<data dir>/GameData.dat", a JSON text whose last member is
// a digest of the text before it. Loaded once in Awake, before anything reads the record; every
// change that must last is followed by SaveGame(). Saves asked for during a frame are written
// together, once, when the frame ends (or earlier, on an application pause or when the controller
// goes); outside a frame the file is rewritten at once. A file whose digest does not match is kept
// in memory and puts the controller into Hacked for the run: nothing is written then. One per
// game, kept across scene loads, reached through Instance().
class SaveGameController final : public platform::Singleton<SaveGameController>
{
public:
    static constexpr const char* FileName = "GameData.dat";
    // Larger files are treated as unreadable rather than read into memory.
    static constexpr size_t MaxFileBytes = 1 << 20;
    // Unreadable files kept aside, newest first: GameData.dat.bad, then .bad.1 and .bad.2.
    static constexpr int UnreadableCopies = 3;

    game::SaveGameData& SaveGameData() { return _saveGameData; }
    const game::SaveGameData& SaveGameData() const { return _saveGameData; }
    bool Hacked() const { return _hacked; }

    // Stamps the version, computes the digest and rewrites the file, at the end of the frame when
    // called inside one; does nothing while Hacked.
    void SaveGame();
    // Writes a save that waits for the end of the frame now; nothing when none waits.
    void FlushSave();
    // Reads the file into memory and checks its digest and version. A file that cannot be read
    // or parsed (or a directory in its place) is kept as GameData.dat.bad, the older bad ones
    // moving along to .bad.1 and .bad.2; the previous generation, GameData.dat.bak, is loaded
    // instead when its digest holds, and otherwise a new record is written.
    void LoadGame();
    // A new record, saved and read back.
    void EraseGame();

    static std::string FilePath();
    // The digest of a save text: SHA-256, as 64 lower-case hex digits, of the text up to and
    // including the last "HashOfContents", or of the whole text when that is absent or at 0.
    static std::string ContentsDigest(const std::string& text);

protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void LoadGame(bool mayErase);
    // False when nothing was written (Hacked, or the write failed).
    bool WriteFile();
    bool LoadPreviousGeneration();
    // Makes a record read from disk the one in memory: ranges repaired, version checked.
    void Adopt(game::SaveGameData record);

    bool _hacked = false;      // set by a failed digest check; never cleared during a run
    bool _savePending = false; // asked for in this frame, written when it ends
    game::SaveGameData _saveGameData;
};

} // namespace game
