#include "platform/render/Renderer.h"

#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/render/DrawLog.h"
#include "platform/render/RenderSurface.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SpriteTextures.h"
#include "platform/render/Window.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ComposedLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/UIObject.h"

#include <SDL_image.h>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <tuple>
#include <unistd.h>

namespace
{
using platform::Color;
using platform::RenderSurface;

constexpr int ScreenW = 120;
constexpr int ScreenH = 200;
// Camera of orthographic size 1 on a 200 pixel high screen: 100 pixels per world unit.
constexpr Color Background{0.0f, 0.0f, 1.0f, 1.0f};

RenderSurface::Pixel Rgb(int r, int g, int b)
{
    return {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), 255};
}

std::string Describe(RenderSurface::Pixel p)
{
    return "(" + std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + "," +
           std::to_string(p.a) + ")";
}

// A small screen, a camera at the origin, a canvas whose units are pixels and a renderer drawing
// into a surface of the screen's size. Sprites resolve against a fresh, empty folder.
class RendererTest : public testing::Test
{
protected:
    RendererTest()
    {
        std::filesystem::create_directories(spriteDir);
        renderer.SetSpriteFolder(spriteDir.string());
        renderer.SetTarget(surface.Target());
        platform::GameObject& cameraObject = engine.CreateObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.Transform().SetPosition({0.0f, 0.0f, -10.0f});
        auto& camera = cameraObject.AddComponent<platform::Camera>();
        camera.SetOrthographicSize(1.0f);
        camera.SetBackgroundColor(Background);
    }

    ~RendererTest() override
    {
        renderer.SetTarget(nullptr);
        std::error_code error;
        std::filesystem::remove_all(root, error);
        platform::Screen::SetSize(_savedWidth, _savedHeight);
    }

    platform::SpriteRenderer& AddSprite(const std::string& file, platform::Vector3 position, Color color,
                                        int order = 0, const std::string& layer = "Default")
    {
        platform::GameObject& object = engine.CreateObject(file);
        object.Transform().SetPosition(position);
        auto& sprite = object.AddComponent<platform::SpriteRenderer>();
        sprite.SetSpriteFile(file);
        sprite.SetColor(color);
        sprite.SetSortingOrder(order);
        sprite.SetSortingLayerName(layer);
        return sprite;
    }

    platform::RectTransform& AddRect(const std::string& name, platform::Rect rect,
                                     platform::RectTransform* parent)
    {
        platform::RectTransform& r = platform::UIObject::Create(name, parent ? parent : &canvas);
        r.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        r.SetPivot({0.0f, 0.0f});
        r.SetSizeDelta({rect.width, rect.height});
        r.SetAnchoredPosition({rect.x, rect.y});
        return r;
    }

    platform::Image& AddImage(const std::string& name, platform::Rect rect, Color color,
                              platform::RectTransform* parent = nullptr)
    {
        auto& image = AddRect(name, rect, parent).Object().AddComponent<platform::Image>();
        image.SetColor(color);
        return image;
    }

    // A square SVG of the given side in pixels, filled with one colour.
    void WriteSvg(const std::filesystem::path& path, int side, const char* fill)
    {
        std::ofstream out(path);
        out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << side << "\" height=\"" << side
            << "\"><rect width=\"" << side << "\" height=\"" << side << "\" fill=\"" << fill << "\"/></svg>";
    }

    RenderSurface::Pixel Frame(int x, int y)
    {
        engine.Step(0.02f);
        return surface.At(x, y);
    }

    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("renderer_test_" + std::to_string(::getpid()) + "_" +
                                  testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::path spriteDir = root / "sprites";

private:
    int _savedWidth = platform::Screen::Width();
    int _savedHeight = platform::Screen::Height();
    bool _sized = (platform::Screen::SetSize(ScreenW, ScreenH), true);

protected:
    // Declared before the engine: the renderer's textures go before the surface they belong to.
    RenderSurface surface{ScreenW, ScreenH};
    platform::Engine engine;
    platform::Renderer& renderer = engine.System<platform::Renderer>();
    platform::RectTransform& canvas = platform::UIObject::CreateCanvas("Canvas", {ScreenW, ScreenH});
};

TEST_F(RendererTest, ClearsToTheCameraBackgroundAndDrawsAMissingSpriteAsAPlaceholder)
{
    ASSERT_TRUE(surface.Valid());
    // A placeholder is one world unit (100 pixels) square, centred on its object: the screen
    // centre is (60, 100), so it covers x 10..110 and y 50..150.
    AddSprite("not_there.svg", {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
    engine.Step(0.02f);
    const struct
    {
        int x, y;
        RenderSurface::Pixel expected;
    } cases[] = {
        {60, 100, Rgb(255, 0, 0)},
        {20, 60, Rgb(255, 0, 0)},
        {100, 140, Rgb(255, 0, 0)},
        {60, 20, Rgb(0, 0, 255)},
        {60, 180, Rgb(0, 0, 255)},
        {3, 100, Rgb(0, 0, 255)},
        // The corners are rounded off.
        {11, 51, Rgb(0, 0, 255)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "pixel " << c.x << "," << c.y);
        EXPECT_EQ(Describe(surface.At(c.x, c.y)), Describe(c.expected));
    }
}

TEST_F(RendererTest, SortsWorldSpritesByLayerThenOrder)
{
    const struct
    {
        const char* name;
        int orderA;
        const char* layerA;
        int orderB;
        const char* layerB;
        RenderSurface::Pixel top;
    } cases[] = {
        {"higher order on top", 5, "Default", 1, "Default", Rgb(255, 0, 0)},
        {"lower order below", 1, "Default", 5, "Default", Rgb(0, 255, 0)},
        {"equal order: later object on top", 0, "Default", 0, "Default", Rgb(0, 255, 0)},
        {"a later layer wins over order", 100, "Tileset", -100, "Field", Rgb(0, 255, 0)},
        {"an unknown layer sorts as the first", 0, "Field", 50, "NoSuchLayer", Rgb(255, 0, 0)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto& a = AddSprite("a.svg", {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 1.0f}, c.orderA, c.layerA);
        auto& b = AddSprite("b.svg", {0.2f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 1.0f}, c.orderB, c.layerB);
        EXPECT_EQ(Describe(Frame(65, 100)), Describe(c.top));
        engine.DestroyImmediate(&a.Object());
        engine.DestroyImmediate(&b.Object());
    }
}

TEST_F(RendererTest, DrawsSvgArtAtItsNaturalSizeTintedAndSkipsHiddenSprites)
{
    // 50 art pixels at 100 per unit is half a unit: 50 screen pixels, x 35..85, y 75..125.
    WriteSvg(spriteDir / "square.svg", 50, "#ffffff");
    auto& sprite = AddSprite("square.svg", {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 1.0f});
    EXPECT_EQ(Describe(Frame(40, 80)), Describe(Rgb(0, 255, 0)));
    EXPECT_EQ(Describe(surface.At(30, 100)), Describe(Rgb(0, 0, 255)));
    EXPECT_EQ(Describe(surface.At(60, 130)), Describe(Rgb(0, 0, 255)));

    // Twice the scale, twice the size.
    sprite.Transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    EXPECT_EQ(Describe(Frame(15, 100)), Describe(Rgb(0, 255, 0)));

    sprite.SetEnabled(false);
    EXPECT_EQ(Describe(Frame(60, 100)), Describe(Rgb(0, 0, 255)));
    sprite.SetEnabled(true);
    sprite.Object().SetActive(false);
    EXPECT_EQ(Describe(Frame(60, 100)), Describe(Rgb(0, 0, 255)));
}

TEST_F(RendererTest, DrawsASpriteAtTheSizeSetOnItsRendererTimesItsScale)
{
    // The file says half a unit; the renderer asks for 0.2 by 0.6 units: x 50..70, y 70..130.
    WriteSvg(spriteDir / "square.svg", 50, "#ffffff");
    auto& sprite = AddSprite("square.svg", {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 1.0f});
    sprite.SetSize({0.2f, 0.6f});
    EXPECT_EQ(Describe(Frame(60, 75)), Describe(Rgb(0, 255, 0)));
    EXPECT_EQ(Describe(surface.At(45, 100)), Describe(Rgb(0, 0, 255)));
    EXPECT_EQ(Describe(surface.At(60, 65)), Describe(Rgb(0, 0, 255)));

    // The size is in local units and survives a change of sprite.
    sprite.SetSpriteFile("square.svg");
    sprite.Transform().SetLocalScale({2.0f, 0.5f, 1.0f});
    EXPECT_EQ(Describe(Frame(42, 100)), Describe(Rgb(0, 255, 0)));
    EXPECT_EQ(Describe(surface.At(60, 80)), Describe(Rgb(0, 0, 255)));
}

TEST_F(RendererTest, RefusesSpriteNamesThatLeaveTheFolder)
{
    // A red file exists just outside the sprite folder; the name that reaches it is refused and
    // the sprite draws as a placeholder in its own (white) colour.
    WriteSvg(root / "outside.svg", 100, "#ff0000");
    AddSprite("../outside.svg", {0.0f, 0.0f, 0.0f}, Color::White());
    EXPECT_EQ(Describe(Frame(60, 100)), Describe(Rgb(255, 255, 255)));

    const struct
    {
        const char* name;
        bool plain;
    } names[] = {{"player_one.svg", true}, {"", false},         {"..", false},      {".", false},
                 {"a/b.svg", false},       {"../x.svg", false}, {"a\\b.svg", false}};
    for (const auto& n : names)
    {
        SCOPED_TRACE(n.name);
        EXPECT_EQ(platform::Renderer::IsPlainFileName(n.name), n.plain);
    }
}

TEST_F(RendererTest, KeepsTheTextureCacheSmallWhileAScaleChangesEveryFrame)
{
    WriteSvg(spriteDir / "square.svg", 50, "#ffffff");
    auto& sprite = AddSprite("square.svg", {0.0f, 0.0f, 0.0f}, Color::White());
    for (int i = 0; i < 200; ++i)
    {
        const float scale = 0.5f + static_cast<float>(i) * 0.01f;
        sprite.Transform().SetLocalScale({scale, scale, 1.0f});
        engine.Step(0.02f);
    }
    // Sizes from 25 to 125 pixels span a little over two doublings.
    EXPECT_LE(renderer.CachedSpriteTextures(), 14u);
    EXPECT_GE(renderer.CachedSpriteTextures(), 2u);
}

TEST_F(RendererTest, CopiesArtAtTheSizeItWasMadeForOnceItsSizeHolds)
{
    WriteSvg(spriteDir / "square.svg", 50, "#ffffff");
    WriteSvg(spriteDir / "icon.svg", 40, "#ffffff");
    platform::DrawLog log;
    renderer.SetDrawLog(&log);
    // 37 by 23 pixels: sizes no rounded texture has, and not the art's proportions.
    auto& sprite = AddSprite("square.svg", {0.0f, 0.0f, 0.0f}, Color::White());
    sprite.SetSize({0.37f, 0.23f});
    // An image whose square art keeps its proportions inside a wider rectangle.
    auto& image = AddImage("Icon", {10.0f, 10.0f, 61.0f, 33.0f}, Color::White());
    auto art = std::make_shared<platform::Sprite>();
    art->Path = "icon.svg";
    image.SetSprite(art);
    image.SetPreserveAspect(true);
    engine.Step(0.02f);
    EXPECT_EQ(log.ScaledCopies(), 0) << "art new on the screen is made at its size";
    EXPECT_EQ(log.Calls().size(), 3u);

    // Growing every frame it is drawn from rounded textures, scaled ...
    for (int i = 1; i <= 20; ++i)
    {
        const float scale = 1.0f + 0.05f * static_cast<float>(i);
        sprite.Transform().SetLocalScale({scale, scale, 1.0f});
        engine.Step(0.02f);
    }
    EXPECT_EQ(log.ScaledCopies(), 1);
    // ... until its size holds.
    for (unsigned i = 0; i <= platform::SpriteTextures::SettleFrames; ++i)
        engine.Step(0.02f);
    EXPECT_EQ(log.ScaledCopies(), 0);
    const size_t cached = renderer.CachedSpriteTextures();
    EXPECT_GE(cached, 4u);
    // The rounded textures it grew through go once undrawn for a while (at the eviction pass
    // after, every 30 frames); the first size, the settled one and the icon's stay.
    for (unsigned i = 0; i <= platform::SpriteTextures::KeptRoundedFrames + 30; ++i)
        engine.Step(0.02f);
    EXPECT_EQ(renderer.CachedSpriteTextures(), 3u);

    // Textures left undrawn go: only the two in use stay.
    for (unsigned i = 0; i <= platform::SpriteTextures::KeptFrames + 30; ++i)
        engine.Step(0.02f);
    EXPECT_EQ(log.ScaledCopies(), 0);
    EXPECT_EQ(renderer.CachedSpriteTextures(), 2u) << "from " << cached;
    renderer.SetDrawLog(nullptr);
}

TEST_F(RendererTest, ArtDrawnAtTwoSizesInOneFrameGetsBothSizesAtOnce)
{
    WriteSvg(spriteDir / "panel.svg", 50, "#ffffff");
    auto art = std::make_shared<platform::Sprite>();
    art->Path = "panel.svg";
    platform::DrawLog log;
    renderer.SetDrawLog(&log);
    // A small bar and a large card of the same art, new on the screen together and again after
    // a resize: neither is taken for art moving through sizes.
    AddImage("Bar", {4.0f, 4.0f, 30.0f, 9.0f}, Color::White()).SetSprite(art);
    platform::Image& card = AddImage("Card", {10.0f, 20.0f, 90.0f, 130.0f}, Color::White());
    card.SetSprite(art);
    for (const int height : {ScreenH, 2 * ScreenH})
    {
        SCOPED_TRACE("screen height " + std::to_string(height));
        platform::Screen::SetSize(ScreenW, height);
        engine.Step(0.02f);
        EXPECT_EQ(log.ScaledCopies(), 0);
        EXPECT_EQ(renderer.CachedSpriteTextures(), 2u);
    }

    // The card growing to a new size is drawn from a rounded texture until the new size holds;
    // the rounded one goes once undrawn for a while, the bar's stays.
    card.Object().Transform().SetLocalScale({1.2f, 1.2f, 1.0f});
    engine.Step(0.02f);
    EXPECT_EQ(log.ScaledCopies(), 1);
    EXPECT_EQ(renderer.CachedSpriteTextures(), 3u);
    for (unsigned i = 0; i <= platform::SpriteTextures::SettleFrames; ++i)
        engine.Step(0.02f);
    EXPECT_EQ(log.ScaledCopies(), 0);
    EXPECT_EQ(renderer.CachedSpriteTextures(), 4u);
    for (unsigned i = 0; i <= platform::SpriteTextures::KeptRoundedFrames + 30; ++i)
        engine.Step(0.02f);
    EXPECT_EQ(renderer.CachedSpriteTextures(), 3u) << "the bar, the card's first size and its new one";
    renderer.SetDrawLog(nullptr);
}

TEST_F(RendererTest, AResizedScreenKeepsOnlyTheTexturesOfItsNewSize)
{
    WriteSvg(spriteDir / "square.svg", 50, "#ffffff");
    AddSprite("square.svg", {0.0f, 0.0f, 0.0f}, Color::White());
    platform::DrawLog log;
    renderer.SetDrawLog(&log);
    engine.Step(0.02f);
    ASSERT_EQ(renderer.CachedSpriteTextures(), 1u);

    // Twice the height: the art is drawn twice as large, at once at its own size, and the
    // texture of the old size is gone in the same frame.
    platform::Screen::SetSize(ScreenW, 2 * ScreenH);
    engine.Step(0.02f);
    EXPECT_EQ(renderer.CachedSpriteTextures(), 1u);
    EXPECT_EQ(log.ScaledCopies(), 0);
    ASSERT_EQ(log.Calls().size(), 2u);
    EXPECT_EQ(log.Calls()[1].Dest.h, 100.0f);
    renderer.SetDrawLog(nullptr);
}

TEST_F(RendererTest, DrawsAFrameOnlyWhenWhatItShowsChanged)
{
    WriteSvg(spriteDir / "square.svg", 50, "#ffffff");
    auto& sprite = AddSprite("square.svg", {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 1.0f});
    auto& image = AddImage("Panel", {5.0f, 5.0f, 20.0f, 20.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
    engine.Step(0.02f);
    EXPECT_TRUE(renderer.FrameChanged()) << "the first frame";
    engine.Step(0.02f);
    EXPECT_FALSE(renderer.FrameChanged()) << "nothing moved";

    const struct
    {
        const char* change;
        std::function<void()> make;
        int x;
        int y;
        RenderSurface::Pixel shown;
    } cases[] = {
        {"a sprite moves",
         [&] {
             sprite.Transform().SetPosition({0.3f, 0.0f, 0.0f});
         },
         95, 100, Rgb(0, 255, 0)},
        {"a sprite's colour",
         [&] {
             sprite.SetColor({1.0f, 1.0f, 0.0f, 1.0f});
         },
         95, 100, Rgb(255, 255, 0)},
        {"an image's colour",
         [&] {
             image.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
         },
         10, 10, Rgb(255, 255, 255)},
        {"an image hidden", [&] { image.Object().SetActive(false); }, 10, 10, Rgb(0, 0, 255)},
        {"the target lost its frame", [&] { renderer.Invalidate(); }, 10, 10, Rgb(0, 0, 255)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.change);
        c.make();
        EXPECT_EQ(Describe(Frame(c.x, c.y)), Describe(c.shown));
        EXPECT_TRUE(renderer.FrameChanged());
        engine.Step(0.02f);
        EXPECT_FALSE(renderer.FrameChanged());
    }
}

TEST_F(RendererTest, ALargeSeeThroughFillLooksTheSameCopiedFromATextureOfItsColour)
{
    auto& dim = AddImage("Dim", {0.0f, 0.0f, ScreenW, ScreenH}, {1.0f, 0.0f, 0.0f, 0.6f});
    platform::DrawLog log;
    renderer.SetDrawLog(&log);
    const RenderSurface::Pixel filled = Frame(60, 100);
    ASSERT_EQ(log.Calls().back().What, platform::DrawLog::Kind::Fill);
    EXPECT_GT(filled.r, 140);
    EXPECT_GT(filled.b, 90);

    // The alpha may change from frame to frame: it is the copy's modulation, not the texture's.
    for (unsigned i = 0; i <= platform::SpriteTextures::SettleFrames + 1; ++i)
    {
        dim.SetColor({1.0f, 0.0f, 0.0f, i % 2 == 0 ? 0.5f : 0.6f});
        engine.Step(0.02f);
    }
    dim.SetColor({1.0f, 0.0f, 0.0f, 0.6f});
    engine.Step(0.02f);
    ASSERT_EQ(log.Calls().back().What, platform::DrawLog::Kind::Copy);
    const RenderSurface::Pixel copied = surface.At(60, 100);
    EXPECT_LE(std::abs(copied.r - filled.r), 1) << Describe(copied) << " vs " << Describe(filled);
    EXPECT_LE(std::abs(copied.b - filled.b), 1) << Describe(copied) << " vs " << Describe(filled);
    EXPECT_EQ(copied.g, filled.g);

    // A colour that changes every frame is filled: no texture is made for each colour.
    const size_t cached = renderer.CachedSpriteTextures();
    for (int i = 0; i < 40; ++i)
    {
        dim.SetColor({1.0f, static_cast<float>(i) / 40.0f, 0.0f, 0.6f});
        engine.Step(0.02f);
    }
    EXPECT_EQ(renderer.CachedSpriteTextures(), cached);
    renderer.SetDrawLog(nullptr);
}

TEST_F(RendererTest, DrawsCanvasImagesOverTheWorldInHierarchyOrder)
{
    AddSprite("placeholder.svg", {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 1.0f}, 1000);
    AddImage("Green", {20.0f, 30.0f, 40.0f, 50.0f}, {0.0f, 1.0f, 0.0f, 1.0f});
    AddImage("White", {50.0f, 60.0f, 40.0f, 50.0f}, Color::White());
    engine.Step(0.02f);
    const struct
    {
        int x, y;
        RenderSurface::Pixel expected;
    } cases[] = {
        {25, 35, Rgb(0, 255, 0)},      // inside the green image only
        {55, 65, Rgb(255, 255, 255)},  // the later sibling is on top
        {85, 105, Rgb(255, 255, 255)}, // inside the white image only
        {95, 65, Rgb(255, 0, 0)},      // beside both: the world sprite
        {15, 35, Rgb(0, 0, 255)},      // left of everything
        {25, 25, Rgb(0, 0, 255)},      // below the green image
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "pixel " << c.x << "," << c.y);
        EXPECT_EQ(Describe(surface.At(c.x, c.y)), Describe(c.expected));
    }
}

TEST_F(RendererTest, BlendsImageAlphaAndCutsFilledImages)
{
    auto& half = AddImage("Half", {0.0f, 0.0f, 40.0f, 40.0f}, {1.0f, 1.0f, 1.0f, 0.5f});
    auto& bar = AddImage("Bar", {0.0f, 100.0f, 100.0f, 20.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
    bar.SetType(platform::Image::ImageType::Filled);
    bar.SetFillMethod(platform::Image::FillMethod::Horizontal);
    bar.SetFillAmount(0.25f);
    auto& column = AddImage("Column", {0.0f, 130.0f, 20.0f, 60.0f}, {0.0f, 1.0f, 0.0f, 1.0f});
    column.SetType(platform::Image::ImageType::Filled);
    column.SetFillMethod(platform::Image::FillMethod::Vertical);
    column.SetFillAmount(0.5f);
    auto& dial = AddImage("Dial", {60.0f, 0.0f, 60.0f, 60.0f}, {1.0f, 1.0f, 0.0f, 1.0f});
    dial.SetType(platform::Image::ImageType::Filled);
    dial.SetFillMethod(platform::Image::FillMethod::Radial360);
    dial.SetFillAmount(0.5f);
    engine.Step(0.02f);

    const RenderSurface::Pixel blended = surface.At(20, 20);
    EXPECT_NEAR(blended.r, 128, 2);
    EXPECT_NEAR(blended.b, 255, 2);
    (void)half;

    const struct
    {
        const char* what;
        int x, y;
        RenderSurface::Pixel expected;
    } cases[] = {
        {"bar: the filled quarter", 10, 110, Rgb(255, 0, 0)},
        {"bar: past the quarter", 40, 110, Rgb(0, 0, 255)},
        {"column: the lower half", 10, 140, Rgb(0, 255, 0)},
        {"column: the upper half", 10, 180, Rgb(0, 0, 255)},
        // A clockwise half sweep from the bottom covers the left half of the dial.
        {"dial: left half", 70, 30, Rgb(255, 255, 0)},
        {"dial: right half", 110, 30, Rgb(0, 0, 255)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Describe(surface.At(c.x, c.y)), Describe(c.expected));
    }
}

TEST_F(RendererTest, ClipsGraphicsToTheirMask)
{
    platform::RectTransform& viewport = AddRect("Viewport", {20.0f, 20.0f, 40.0f, 40.0f}, nullptr);
    auto& mask = viewport.Object().AddComponent<platform::RectMask>();
    AddImage("Content", {-10.0f, -10.0f, 100.0f, 100.0f}, Color::White(), &viewport);
    engine.Step(0.02f);
    EXPECT_EQ(Describe(surface.At(40, 40)), Describe(Rgb(255, 255, 255)));
    EXPECT_EQ(Describe(surface.At(15, 40)), Describe(Rgb(0, 0, 255)));
    EXPECT_EQ(Describe(surface.At(70, 70)), Describe(Rgb(0, 0, 255)));

    mask.SetEnabled(false);
    EXPECT_EQ(Describe(Frame(70, 70)), Describe(Rgb(255, 255, 255)));
}

TEST_F(RendererTest, WorldSpritesShowAsTheyAreEnabledMovedInTheOrderAndDestroyed)
{
    // Two overlapping sprites: red below, green on top; each step changes one thing and the next
    // frame shows it.
    auto& red = AddSprite("red.svg", {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 1.0f}, 0);
    auto& green = AddSprite("green.svg", {0.2f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 1.0f}, 1);
    platform::SpriteRenderer* blue = nullptr;
    const RenderSurface::Pixel redPixel = Rgb(255, 0, 0);
    const RenderSurface::Pixel greenPixel = Rgb(0, 255, 0);
    const RenderSurface::Pixel bluePixel = Rgb(0, 0, 255);
    const struct
    {
        const char* what;
        std::function<void()> change;
        RenderSurface::Pixel top;
    } steps[] = {
        {"both drawn", [] {}, greenPixel},
        {"green disabled", [&] { green.SetEnabled(false); }, redPixel},
        {"green enabled", [&] { green.SetEnabled(true); }, greenPixel},
        {"green moved below", [&] { green.SetSortingOrder(-1); }, redPixel},
        {"green to a later layer", [&] { green.SetSortingLayerName("Field"); }, greenPixel},
        {"green back to the first layer", [&] { green.SetSortingLayerName("Default"); }, redPixel},
        {"red deactivated", [&] { red.Object().SetActive(false); }, greenPixel},
        {"red activated", [&] { red.Object().SetActive(true); }, redPixel},
        {"red's sprite cleared", [&] { red.SetSpriteFile(""); }, greenPixel},
        {"red's sprite back", [&] { red.SetSpriteFile("red.svg"); }, redPixel},
        {"red destroyed", [&] { platform::GameObject::Destroy(&red.Object()); }, greenPixel},
        // Equal layer and order: the renderer made later is on top.
        {"a later sprite of green's order",
         [&] {
             blue = &AddSprite("blue.svg", {0.1f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 1.0f}, -1);
         },
         bluePixel},
        {"its component destroyed", [&] { platform::GameObject::Destroy(blue); }, greenPixel},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.what);
        step.change();
        EXPECT_EQ(Describe(Frame(65, 100)), Describe(step.top));
    }
    // The background shows once the last one goes.
    platform::GameObject::Destroy(&green.Object());
    engine.Step(0.02f);
    EXPECT_EQ(Describe(Frame(65, 100)), Describe(Rgb(0, 0, 255)));
}

TEST_F(RendererTest, MasksFollowReparentingAndTheirEnabledFlagAndMove)
{
    // A white image under a viewport mask, and a second mask elsewhere. After every change the
    // next frame shows the image exactly where it lies inside every enabled mask above it, as
    // RectMask::PixelVisible (which walks the hierarchy as it is) says.
    platform::RectTransform& viewport = AddRect("Viewport", {20.0f, 20.0f, 40.0f, 40.0f}, nullptr);
    auto& mask = viewport.Object().AddComponent<platform::RectMask>();
    platform::RectTransform& other = AddRect("Other", {40.0f, 40.0f, 60.0f, 60.0f}, nullptr);
    other.Object().AddComponent<platform::RectMask>();
    platform::Image& content =
        AddImage("Content", {-20.0f, -20.0f, 120.0f, 120.0f}, Color::White(), &viewport);
    const struct
    {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"inside the viewport", [] {}},
        {"viewport mask off", [&] { mask.SetEnabled(false); }},
        {"viewport mask on", [&] { mask.SetEnabled(true); }},
        {"viewport moved",
         [&] {
             viewport.SetAnchoredPosition({50.0f, 30.0f});
         }},
        {"viewport under the other mask", [&] { viewport.Transform().SetParent(&other.Transform()); }},
        {"content out of both", [&] { content.Transform().SetParent(&canvas.Transform()); }},
        {"content under the other mask alone", [&] { content.Transform().SetParent(&other.Transform()); }},
        {"the other mask destroyed",
         [&] { engine.Destroy(other.Object().GetComponent<platform::RectMask>()); }},
    };
    std::string previousShown;
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.what);
        step.change();
        engine.Step(0.02f);
        std::string shown; // one character a sampled pixel
        for (int x = 5; x < ScreenW; x += 10)
        {
            for (int y = 5; y < ScreenH; y += 10)
            {
                const platform::Vector2 pixel{static_cast<float>(x), static_cast<float>(y)};
                const bool visible = content.RectTransform().ContainsScreenPoint(pixel) &&
                                     platform::RectMask::PixelVisible(content.Object(), pixel);
                shown += visible ? '1' : '0';
                ASSERT_EQ(Describe(surface.At(x, y)), Describe(visible ? Rgb(255, 255, 255) : Rgb(0, 0, 255)))
                    << "pixel " << x << "," << y;
            }
        }
        EXPECT_NE(shown, previousShown) << "each step changes where the image shows";
        previousShown = shown;
    }
}

TEST_F(RendererTest, DrawsTextInItsRunColoursWithinItsRectangle)
{
    if (!std::filesystem::exists(platform::Renderer::DefaultFontFile()))
        GTEST_SKIP() << "no system font";
    platform::RectTransform& rect = AddRect("Label", {0.0f, 100.0f, 120.0f, 60.0f}, nullptr);
    auto& text = rect.Object().AddComponent<platform::Text>();
    text.SetFontSize(40.0f);
    text.SetText("<#FF0000FF>WW</color>");
    text.SetAlignment(platform::Text::Alignment::MiddleCenter);
    engine.Step(0.02f);

    int red = 0;
    int other = 0;
    for (int y = 0; y < ScreenH; ++y)
        for (int x = 0; x < ScreenW; ++x)
        {
            const RenderSurface::Pixel p = surface.At(x, y);
            if (p == Rgb(0, 0, 255))
                continue;
            const bool inside = x >= 0 && x < 120 && y >= 100 && y < 160;
            if (p.r > 200 && p.g < 60 && inside)
                ++red;
            else if (!inside)
                ++other;
        }
    EXPECT_GT(red, 40) << "the red run is drawn";
    EXPECT_EQ(other, 0) << "nothing is drawn outside the label";

    // The renderer's font measures the text, so layout follows the real glyphs.
    EXPECT_NE(platform::TextMeasurer::Current().Width("WW", 40.0f, false), 40.0f);

    text.SetText("");
    EXPECT_EQ(Describe(Frame(60, 130)), Describe(Rgb(0, 0, 255)));
}

TEST_F(RendererTest, ClosesTheFontSizesNoTextDrawsWithAnyMore)
{
    if (!std::filesystem::exists(platform::Renderer::DefaultFontFile()))
        GTEST_SKIP() << "no system font";
    platform::RectTransform& rect = AddRect("Label", {0.0f, 100.0f, 120.0f, 60.0f}, nullptr);
    auto& text = rect.Object().AddComponent<platform::Text>();
    text.SetText("W");
    // A label that grows through many sizes, as a counter's punch or a resized window makes it.
    for (int size = 10; size < 40; ++size)
    {
        text.SetFontSize(static_cast<float>(size));
        engine.Step(0.02f);
    }
    EXPECT_GE(renderer.OpenFonts(), 20u);
    for (int i = 0; i < 200; ++i)
        engine.Step(0.02f);
    EXPECT_LE(renderer.OpenFonts(), 1u) << "the sizes no label draws with any more are closed";
}

TEST_F(RendererTest, ALabelWhoseTextChangesKeepsTheTexturesOfTheRunsThatReadAsBefore)
{
    if (!std::filesystem::exists(platform::Renderer::DefaultFontFile()))
        GTEST_SKIP() << "no system font";
    platform::RectTransform& rect = AddRect("Label", {0.0f, 40.0f, 120.0f, 150.0f}, nullptr);
    auto& text = rect.Object().AddComponent<platform::Text>();
    text.SetFontSize(20.0f);
    text.SetWordWrap(false);
    platform::DrawLog log;
    renderer.SetDrawLog(&log);
    // The textures of the label's copies, top line first.
    auto textures = [&](const std::string& shown)
    {
        text.SetText(shown);
        renderer.Draw();
        std::vector<SDL_Texture*> made;
        for (const platform::DrawLog::Call& call : log.Calls())
            if (call.What == platform::DrawLog::Kind::Copy)
                made.push_back(call.Texture);
        return made;
    };
    const std::vector<SDL_Texture*> first = textures("FPS: 60\nRAM: 24099 MB\n<b>RAM: 24099 MB</b>");
    ASSERT_EQ(first.size(), 3u);
    const std::vector<SDL_Texture*> second = textures("FPS: 59\nRAM: 24099 MB\nRAM: 24099 MB");
    ASSERT_EQ(second.size(), 3u);
    EXPECT_NE(second[0], first[0]) << "the changed line is made again";
    EXPECT_EQ(second[1], first[1]) << "the line that reads as before keeps its texture";
    EXPECT_NE(second[2], first[1]) << "the same words in another style are made of their own";
    EXPECT_NE(second[2], first[2]);
    renderer.SetDrawLog(nullptr);
    EXPECT_EQ(renderer.CachedTexts(), 1u);

    // Widths come from a memo: each text keeps its own, at every size.
    const platform::TextMeasurer& measurer = platform::TextMeasurer::Current();
    const float longer = measurer.Width("RAM: 24099 MB", 20.0f, false);
    const float shorter = measurer.Width("RAM: 2409 MB", 20.0f, false);
    EXPECT_GT(longer, shorter);
    EXPECT_EQ(measurer.Width("RAM: 24099 MB", 20.0f, false), longer);
    EXPECT_EQ(measurer.Width("RAM: 2409 MB", 40.0f, false), shorter * 2.0f);
}

TEST_F(RendererTest, ALabelDestroyedAloneOrWithItsObjectReleasesItsCachedText)
{
    if (!std::filesystem::exists(platform::Renderer::DefaultFontFile()))
        GTEST_SKIP() << "no system font";
    platform::RectTransform& first = AddRect("First", {0.0f, 100.0f, 120.0f, 60.0f}, nullptr);
    platform::RectTransform& second = AddRect("Second", {0.0f, 20.0f, 120.0f, 60.0f}, nullptr);
    for (platform::RectTransform* rect : {&first, &second})
        rect->Object().AddComponent<platform::Text>().SetText("Score");
    engine.Step(0.02f);
    ASSERT_EQ(renderer.CachedTexts(), 2u);

    engine.Destroy(first.Object().GetComponent<platform::Text>()); // the label alone
    engine.Step(0.02f);
    EXPECT_EQ(renderer.CachedTexts(), 1u);
    engine.Destroy(&second.Object());
    engine.Step(0.02f);
    EXPECT_EQ(renderer.CachedTexts(), 0u);
}

TEST_F(RendererTest, DrawsNothingWithoutATargetAndPutsTheHeadlessMeasurerBack)
{
    renderer.SetTarget(nullptr);
    EXPECT_FLOAT_EQ(platform::TextMeasurer::Current().Width("abcd", 10.0f, false), 20.0f);
    AddImage("Green", {0.0f, 0.0f, 120.0f, 200.0f}, {0.0f, 1.0f, 0.0f, 1.0f});
    engine.Step(0.02f);
    EXPECT_NE(Describe(surface.At(60, 100)), Describe(Rgb(0, 255, 0)));
}

} // namespace

TEST_F(RendererTest, ArtIsRasterisedOncePerSizeAndReadBackByTheNextRun)
{
    const std::filesystem::path cacheDir = root / "raster-cache";
    WriteSvg(spriteDir / "square.svg", 50, "#ffffff");
    renderer.SetArtCacheFolder(cacheDir.string());
    AddSprite("square.svg", {0.0f, 0.0f, 0.0f}, Color::White());
    ASSERT_EQ(Frame(60, 100), Rgb(255, 255, 255));

    std::vector<std::filesystem::path> files;
    for (const auto& file : std::filesystem::directory_iterator(cacheDir))
        files.push_back(file.path());
    ASSERT_EQ(files.size(), 1u) << "one size of one piece of art";

    // The next run draws from the file: paint it green and a fresh renderer shows green.
    {
        const auto bytes = std::filesystem::file_size(files[0]);
        std::ofstream out(files[0], std::ios::binary | std::ios::trunc);
        const uint32_t green = 0xff00ff00u;
        for (std::uintmax_t i = 0; i < bytes / 4; ++i)
            out.write(reinterpret_cast<const char*>(&green), 4);
    }
    renderer.SetTarget(nullptr);
    renderer.SetArtCacheFolder("");
    renderer.SetArtCacheFolder(cacheDir.string());
    renderer.SetSpriteFolder(spriteDir.string());
    EXPECT_EQ(renderer.PreloadArt(), 1u);
    renderer.SetTarget(surface.Target());
    EXPECT_EQ(Frame(60, 100), Rgb(0, 255, 0));

    // Changed art has another digest: rasterised afresh, never the old file's pixels.
    WriteSvg(spriteDir / "square.svg", 50, "#ff0000");
    renderer.SetTarget(nullptr);
    renderer.SetSpriteFolder(spriteDir.string());
    renderer.SetTarget(surface.Target());
    EXPECT_EQ(Frame(60, 100), Rgb(255, 0, 0));
}

TEST_F(RendererTest, NaturalSizeOfSvgArtAgreesWithTheRasteriser)
{
    struct Case
    {
        const char* root; // the root element's attributes
    };
    const Case cases[] = {
        {"width=\"50\" height=\"20\""},
        {"width=\"50px\" height=\"20px\""},
        {"\n  width=\"64\"\n  height=\"32\" viewBox=\"0 0 8 4\""},
        {"width=\"10mm\" height=\"5mm\""},  // units the rasteriser converts itself
        {"viewBox=\"0 0 30 40\""},          // no size of its own
        {"width=\"100%\" height=\"100%\""}, // relative
    };
    platform::SpriteTextures textures;
    textures.SetFolder(spriteDir.string());
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.root);
        const std::string name = "art" + std::to_string(index++) + ".svg";
        const std::string text = std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" ") + c.root +
                                 "><rect x=\"0\" y=\"0\" width=\"8\" height=\"4\" fill=\"#fff\"/></svg>";
        std::ofstream(spriteDir / name) << text;
        SDL_Surface* rasterised =
            IMG_Load_RW(SDL_RWFromConstMem(text.data(), static_cast<int>(text.size())), 1);
        ASSERT_NE(rasterised, nullptr);
        const platform::Vector2 natural = textures.NaturalSize(name);
        EXPECT_FLOAT_EQ(natural.x, static_cast<float>(rasterised->w));
        EXPECT_FLOAT_EQ(natural.y, static_cast<float>(rasterised->h));
        SDL_FreeSurface(rasterised);
    }
}

TEST_F(RendererTest, ArtWhollyOffTheScreenMakesNoTextureUntilItComesOn)
{
    WriteSvg(spriteDir / "square.svg", 40, "#00ff00");
    struct Case
    {
        const char* where;
        platform::Vector2 at; // bottom left corner of a 40 x 40 rectangle, in pixels
        bool made;
    };
    const Case cases[] = {
        {"off to the right", {ScreenW, 80.0f}, false},
        {"off to the left", {-40.0f, 80.0f}, false},
        {"off the top", {40.0f, ScreenH}, false},
        {"off the bottom", {40.0f, -40.0f}, false},
        {"a pixel on at the right", {ScreenW - 1.0f, 80.0f}, true},
        {"a pixel on at the bottom", {40.0f, -39.0f}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.where);
        platform::Image& image = AddImage("Art", {c.at.x, c.at.y, 40.0f, 40.0f}, Color::White());
        image.SetSprite(std::make_shared<platform::Sprite>(platform::Sprite{"square.svg", {40.0f, 40.0f}}));
        engine.Step(0.02f);
        EXPECT_EQ(renderer.CachedSpriteTextures(), c.made ? 1u : 0u);
        engine.DestroyImmediate(&image.Object());
        renderer.SetTarget(nullptr);
        renderer.SetTarget(surface.Target());
    }

    // A parked screen slides in: its art is made and drawn once it is on the screen.
    platform::Image& image = AddImage("Art", {ScreenW + 200.0f, 80.0f, 40.0f, 40.0f}, Color::White());
    image.SetSprite(std::make_shared<platform::Sprite>(platform::Sprite{"square.svg", {40.0f, 40.0f}}));
    engine.Step(0.02f);
    EXPECT_EQ(renderer.CachedSpriteTextures(), 0u);
    platform::RectTransform::Of(image.Object()).SetAnchoredPosition({40.0f, 80.0f});
    EXPECT_EQ(Frame(60, 100), Rgb(0, 255, 0));
    EXPECT_EQ(renderer.CachedSpriteTextures(), 1u);
}

TEST_F(RendererTest, TextWhollyOffTheScreenMakesNoPiecesUntilItComesOn)
{
    if (!std::filesystem::exists(platform::Renderer::DefaultFontFile()))
        GTEST_SKIP() << "no system font";
    struct Case
    {
        const char* where;
        platform::Rect rect;
        platform::Text::Alignment alignment;
        bool made;
    };
    using A = platform::Text::Alignment;
    const Case cases[] = {
        {"off to the right", {ScreenW + 1.0f, 100.0f, 120.0f, 60.0f}, A::MiddleLeft, false},
        {"off the top", {0.0f, ScreenH + 1.0f, 120.0f, 60.0f}, A::MiddleCenter, false},
        {"off the bottom", {0.0f, -61.0f, 120.0f, 60.0f}, A::MiddleCenter, false},
        // A narrow rectangle left of the screen whose right-aligned line reaches past its
        // left edge only, and a centred line wider than its rectangle that reaches onto it.
        {"right-aligned left of the screen", {-30.0f, 100.0f, 20.0f, 60.0f}, A::MiddleRight, false},
        {"centred, overflowing onto the screen", {-25.0f, 100.0f, 20.0f, 60.0f}, A::MiddleCenter, true},
        {"on the screen", {0.0f, 100.0f, 120.0f, 60.0f}, A::MiddleCenter, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.where);
        platform::RectTransform& rect = AddRect("Label", c.rect, nullptr);
        auto& text = rect.Object().AddComponent<platform::Text>();
        text.SetFontSize(30.0f);
        text.SetText("Wide words");
        text.SetWordWrap(false);
        text.SetAlignment(c.alignment);
        engine.Step(0.02f);
        EXPECT_EQ(renderer.CachedTexts(), c.made ? 1u : 0u);
        engine.DestroyImmediate(&rect.Object());
    }
}

TEST_F(RendererTest, PreparedArtWaitsUndrawnAndIsDrawnWithoutRasterisingAgain)
{
    WriteSvg(spriteDir / "square.svg", 40, "#00ff00");
    WriteSvg(spriteDir / "other.svg", 40, "#ff0000");
    // Measured on a screen twice as high: made at half the size here.
    renderer.PrepareArt({{"square.svg", 80.0f, 80.0f, false}, {"missing.svg", 80.0f, 80.0f, false}},
                        2.0f * ScreenH);
    EXPECT_FALSE(renderer.ArtPrepared());
    engine.Step(0.02f);
    ASSERT_TRUE(renderer.ArtPrepared());
    EXPECT_EQ(renderer.ArtRasterisations(), 1u) << "missing art is not made";
    // Far longer than undrawn textures are kept: prepared ones wait for their scene.
    for (unsigned i = 0; i < 2 * platform::SpriteTextures::KeptFrames; ++i)
        engine.Step(0.02f);
    EXPECT_EQ(renderer.CachedSpriteTextures(), 1u);

    platform::Image& image = AddImage("Art", {40.0f, 80.0f, 40.0f, 40.0f}, Color::White());
    image.SetSprite(std::make_shared<platform::Sprite>(platform::Sprite{"square.svg", {40.0f, 40.0f}}));
    EXPECT_EQ(Frame(60, 100), Rgb(0, 255, 0));
    EXPECT_EQ(renderer.ArtRasterisations(), 1u);
    EXPECT_TRUE(renderer.ArtPrepared());

    // Art prepared and never drawn ages as any other once its scene drew the first of it.
    engine.DestroyImmediate(&image.Object());
    renderer.PrepareArt({{"square.svg", 50.0f, 50.0f, false}, {"other.svg", 30.0f, 30.0f, false}}, ScreenH);
    engine.Step(0.02f);
    ASSERT_EQ(renderer.CachedSpriteTextures(), 3u);
    platform::Image& taker = AddImage("Taker", {40.0f, 80.0f, 50.0f, 50.0f}, Color::White());
    taker.SetSprite(std::make_shared<platform::Sprite>(platform::Sprite{"square.svg", {40.0f, 40.0f}}));
    for (unsigned i = 0; i < 3 * platform::SpriteTextures::KeptFrames; ++i)
        engine.Step(0.02f);
    EXPECT_EQ(renderer.CachedSpriteTextures(), 1u) << "only the drawn one stays";
    EXPECT_EQ(renderer.ArtRasterisations(), 3u);
}

TEST_F(RendererTest, PreparedArtIsMadeAgainAtTheSizesOfAResizedScreen)
{
    WriteSvg(spriteDir / "square.svg", 40, "#00ff00");
    renderer.PrepareArt({{"square.svg", 20.0f, 20.0f, false}, {"square.svg", 27.0f, 27.0f, true}}, ScreenH);
    engine.Step(0.02f);
    ASSERT_TRUE(renderer.ArtPrepared());
    EXPECT_EQ(renderer.ArtRasterisations(), 2u);

    platform::Screen::SetSize(2 * ScreenW, 2 * ScreenH);
    EXPECT_FALSE(renderer.ArtPrepared());
    engine.Step(0.02f);
    ASSERT_TRUE(renderer.ArtPrepared());
    EXPECT_EQ(renderer.ArtRasterisations(), 4u);
    EXPECT_EQ(renderer.CachedSpriteTextures(), 2u) << "the old sizes went with the resize";

    // A new target has none of the old one's textures: they are made again for it.
    renderer.SetTarget(nullptr);
    renderer.SetTarget(surface.Target());
    EXPECT_FALSE(renderer.ArtPrepared());
    engine.Step(0.02f);
    ASSERT_TRUE(renderer.ArtPrepared());
    EXPECT_EQ(renderer.ArtRasterisations(), 6u);

    // The whole-pixel size and the rounded one (a piece moving through sizes) are both there.
    // The canvas scales with the screen: 20 units are 40 pixels now, 27 units 54.
    platform::Image& image = AddImage("Art", {0.0f, 0.0f, 20.0f, 20.0f}, Color::White());
    image.SetSprite(std::make_shared<platform::Sprite>(platform::Sprite{"square.svg", {40.0f, 40.0f}}));
    engine.Step(0.02f);
    platform::RectTransform::Of(image.Object()).SetSizeDelta({27.0f, 27.0f});
    engine.Step(0.02f);
    EXPECT_EQ(renderer.ArtRasterisations(), 6u);
    EXPECT_EQ(renderer.CachedSpriteTextures(), 2u);
}

TEST_F(RendererTest, ArtComingInIsDrawnFromAPreparedSizeUpToTwiceItsOwn)
{
    WriteSvg(spriteDir / "square.svg", 40, "#00ff00");
    struct Case
    {
        const char* what;
        platform::Vector2 size; // drawn at, in pixels, against a prepared 80 x 80
        bool rasterised;
    };
    const Case cases[] = {
        {"just under the prepared size", {79.0f, 79.0f}, false},
        {"half of it", {40.0f, 40.0f}, false},
        {"under half of it", {38.0f, 38.0f}, true},
        {"larger than it", {82.0f, 82.0f}, true},
        {"in other proportions", {70.0f, 50.0f}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        renderer.SetTarget(nullptr);
        renderer.SetTarget(surface.Target());
        renderer.PrepareArt({{"square.svg", 80.0f, 80.0f, false}}, ScreenH);
        engine.Step(0.02f);
        const size_t before = renderer.ArtRasterisations();
        platform::Image& image = AddImage("Art", {0.0f, 0.0f, c.size.x, c.size.y}, Color::White());
        image.SetSprite(std::make_shared<platform::Sprite>(platform::Sprite{"square.svg", {40.0f, 40.0f}}));
        engine.Step(0.02f);
        EXPECT_EQ(renderer.ArtRasterisations(), before + (c.rasterised ? 1u : 0u));
        EXPECT_EQ(surface.At(static_cast<int>(c.size.x / 2), static_cast<int>(c.size.y / 2)), Rgb(0, 255, 0));
        engine.DestroyImmediate(&image.Object());
    }
}

namespace
{
// The largest difference in any channel between a composed layer and its graphics drawn one by
// one: SDL rounds its 8-bit blends once per graphic, the layer's image once more.
constexpr int ComposedTolerance = 1;

// A block as the debug overlay draws one, over stripes of different colours: a see-through
// backing, a coloured label, an opaque square and a see-through square half cut off by a mask.
class ComposedLayerTest : public RendererTest
{
protected:
    ComposedLayerTest()
    {
        const Color stripes[] = {
            {1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}};
        for (int i = 0; i < 3; ++i)
            AddImage("Stripe", {static_cast<float>(i) * 40.0f, 0.0f, 40.0f, ScreenH}, stripes[i]);
        block = &AddRect("Block", {10.0f, 30.0f, 100.0f, 90.0f}, nullptr);
        backing = &block->Object().AddComponent<platform::Image>();
        backing->SetColor({0.1f, 0.2f, 0.3f, 0.35f});
        layer = &block->Object().AddComponent<platform::ComposedLayer>();
        platform::RectTransform& labelRect = AddRect("Label", {4.0f, 50.0f, 92.0f, 36.0f}, block);
        label = &labelRect.Object().AddComponent<platform::Text>();
        label->SetFontSize(24.0f);
        label->SetColor({0.36f, 0.98f, 0.44f, 1.0f});
        label->SetText("Wg 16.7");
        AddImage("Dot", {4.0f, 4.0f, 10.0f, 10.0f}, Color::White(), block);
        platform::RectTransform& viewport = AddRect("Viewport", {50.0f, 4.0f, 30.0f, 20.0f}, block);
        viewport.Object().AddComponent<platform::RectMask>();
        AddImage("Masked", {-10.0f, -10.0f, 60.0f, 60.0f}, {1.0f, 0.5f, 0.0f, 0.6f}, &viewport);
    }

    std::vector<RenderSurface::Pixel> Pixels()
    {
        std::vector<RenderSurface::Pixel> pixels;
        for (int y = 0; y < ScreenH; ++y)
            for (int x = 0; x < ScreenW; ++x)
                pixels.push_back(surface.At(x, y));
        return pixels;
    }

    // The frame drawn one by one, then composed; fails where a pixel differs by more than the
    // tolerance. Leaves the layer enabled.
    void ExpectComposedLooksDrawnOneByOne()
    {
        layer->SetEnabled(false);
        engine.Step(0.02f);
        const std::vector<RenderSurface::Pixel> oneByOne = Pixels();
        layer->SetEnabled(true);
        engine.Step(0.02f);
        const std::vector<RenderSurface::Pixel> composed = Pixels();
        int worst = 0;
        size_t worstAt = 0;
        for (size_t i = 0; i < composed.size(); ++i)
        {
            const RenderSurface::Pixel a = composed[i];
            const RenderSurface::Pixel b = oneByOne[i];
            const int d = std::max(
                {std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
            if (d > worst)
            {
                worst = d;
                worstAt = i;
            }
        }
        EXPECT_LE(worst, ComposedTolerance)
            << "at " << worstAt % ScreenW << "," << worstAt / ScreenW << ": " << Describe(composed[worstAt])
            << " composed, " << Describe(oneByOne[worstAt]) << " one by one";
    }

    static int CountCalls(const platform::DrawLog& log, platform::DrawLog::Kind kind)
    {
        int count = 0;
        for (const platform::DrawLog::Call& call : log.Calls())
            count += call.What == kind ? 1 : 0;
        return count;
    }

    platform::RectTransform* block = nullptr;
    platform::Image* backing = nullptr;
    platform::ComposedLayer* layer = nullptr;
    platform::Text* label = nullptr;
};
} // namespace

TEST_F(ComposedLayerTest, LooksLikeItsGraphicsDrawnOneByOneAndIsOneCallAFrame)
{
    if (!std::filesystem::exists(platform::Renderer::DefaultFontFile()))
        GTEST_SKIP() << "no system font";
    ExpectComposedLooksDrawnOneByOne();

    platform::DrawLog log;
    renderer.SetDrawLog(&log);
    renderer.Draw();
    renderer.SetDrawLog(nullptr);
    // The clear, three stripes and the block.
    EXPECT_EQ(log.Calls().size(), 5u);
    ASSERT_EQ(CountCalls(log, platform::DrawLog::Kind::Composite), 1);
    const platform::DrawLog::Call& composite = log.Calls().back();
    EXPECT_EQ(composite.What, platform::DrawLog::Kind::Composite);
    // The block's rectangle in SDL's rows, which run from the top.
    EXPECT_EQ(composite.Dest.x, 10.0f);
    EXPECT_EQ(composite.Dest.y, static_cast<float>(ScreenH - 120));
    EXPECT_EQ(composite.Dest.w, 100.0f);
    EXPECT_EQ(composite.Dest.h, 90.0f);
}

TEST_F(ComposedLayerTest, IsMadeAgainOnlyWhenWhatItDrawsChanges)
{
    if (!std::filesystem::exists(platform::Renderer::DefaultFontFile()))
        GTEST_SKIP() << "no system font";
    engine.Step(0.02f);
    const struct
    {
        const char* change;
        std::function<void()> make;
        size_t made; // images made by the change
    } cases[] = {
        {"nothing", [] {}, 0},
        {"the label's text", [&] { label->SetText("Wg 16.8"); }, 1},
        {"the same text again", [&] { label->SetText("Wg 16.8"); }, 0},
        {"the block moves",
         [&] {
             block->SetAnchoredPosition({4.0f, 60.0f});
         },
         1},
        {"the block grows",
         [&] {
             block->SetSizeDelta({110.0f, 100.0f});
         },
         1},
        {"the backing's colour",
         [&] {
             backing->SetColor({0.3f, 0.1f, 0.1f, 0.5f});
         },
         1},
        {"a square hidden", [&] { block->Transform().Child(1)->Object().SetActive(false); }, 1},
        {"the block hidden", [&] { block->Object().SetActive(false); }, 0},
        {"the block shown", [&] { block->Object().SetActive(true); }, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.change);
        const size_t before = renderer.LayerCompositions();
        c.make();
        engine.Step(0.02f);
        EXPECT_EQ(renderer.LayerCompositions() - before, c.made);
        for (int i = 0; i < 3; ++i)
            engine.Step(0.02f);
        EXPECT_EQ(renderer.LayerCompositions() - before, c.made) << "frames that change nothing";
        if (block->Object().ActiveSelf())
            ExpectComposedLooksDrawnOneByOne();
        else
            EXPECT_EQ(Describe(surface.At(60, 60)), Describe(Rgb(0, 255, 0)))
                << "a hidden block draws nothing";
    }
}

TEST_F(ComposedLayerTest, IsDrawnOneByOneOnATargetWhosePixelsAreNotOurs)
{
    // A software renderer that no RenderSurface made: its pixels are SDL's alone.
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, ScreenW, ScreenH, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(pixels, nullptr);
    SDL_Renderer* other = SDL_CreateSoftwareRenderer(pixels);
    ASSERT_NE(other, nullptr);
    renderer.SetTarget(other);
    platform::DrawLog log;
    renderer.SetDrawLog(&log);
    renderer.Draw();
    renderer.SetDrawLog(nullptr);
    EXPECT_EQ(CountCalls(log, platform::DrawLog::Kind::Composite), 0);
    EXPECT_EQ(renderer.LayerCompositions(), 0u);
    // The backing is filled over the stripes.
    EXPECT_GE(CountCalls(log, platform::DrawLog::Kind::Fill), 5);
    renderer.SetTarget(surface.Target());
    SDL_DestroyRenderer(other);
    SDL_FreeSurface(pixels);
}

// In a window drawn by SDL's software renderer (whose surface has no alpha) the layer is blended
// into the window's own surface at its place in the play area's viewport, and the window looks
// as with its graphics drawn one by one.
TEST_F(ComposedLayerTest, InASoftwareWindowItIsBlendedInsideThePlayArea)
{
    if (!std::filesystem::exists(platform::Renderer::DefaultFontFile()))
        GTEST_SKIP() << "no system font";
    platform::Window::UseOffscreenVideo();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    constexpr int BarX = 20;
    constexpr int BarY = 10;
    SDL_Window* window =
        SDL_CreateWindow("layer", 0, 0, ScreenW + 2 * BarX, ScreenH + 2 * BarY, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_Renderer* software = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(software, nullptr) << SDL_GetError();
    const SDL_Rect playArea{BarX, BarY, ScreenW, ScreenH};
    SDL_RenderSetViewport(software, &playArea);
    renderer.SetTarget(software);
    SDL_Surface* pixels = SDL_GetWindowSurface(window);
    ASSERT_NE(pixels, nullptr);
    const auto draw = [&](bool composed)
    {
        layer->SetEnabled(composed);
        engine.Step(0.02f);
        renderer.Draw();
        SDL_RenderFlush(software);
        std::vector<Uint32> copy(static_cast<size_t>(pixels->w) * static_cast<size_t>(pixels->h));
        for (int y = 0; y < pixels->h; ++y)
            std::memcpy(&copy[static_cast<size_t>(y * pixels->w)],
                        static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch,
                        static_cast<size_t>(pixels->w) * 4);
        return copy;
    };
    const std::vector<Uint32> oneByOne = draw(false);
    const size_t before = renderer.LayerCompositions();
    const std::vector<Uint32> composed = draw(true);
    EXPECT_GT(renderer.LayerCompositions(), before) << "composed in the window";
    int worst = 0;
    size_t worstAt = 0;
    for (size_t i = 0; i < composed.size(); ++i)
    {
        Uint8 r1 = 0, g1 = 0, b1 = 0, r2 = 0, g2 = 0, b2 = 0;
        SDL_GetRGB(composed[i], pixels->format, &r1, &g1, &b1);
        SDL_GetRGB(oneByOne[i], pixels->format, &r2, &g2, &b2);
        const int d = std::max({std::abs(r1 - r2), std::abs(g1 - g2), std::abs(b1 - b2)});
        if (d > worst)
            std::tie(worst, worstAt) = std::make_pair(d, i);
    }
    EXPECT_LE(worst, ComposedTolerance)
        << "at " << worstAt % static_cast<size_t>(pixels->w) << ","
        << worstAt / static_cast<size_t>(pixels->w) << std::hex << " composed " << composed[worstAt]
        << ", one by one " << oneByOne[worstAt];
    // The block's backing darkens the green stripe at the block's middle.
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(composed[static_cast<size_t>((BarY + ScreenH - 75) * pixels->w + BarX + 60)], pixels->format,
               &r, &g, &b);
    EXPECT_LT(g, 200);
    renderer.SetTarget(surface.Target());
    SDL_DestroyRenderer(software);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
