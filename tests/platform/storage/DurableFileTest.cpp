#include "platform/storage/DurableFile.h"

#include "common/TempDataDir.h"
#include "platform/core/Log.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

using platform::DurableFile;
namespace fs = std::filesystem;

namespace
{
// A data directory for the files under test and, beside it, a directory standing for the rest of
// the disk, which no write may reach.
class DurableFileTest : public testing::Test
{
protected:
    void SetUp() override { platform::Log::SetConsoleEnabled(false); }
    void TearDown() override { platform::Log::SetConsoleEnabled(true); }

    std::string Path(const std::string& name) const { return _data.File(name); }
    std::string Outside(const std::string& name) const { return _outside.File(name); }

    test::TempDataDir _outside;
    test::TempDataDir _data;
};
} // namespace

TEST_F(DurableFileTest, WriteNeverFollowsWhatStandsAtTheTemporaryName)
{
    enum class Planted
    {
        StaleFile,    // a temporary left by a write that was cut off
        SymbolicLink, // pointing at the victim
        HardLink,     // another name of the victim itself
        Pipe,         // a named pipe, which would block an open for writing
    };
    struct Case
    {
        const char* what;
        Planted planted;
        bool victimExists; // for a symbolic link: does it point at an existing file
    };
    const Case cases[] = {
        {"a stale temporary file", Planted::StaleFile, false},
        {"a link to a file elsewhere", Planted::SymbolicLink, true},
        {"a link to a file not made yet", Planted::SymbolicLink, false},
        {"a second name of a file elsewhere", Planted::HardLink, true},
        {"a named pipe", Planted::Pipe, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        fs::remove(Path("save.tmp"));
        fs::remove(Outside("victim"));
        if (c.victimExists)
            _outside.Write("victim", "precious");
        switch (c.planted)
        {
        case Planted::StaleFile:
            _data.Write("save.tmp", "half a save");
            break;
        case Planted::SymbolicLink:
            fs::create_symlink(Outside("victim"), Path("save.tmp"));
            break;
        case Planted::HardLink:
            fs::create_hard_link(Outside("victim"), Path("save.tmp"));
            break;
        case Planted::Pipe:
            ASSERT_EQ(::mkfifo(Path("save.tmp").c_str(), 0644), 0);
            break;
        }

        ASSERT_TRUE(DurableFile::Write(Path("save"), "new contents"));
        EXPECT_EQ(_data.Read("save"), "new contents");
        EXPECT_FALSE(fs::exists(fs::symlink_status(Path("save.tmp"))));
        EXPECT_FALSE(fs::is_symlink(Path("save")));
        EXPECT_EQ(fs::exists(Outside("victim")), c.victimExists) << "nothing is made through the link";
        if (c.victimExists)
        {
            EXPECT_EQ(_outside.Read("victim"), "precious");
        }
    }
}

TEST_F(DurableFileTest, ALinkAtTheFileItselfIsReplacedNotWrittenThrough)
{
    _outside.Write("victim", "precious");
    fs::create_symlink(Outside("victim"), Path("save"));
    ASSERT_TRUE(DurableFile::WriteKeepingPrevious(Path("save"), "new contents", Path("save.bak")));
    EXPECT_EQ(_outside.Read("victim"), "precious");
    EXPECT_FALSE(fs::is_symlink(Path("save")));
    EXPECT_EQ(_data.Read("save"), "new contents");
    EXPECT_TRUE(fs::is_symlink(Path("save.bak"))) << "the link itself is what was kept";
}

TEST_F(DurableFileTest, ADirectoryInTheWayFailsTheWriteAndLeavesNoTemporary)
{
    struct Case
    {
        const char* what;
        const char* directory;
    };
    const Case cases[] = {
        {"at the temporary name", "save.tmp"},
        {"at the file itself", "save"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        fs::remove_all(Path("save"));
        fs::remove_all(Path("save.tmp"));
        fs::create_directory(Path(c.directory));
        _data.Write(std::string(c.directory) + "/inside", "kept");

        EXPECT_FALSE(DurableFile::Write(Path("save"), "new contents"));
        EXPECT_TRUE(fs::is_directory(Path(c.directory)));
        EXPECT_EQ(_data.Read(std::string(c.directory) + "/inside"), "kept");
        if (std::string(c.directory) != "save.tmp")
        {
            EXPECT_FALSE(fs::exists(fs::symlink_status(Path("save.tmp")))) << "no stale temporary";
        }
    }
}

TEST_F(DurableFileTest, HoldsOtherThanFileTellsFilesFromEverythingElse)
{
    _data.Write("file", "x");
    fs::create_directory(Path("directory"));
    fs::create_symlink(Path("file"), Path("link to file"));
    fs::create_symlink(Path("directory"), Path("link to directory"));
    fs::create_symlink(Path("nothing"), Path("dangling link"));
    struct Case
    {
        const char* name;
        bool other;
    };
    const Case cases[] = {
        {"missing", false},          {"file", false},         {"link to file", false}, {"directory", true},
        {"link to directory", true}, {"dangling link", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DurableFile::HoldsOtherThanFile(Path(c.name)), c.other);
    }
}

TEST_F(DurableFileTest, KeepAsideKeepsTheNewestCopiesAndDropsTheOldest)
{
    for (int i = 1; i <= 5; ++i)
    {
        _data.Write("save", "bad " + std::to_string(i));
        ASSERT_TRUE(DurableFile::KeepAside(Path("save"), Path("save.bad"), 3));
        EXPECT_FALSE(fs::exists(Path("save")));
    }
    EXPECT_EQ(_data.Read("save.bad"), "bad 5");
    EXPECT_EQ(_data.Read("save.bad.1"), "bad 4");
    EXPECT_EQ(_data.Read("save.bad.2"), "bad 3");
    EXPECT_FALSE(fs::exists(Path("save.bad.3")));

    // With a single copy, each one replaces the last.
    _data.Write("other", "first");
    ASSERT_TRUE(DurableFile::KeepAside(Path("other"), Path("other.bad"), 1));
    _data.Write("other", "second");
    ASSERT_TRUE(DurableFile::KeepAside(Path("other"), Path("other.bad"), 1));
    EXPECT_EQ(_data.Read("other.bad"), "second");
    EXPECT_FALSE(fs::exists(Path("other.bad.1")));

    EXPECT_TRUE(DurableFile::KeepAside(Path("missing"), Path("missing.bad"), 3)) << "nothing to move";
    EXPECT_FALSE(fs::exists(Path("missing.bad")));
}

TEST_F(DurableFileTest, KeepAsideMovesDirectoriesAndLinksWholeAndNeverFollowsThem)
{
    _outside.Write("victim", "precious");
    // The oldest copies are a file and a link; a directory with contents comes in on top.
    _data.Write("save", "a bad file");
    ASSERT_TRUE(DurableFile::KeepAside(Path("save"), Path("save.bad"), 3));
    fs::create_symlink(Outside("victim"), Path("save"));
    ASSERT_TRUE(DurableFile::KeepAside(Path("save"), Path("save.bad"), 3));
    fs::create_directory(Path("save"));
    _data.Write("save/inside", "kept");
    ASSERT_TRUE(DurableFile::KeepAside(Path("save"), Path("save.bad"), 3));

    EXPECT_TRUE(fs::is_directory(Path("save.bad")));
    EXPECT_EQ(_data.Read("save.bad/inside"), "kept");
    EXPECT_TRUE(fs::is_symlink(Path("save.bad.1")));
    EXPECT_EQ(_data.Read("save.bad.2"), "a bad file");

    // Later copies push them along: the directory moves with its contents, and takes the last
    // slot from the link by dropping the link, never what it points to.
    _data.Write("save", "newest");
    ASSERT_TRUE(DurableFile::KeepAside(Path("save"), Path("save.bad"), 3));
    EXPECT_EQ(_data.Read("save.bad"), "newest");
    EXPECT_TRUE(fs::is_directory(Path("save.bad.1")));
    EXPECT_TRUE(fs::is_symlink(Path("save.bad.2")));
    _data.Write("save", "newer still");
    ASSERT_TRUE(DurableFile::KeepAside(Path("save"), Path("save.bad"), 3));
    EXPECT_EQ(_data.Read("save.bad"), "newer still");
    EXPECT_EQ(_data.Read("save.bad.1"), "newest");
    EXPECT_EQ(_data.Read("save.bad.2/inside"), "kept");
    EXPECT_EQ(_outside.Read("victim"), "precious");
}
