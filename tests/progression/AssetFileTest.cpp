#include "progression/AssetFile.h"

#include "common/TempDataDir.h"
#include "platform/device/Device.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace
{
// An empty folder standing for an install prefix: the program goes in bin/.
class Prefix : public test::TempDataDir
{
public:
    Prefix() { fs::create_directories(Bin()); }

    fs::path Bin() const { return fs::path(Path()) / "bin"; }
    fs::path BesideProgram() const { return Bin() / "assets" / "data"; }
    fs::path Shared() const { return fs::path(Path()) / "share" / "twinfield" / "data"; }
};
} // namespace

TEST(AssetFile, DataRootIsFoundBesideTheProgramBeforeTheSharedFolder)
{
    struct Case
    {
        const char* name;
        bool besideProgram;
        bool shared;
        bool expectBeside;
    };
    // With neither folder the shared one is named, so the read error says where it looked.
    const Case cases[] = {
        {"beside only", true, false, true},
        {"shared only", false, true, false},
        {"both", true, true, true},
        {"neither", false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Prefix prefix;
        if (c.besideProgram)
            fs::create_directories(prefix.BesideProgram());
        if (c.shared)
            fs::create_directories(prefix.Shared());

        const fs::path expected = c.expectBeside ? prefix.BesideProgram() : prefix.Shared();
        EXPECT_EQ(game::AssetFile::DataRootBeside(prefix.Bin().string()), expected.string());
    }
}

TEST(AssetFile, AFileInPlaceOfTheDataFolderIsPassedOver)
{
    const Prefix prefix;
    fs::create_directories(prefix.BesideProgram().parent_path());
    {
        std::ofstream(prefix.BesideProgram()) << "not a folder";
    }
    fs::create_directories(prefix.Shared());
    EXPECT_EQ(game::AssetFile::DataRootBeside(prefix.Bin().string()), prefix.Shared().string());
}

TEST(AssetFile, TheBuildPutsTheShippedDataWhereItsProgramsLook)
{
    // Test programs live in the build tree's bin/ like the game, so they find what it finds.
    const std::string root = game::AssetFile::DefaultDataRoot();
    EXPECT_TRUE(fs::is_regular_file(fs::path(root) / "missions.json")) << root;
    EXPECT_EQ(fs::path(root).lexically_relative(platform::Device::ExecutableDirectory()),
              fs::path("../share/twinfield/data"));
}
