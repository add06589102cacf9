#include "diagnostics/DebugFile.h"

#include "DiagnosticsFixture.h"
#include "platform/device/Device.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
class DebugFile : public DiagnosticsFixture
{
protected:
    game::DebugFile& file = engine.CreateObject("Debug").AddComponent<game::DebugFile>();
};
} // namespace

TEST_F(DebugFile, WritesOneLineWithDateMarkerAndMessage)
{
    struct Case
    {
        game::DebugFile::LogType type;
        const char* marker;
    };
    const Case cases[] = {
        {game::DebugFile::LogType::Log, " - Log: "},
        {game::DebugFile::LogType::LogWarning, " - LogWarning: "},
        {game::DebugFile::LogType::LogError, " - LogError: "},
        {game::DebugFile::LogType::LogException, " - LogException: "},
    };
    std::string expected;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.marker);
        file.Log("Ad Error - Must enable the banner ad.", c.type);
        expected += Line(c.marker, "Ad Error - Must enable the banner ad.");
        EXPECT_EQ(LogText(), expected);
    }
    EXPECT_EQ(LogText().substr(0, 46), "12/23/2026 3:04:05 PM - Log: Ad Error - Must e");
}

TEST_F(DebugFile, KeepsTheNewestLinesOnceFull)
{
    for (int i = 1; i <= 16; ++i)
    {
        file.Log("entry " + std::to_string(i), game::DebugFile::LogType::Log);
        if (i == 15)
        {
            SCOPED_TRACE("the 15th entry still fits");
            EXPECT_NE(LogText().find("entry 1\n"), std::string::npos);
        }
    }
    std::string expected;
    for (int i = 2; i <= 16; ++i)
        expected += Line(" - Log: ", "entry " + std::to_string(i));
    EXPECT_EQ(LogText(), expected);

    file.Log("entry 17", game::DebugFile::LogType::Log);
    EXPECT_EQ(LogText(), expected.substr(expected.find('\n') + 1) + Line(" - Log: ", "entry 17"));
}

TEST_F(DebugFile, HonoursASmallerLimit)
{
    file.SetMaxMessages(3);
    for (const char* message : {"a", "b", "c", "d", "e"})
        file.Log(message, game::DebugFile::LogType::LogWarning);
    EXPECT_EQ(LogText(),
              Line(" - LogWarning: ", "c") + Line(" - LogWarning: ", "d") + Line(" - LogWarning: ", "e"));
}

// A message with line breaks takes several lines, and each later entry drops only the single
// oldest line once the file is full.
TEST_F(DebugFile, MultiLineMessageTakesSeveralLines)
{
    file.SetMaxMessages(3);
    file.Log("one", game::DebugFile::LogType::Log);
    file.Log("first\nsecond\r\nthird", game::DebugFile::LogType::LogError);
    EXPECT_EQ(LogText(),
              Line(" - Log: ", "one") + std::string(Stamp) + " - LogError: first\nsecond\r\nthird\n");

    file.Log("two", game::DebugFile::LogType::Log);
    // Four lines were there: the newest two stay, so that with the new entry there are three.
    EXPECT_EQ(LogText(), "second\nthird\n" + Line(" - Log: ", "two"));
}

TEST_F(DebugFile, AFileWithMoreLinesThanTheLimitEndsWithExactlyTheLimit)
{
    for (const int existing : {0, 1, 14, 15, 16, 17, 40})
    {
        SCOPED_TRACE(testing::Message() << existing << " lines before");
        std::string old;
        for (int i = 1; i <= existing; ++i)
            old += "old " + std::to_string(i) + "\n";
        data.Write("Debug.dat", old);

        file.Log("new", game::DebugFile::LogType::Log);
        std::string expected;
        for (int i = std::max(1, existing - 13); i <= existing; ++i)
            expected += "old " + std::to_string(i) + "\n";
        if (existing < 15)
            expected = old;
        EXPECT_EQ(LogText(), expected + Line(" - Log: ", "new"));
        const std::string text = LogText();
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::min(existing + 1, 15));
    }
}

TEST_F(DebugFile, DisabledWritesNothing)
{
    file.SetEnabled(false);
    file.Log("hidden", game::DebugFile::LogType::LogError);
    EXPECT_FALSE(LogExists());

    file.SetEnabled(true);
    file.Log("shown", game::DebugFile::LogType::Log);
    EXPECT_EQ(LogText(), Line(" - Log: ", "shown"));
}

TEST_F(DebugFile, RewritesLeaveNoTemporaryFilesBehind)
{
    file.SetMaxMessages(2);
    for (int i = 0; i < 5; ++i)
        file.Log("x", game::DebugFile::LogType::Log);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data.Path()))
    {
        ++files;
        EXPECT_EQ(entry.path().filename(), "Debug.dat");
    }
    EXPECT_EQ(files, 1);
}

TEST_F(DebugFile, ContinuesAnExistingFileFromAnEarlierRun)
{
    data.Write("Debug.dat", "old 1\nold 2\n");
    file.SetMaxMessages(2);
    file.Log("new", game::DebugFile::LogType::Log);
    EXPECT_EQ(LogText(), "old 2\n" + Line(" - Log: ", "new"));
}

TEST_F(DebugFile, OversizedFileIsStartedAfresh)
{
    data.Write("Debug.dat", std::string(game::DebugFile::MaxFileBytes + 1, 'x') + "\n");
    file.Log("new", game::DebugFile::LogType::Log);
    EXPECT_EQ(LogText(), Line(" - Log: ", "new"));
}

TEST_F(DebugFile, ReportsToTheEnginesLogWhenTheFileCannotBeMade)
{
    // A plain file where the data directory should be: nothing can be created below it.
    data.Write("blocker", "");
    platform::Device::SetPersistentDataPath(data.File("blocker") + "/data");
    std::vector<std::string> errors;
    const int id = platform::Log::Subscribe(
        [&errors](const std::string& message, const std::string&, platform::Log::Type type)
        {
            if (type == platform::Log::Type::Error)
                errors.push_back(message);
        });
    file.Log("lost", game::DebugFile::LogType::Log);
    platform::Log::Unsubscribe(id);
    platform::Device::SetPersistentDataPath(data.Path());

    EXPECT_NE(std::find(errors.begin(), errors.end(), "DebugFile - File does not exist!"), errors.end());
    EXPECT_EQ(data.Read("blocker"), "");
}
