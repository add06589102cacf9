#include "scenes/BootScene.h"

#include "boot/LoadSceneController.h"
#include "common/TempDataDir.h"
#include "diagnostics/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/render/RenderSurface.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Text.h"
#include "progression/AssetFile.h"
#include "scenes/FirstScreenArt.h"
#include "scenes/GameScene.h"
#include "ui/UIController.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
constexpr float Frame = 0.05f;

// Steps the boot scene until another scene is active or the limit passes; the time it took.
double RunBoot(platform::Engine& engine, double limitSeconds)
{
    const double start = platform::Time::UnscaledTime();
    while (engine.ActiveScene().Name() == game::BootSceneName &&
           platform::Time::UnscaledTime() - start < limitSeconds && !engine.QuitRequested())
        engine.Step(Frame);
    return platform::Time::UnscaledTime() - start;
}
} // namespace

TEST(BootScene, ShowsTheLogoThenHandsOverToTheGameScene)
{
    test::TempDataDir data;
    game::Debug::ResetLookup();
    platform::Engine engine;
    game::SetUpEngine(engine, game::StartOptions{game::AssetFile::DefaultDataRoot(), true, {}, false});
    ASSERT_TRUE(engine.LoadScene(game::BootSceneName));
    ASSERT_NE(engine.Find("Boot Canvas"), nullptr);

    const double seconds = RunBoot(engine, 10.0);
    EXPECT_EQ(engine.ActiveScene().Name(), game::GameSceneName);
    EXPECT_GE(seconds, game::LoadSceneController::MinimumDisplaySeconds - 1e-6);
    EXPECT_LE(seconds, game::LoadSceneController::MinimumDisplaySeconds + 3 * Frame);
    engine.Step(Frame);
    engine.Step(Frame);
    EXPECT_NE(game::UIController::Instance(), nullptr);
    EXPECT_EQ(engine.Find("Boot Canvas"), nullptr);
    EXPECT_EQ(engine.FindObjectOfType<game::LoadSceneController>(true), nullptr);
}

TEST(BootScene, BadDataAssetIsShownAndEndsTheRunWithAFault)
{
    test::TempDataDir data;
    const fs::path assets = fs::path(data.Path()) / "assets";
    fs::copy(fs::path(game::AssetFile::DefaultDataRoot()), assets, fs::copy_options::recursive);
    {
        std::ofstream(assets / "missions.json") << "{ not json";
    }
    game::Debug::ResetLookup();
    platform::Engine engine;
    game::SetUpEngine(engine, game::StartOptions{assets.string(), true, {}, false});
    ASSERT_TRUE(engine.LoadScene(game::BootSceneName));
    for (int i = 0; i < 3; ++i)
        engine.Step(Frame);
    const platform::GameObject* failure = engine.Find("Failure");
    ASSERT_NE(failure, nullptr);
    const std::string shown = failure->GetComponentInChildren<platform::Text>()->GetText();
    EXPECT_NE(shown.find("missions.json"), std::string::npos) << shown;

    RunBoot(engine, 20.0);
    EXPECT_EQ(engine.ActiveScene().Name(), game::BootSceneName) << "the game scene never starts";
    EXPECT_TRUE(engine.QuitRequested());
    EXPECT_NE(engine.ExitStatus(), 0);
}

namespace
{
// The shipped asset folders, linked into a folder of their own, with the first screen's art
// recorded beside them as the build records it.
class RecordedAssets
{
public:
    RecordedAssets()
    {
        fs::create_directories(_root);
        const fs::path shipped = fs::path(game::AssetFile::DefaultDataRoot()).parent_path();
        for (const char* folder : {"data", "sprites", "audio"})
            fs::create_directory_symlink(shipped / folder, _root / folder);
    }
    ~RecordedAssets()
    {
        std::error_code error;
        fs::remove_all(_root, error);
    }

    std::string DataDir() const { return (_root / "data").string(); }
    std::string ArtFile() const { return game::FirstScreenArtFileBeside(DataDir()); }

    bool Record(std::string& error) const
    {
        test::TempDataDir scratch;
        game::Debug::ResetLookup();
        game::FirstScreenArt art;
        return game::RecordFirstScreenArt(DataDir(), 1080, 1920, art, error) && !art.Art.empty() &&
               game::WriteFirstScreenArt(ArtFile(), art, error);
    }

private:
    fs::path _root = fs::temp_directory_path() / ("boot_scene_test_" + std::to_string(::getpid()));
};
} // namespace

TEST(BootScene, TheMainMenuRasterisesNothingAfterTheLoadAtAnyWindowSize)
{
    RecordedAssets assets;
    std::string error;
    ASSERT_TRUE(assets.Record(error)) << error;
    struct Case
    {
        const char* window;
        int width;
        int height;
        int resizedWidth; // 0: not resized during the boot
        int resizedHeight;
        float frameSeconds = 1.0f / 60.0f;
    };
    const Case cases[] = {
        {"the size it was recorded at", 1080, 1920, 0, 0},
        {"half that", 540, 960, 0, 0},
        {"an odd size", 450, 800, 0, 0},
        {"resized while the logo shows", 540, 960, 720, 1280},
        // The menu comes in with an animation, whose frames fall on other sizes at other rates.
        {"a 144 Hz display", 540, 960, 0, 0, 1.0f / 144.0f},
        {"a 30 Hz display", 1080, 1920, 0, 0, 1.0f / 30.0f},
    };
    const int savedWidth = platform::Screen::Width();
    const int savedHeight = platform::Screen::Height();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.window);
        test::TempDataDir data;
        game::Debug::ResetLookup();
        platform::Screen::SetSize(c.width, c.height);
        platform::RenderSurface surface(std::max(c.width, c.resizedWidth),
                                        std::max(c.height, c.resizedHeight));
        ASSERT_TRUE(surface.Valid());
        platform::Engine engine;
        platform::Renderer& renderer = engine.System<platform::Renderer>();
        renderer.SetSpriteFolder(platform::Renderer::SpriteFolderBesideData(assets.DataDir()));
        renderer.SetArtCacheFolder(platform::Renderer::ArtCacheFolderIn(data.Path()));
        renderer.SetTarget(surface.Target());
        game::SetUpEngine(engine, game::StartOptions{assets.DataDir(), true, {}, false});
        ASSERT_TRUE(engine.LoadScene(game::BootSceneName));

        // The logo's time but its last frame, the window resized half way through it.
        const double mark = game::LoadSceneController::MinimumDisplaySeconds;
        while (platform::Time::UnscaledTime() + 1.5 * c.frameSeconds < mark)
        {
            engine.Step(c.frameSeconds);
            if (c.resizedWidth != 0 && platform::Time::UnscaledTime() >= mark * 0.5 &&
                platform::Screen::Width() != c.resizedWidth)
                platform::Screen::SetSize(c.resizedWidth, c.resizedHeight);
        }
        ASSERT_EQ(engine.ActiveScene().Name(), game::BootSceneName);
        ASSERT_TRUE(renderer.ArtPrepared());
        const size_t rasterised = renderer.ArtRasterisations();
        bool interactive = false;
        for (int i = 0; i < 100 && !interactive; ++i)
        {
            engine.Step(c.frameSeconds);
            interactive = game::MainMenuTakesTaps(engine);
        }
        ASSERT_TRUE(interactive);
        EXPECT_EQ(renderer.ArtRasterisations(), rasterised) << "the hand-over rasterised art";
        // The menu's entry animation too, to its end.
        for (int i = 0; i < 60; ++i)
            engine.Step(c.frameSeconds);
        EXPECT_EQ(renderer.ArtRasterisations(), rasterised) << "the menu's entry rasterised art";
        renderer.SetTarget(nullptr);
    }
    platform::Screen::SetSize(savedWidth, savedHeight);
}

TEST(BootScene, LoadsWithoutATargetAndWithoutAUsableArtList)
{
    RecordedAssets assets;
    struct Case
    {
        const char* what;
        const char* artList; // written beside the data folder; null: none there
        bool target;
    };
    const Case cases[] = {
        {"a headless run: no target", "{\"screenHeight\": 1920, \"art\": []}", false},
        {"no list", nullptr, true},
        {"a list that is not JSON", "{ not json", true},
        {"a list naming art outside the sprites",
         "{\"screenHeight\": 1920, \"art\": [{\"file\": \"../x.svg\", \"width\": 9, \"height\": 9}]}", true},
    };
    const int savedWidth = platform::Screen::Width();
    const int savedHeight = platform::Screen::Height();
    platform::Screen::SetSize(108, 192);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::error_code error;
        fs::remove(assets.ArtFile(), error);
        if (c.artList != nullptr)
            std::ofstream(assets.ArtFile()) << c.artList;
        test::TempDataDir data;
        game::Debug::ResetLookup();
        platform::RenderSurface surface(108, 192);
        platform::Engine engine;
        platform::Renderer& renderer = engine.System<platform::Renderer>();
        renderer.SetSpriteFolder(platform::Renderer::SpriteFolderBesideData(assets.DataDir()));
        if (c.target)
            renderer.SetTarget(surface.Target());
        game::SetUpEngine(engine, game::StartOptions{assets.DataDir(), false, {}, false});
        ASSERT_TRUE(engine.LoadScene(game::BootSceneName));
        RunBoot(engine, 2.0);
        EXPECT_EQ(engine.ActiveScene().Name(), game::GameSceneName);
        EXPECT_FALSE(engine.QuitRequested());
        renderer.SetTarget(nullptr);
    }
    platform::Screen::SetSize(savedWidth, savedHeight);
}

TEST(FirstScreenArt, ReadsWhatItWroteAndRefusesWhatIsNotSuchAList)
{
    test::TempDataDir data;
    const game::FirstScreenArt written{
        1920.0f, {{"panel.svg", 555.25f, 198.5f, false}, {"logo.svg", 602.0f, 184.0f, true}}};
    std::string error;
    ASSERT_TRUE(game::WriteFirstScreenArt(data.File("art.json"), written, error)) << error;
    game::FirstScreenArt read;
    ASSERT_TRUE(game::ReadFirstScreenArt(data.File("art.json"), read, error)) << error;
    EXPECT_EQ(read.ScreenHeight, 1920.0f);
    ASSERT_EQ(read.Art.size(), 2u);
    for (size_t i = 0; i < 2; ++i)
    {
        EXPECT_EQ(read.Art[i].File, written.Art[i].File);
        EXPECT_EQ(read.Art[i].Width, written.Art[i].Width);
        EXPECT_EQ(read.Art[i].Height, written.Art[i].Height);
        EXPECT_EQ(read.Art[i].Rounded, written.Art[i].Rounded);
    }

    const char* const refused[] = {
        "[]",
        "{\"art\": []}",
        "{\"screenHeight\": 0, \"art\": []}",
        "{\"screenHeight\": 1920, \"art\": {}}",
        "{\"screenHeight\": 1920, \"art\": [{\"file\": \"a.svg\", \"width\": -1, \"height\": 9}]}",
        "{\"screenHeight\": 1920, \"art\": [{\"file\": \"a.svg\", \"width\": 9}]}",
        "{\"screenHeight\": 1920, \"art\": [{\"file\": \"sub/a.svg\", \"width\": 9, \"height\": 9}]}",
        "{\"screenHeight\": 1920, \"art\": [{\"file\": \"a.svg\", \"width\": 1e9, \"height\": 9}]}",
    };
    for (const char* text : refused)
    {
        SCOPED_TRACE(text);
        data.Write("bad.json", text);
        game::FirstScreenArt kept = written;
        error.clear();
        EXPECT_FALSE(game::ReadFirstScreenArt(data.File("bad.json"), kept, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(kept.Art.size(), 2u) << "a refused list changes nothing";
    }
    EXPECT_FALSE(game::ReadFirstScreenArt(data.File("none.json"), read, error));
}

TEST(FirstScreenArt, RecordingFailsWhenTheGameNeverReachesItsMenu)
{
    test::TempDataDir data;
    const fs::path empty = fs::path(data.Path()) / "assets";
    fs::create_directories(empty);
    game::Debug::ResetLookup();
    game::FirstScreenArt art;
    std::string error;
    EXPECT_FALSE(game::RecordFirstScreenArt(empty.string(), 108, 192, art, error));
    EXPECT_NE(error.find(empty.string()), std::string::npos) << error;
    EXPECT_TRUE(art.Art.empty());
}
