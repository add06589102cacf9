#include "scenes/FirstScreenArt.h"

#include "platform/core/Engine.h"
#include "platform/core/JsonText.h"
#include "platform/core/Screen.h"
#include "platform/render/RenderSurface.h"
#include "platform/render/Renderer.h"
#include "platform/storage/DurableFile.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIVisibility.h"
#include "scenes/BootScene.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <utility>

namespace game
{
namespace
{
constexpr float FrameSeconds = 1.0f / 60.0f;
// The main menu takes taps a few frames after the game scene starts; far more means it never will.
constexpr int MaxRecordedFrames = 600;
// Frames without a new texture after which the first screen counts as settled.
constexpr int SettledFrames = 2 * static_cast<int>(platform::Renderer::ArtSettleFrames);
// Moving art's proportions are told apart to this many steps; its largest size listed is this
// much above the largest seen.
constexpr float ProportionSteps = 1000.0f;
constexpr float LargestMovingMargin = 1.1f;
// Moving art is listed down to this share of the smallest size it was seen at.
constexpr float SmallestMovingShare = 0.25f;
// No art is drawn larger than the largest texture.
constexpr float MaxArtPixels = 4096.0f;

bool ValidSize(const nlohmann::json& value)
{
    if (!value.is_number())
        return false;
    const double pixels = value.get<double>();
    return std::isfinite(pixels) && pixels > 0.0 && pixels <= MaxArtPixels;
}

// The art sizes once each, in the order first drawn. A piece moving through sizes (the menu
// coming in) is listed at a few sizes spanning all it went through: at another frame rate, or
// on another screen, its frames fall on other sizes.
std::vector<platform::ArtSize> MovingArtSpread(std::vector<platform::ArtSize> made)
{
    struct Range
    {
        float MinWidth;
        float MaxWidth;
    };
    // By file and proportions: one piece of art on the screen, whatever its size.
    std::map<std::pair<std::string, long>, Range> moving;
    std::vector<platform::ArtSize> listed;
    const auto add = [&listed](platform::ArtSize piece)
    {
        const auto same = [&piece](const platform::ArtSize& other)
        {
            return other.File == piece.File && other.Width == piece.Width && other.Height == piece.Height &&
                   other.Rounded == piece.Rounded;
        };
        if (std::none_of(listed.begin(), listed.end(), same))
            listed.push_back(std::move(piece));
    };
    const auto proportionsOf = [](const platform::ArtSize& piece)
    { return std::make_pair(piece.File, std::lround(piece.Width / piece.Height * ProportionSteps)); };
    for (const platform::ArtSize& piece : made)
        if (piece.Rounded)
        {
            const auto [it, added] =
                moving.try_emplace(proportionsOf(piece), Range{piece.Width, piece.Width});
            it->second.MinWidth = std::min(it->second.MinWidth, piece.Width);
            it->second.MaxWidth = std::max(it->second.MaxWidth, piece.Width);
        }
    for (platform::ArtSize& piece : made)
    {
        // The size moving art came in at counts as its first moving one.
        const auto range = moving.find(proportionsOf(piece));
        if (range != moving.end())
            range->second.MinWidth = std::min(range->second.MinWidth, piece.Width);
        if (!piece.Rounded)
            add(std::move(piece));
    }
    for (const auto& [key, range] : moving)
    {
        // Drawn while it moves from a prepared size up to twice its own: sizes halving from a
        // little above the largest seen down to a quarter of the smallest (a faster display
        // shows the entry's start sooner, smaller).
        const float proportions = static_cast<float>(key.second) / ProportionSteps;
        for (float w = range.MaxWidth * LargestMovingMargin; w >= range.MinWidth * SmallestMovingShare * 0.5f;
             w *= 0.5f)
            add({key.first, w, w / proportions, false});
    }
    return listed;
}
} // namespace

std::string FirstScreenArtFileBeside(const std::string& dataDir)
{
    return (std::filesystem::path(dataDir) / ".." / "first-screen-art.json").lexically_normal().string();
}

bool ReadFirstScreenArt(const std::string& path, FirstScreenArt& art, std::string& error)
{
    const std::optional<std::string> text = platform::DurableFile::Read(path);
    if (!text)
    {
        error = "cannot read " + path;
        return false;
    }
    std::string parseError;
    const std::optional<nlohmann::json> json = platform::JsonText::Parse<nlohmann::json>(*text, parseError);
    if (!json)
    {
        error = path + ": " + parseError;
        return false;
    }
    if (!json->is_object() || !json->contains("screenHeight") || !ValidSize((*json)["screenHeight"]) ||
        !json->contains("art") || !(*json)["art"].is_array())
    {
        error = path + ": not a list of art with the screen height it was measured on";
        return false;
    }
    FirstScreenArt read;
    read.ScreenHeight = (*json)["screenHeight"].get<float>();
    for (const nlohmann::json& piece : (*json)["art"])
    {
        if (!piece.is_object() || !piece.contains("file") || !piece["file"].is_string() ||
            !piece.contains("width") || !ValidSize(piece["width"]) || !piece.contains("height") ||
            !ValidSize(piece["height"]) ||
            !platform::Renderer::IsPlainFileName(piece["file"].get<std::string>()))
        {
            error = path + ": art " + std::to_string(read.Art.size()) +
                    " needs a plain file name and a width and height above 0";
            return false;
        }
        const auto rounded = piece.find("rounded");
        read.Art.push_back({piece["file"].get<std::string>(), piece["width"].get<float>(),
                            piece["height"].get<float>(),
                            rounded != piece.end() && rounded->is_boolean() && rounded->get<bool>()});
    }
    art = std::move(read);
    return true;
}

bool WriteFirstScreenArt(const std::string& path, const FirstScreenArt& art, std::string& error)
{
    nlohmann::json list = nlohmann::json::array();
    for (const platform::ArtSize& piece : art.Art)
        list.push_back({{"file", piece.File},
                        {"width", piece.Width},
                        {"height", piece.Height},
                        {"rounded", piece.Rounded}});
    const nlohmann::json json = {{"screenHeight", art.ScreenHeight}, {"art", list}};
    if (!platform::DurableFile::Write(path, json.dump(1) + "\n"))
    {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool MainMenuTakesTaps(const platform::Engine& engine)
{
    const platform::GameObject* play = engine.Find("Play");
    if (play == nullptr)
        return false;
    const platform::Button* button = play->GetComponent<platform::Button>();
    return button != nullptr && button->IsInteractable() && platform::UIVisibility::Of(*play).Shown();
}

bool RecordFirstScreenArt(const std::string& dataDir, int width, int height, FirstScreenArt& art,
                          std::string& error)
{
    const int savedWidth = platform::Screen::Width();
    const int savedHeight = platform::Screen::Height();
    platform::Screen::SetSize(width, height);
    std::vector<platform::ArtSize> made;
    bool reached = false;
    {
        platform::RenderSurface surface(width, height);
        if (!surface.Valid())
        {
            platform::Screen::SetSize(savedWidth, savedHeight);
            error = "no software renderer to draw the game with";
            return false;
        }
        platform::Engine engine;
        platform::Renderer& renderer = engine.System<platform::Renderer>();
        renderer.SetSpriteFolder(platform::Renderer::SpriteFolderBesideData(dataDir));
        renderer.SetTarget(surface.Target());
        renderer.RecordMadeArt(&made);
        StartOptions options;
        options.DataRoot = dataDir;
        options.HoldLogo = false;
        // Recorded as the game draws it, never from an earlier list.
        options.PrepareFirstScreenArt = false;
        SetUpEngine(engine, options);
        if (engine.LoadScene(BootSceneName))
            for (int i = 0; i < MaxRecordedFrames && !reached && !engine.QuitRequested(); ++i)
            {
                engine.Step(FrameSeconds);
                reached = MainMenuTakesTaps(engine);
            }
        // The menu comes in with an animation, drawn from rounded sizes while it moves: the
        // list goes on until the screen has settled and made no texture for a while.
        size_t before = made.size();
        for (int i = 0, quiet = 0; reached && i < MaxRecordedFrames && quiet < SettledFrames; ++i)
        {
            engine.Step(FrameSeconds);
            quiet = made.size() == before ? quiet + 1 : 0;
            before = made.size();
        }
        renderer.RecordMadeArt(nullptr);
        renderer.SetTarget(nullptr);
    }
    platform::Screen::SetSize(savedWidth, savedHeight);
    if (!reached)
    {
        error = "the game did not reach its main menu from " + dataDir;
        return false;
    }
    art = FirstScreenArt{static_cast<float>(height), MovingArtSpread(std::move(made))};
    return true;
}

} // namespace game
