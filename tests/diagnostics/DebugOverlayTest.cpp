#include "DiagnosticsFixture.h"
#include "diagnostics/DebugController.h"
#include "diagnostics/DebugException.h"
#include "diagnostics/DebugFPS.h"
#include "diagnostics/DebugScreen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/render/DrawLog.h"
#include "platform/render/RenderSurface.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "util/ColorExtension.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace
{
using Anchor = game::DebugController::AnchorType;

// The debug object as a development build makes it: the controller first, then the overlays.
class DebugOverlay : public DiagnosticsFixture
{
protected:
    platform::GameObject& debugObject = engine.CreateObject("Debug");
    game::DebugController& controller = debugObject.AddComponent<game::DebugController>();

    std::vector<std::string> ShownContainers() const
    {
        std::vector<std::string> shown;
        for (int i = 0; i < game::DebugController::AnchorCount; ++i)
        {
            const platform::RectTransform* container = controller.Container(static_cast<Anchor>(i));
            if (container != nullptr && container->Object().ActiveSelf())
                shown.push_back(container->Object().Name());
        }
        return shown;
    }

    // The console's labels that are shown, top to bottom.
    static std::vector<const platform::Text*> ShownLabels(const game::DebugScreen& console)
    {
        std::vector<const platform::Text*> labels;
        for (const platform::Transform* child : console.View()->Transform().Children())
            if (child->Object().ActiveSelf())
                labels.push_back(child->Object().GetComponent<platform::Text>());
        return labels;
    }

    void Steps(int frames, float dt)
    {
        for (int i = 0; i < frames; ++i)
            engine.Step(dt);
    }
};

bool SameColor(platform::Color a, platform::Color b)
{
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f &&
           std::abs(a.a - b.a) < 1e-4f;
}

// Fixed figures, so the block's text does not depend on the machine.
game::DebugFPS::MemoryFigures TwentyMegabytes()
{
    return {20u << 20, 5u << 20};
}
} // namespace

TEST(DebugFPSNumbers, WholeAndTwoDecimalFormsDropWhatTheyDoNotNeed)
{
    struct Case
    {
        double value;
        const char* whole;
        const char* twoDecimals;
    };
    const Case cases[] = {
        {0.0, "", ""},
        {0.004, "", ""},
        {0.5, "1", ".5"},
        {16.666666, "17", "16.67"},
        {16.7, "17", "16.7"},
        {16.70, "17", "16.7"},
        {60.0, "60", "60"},
        {2.5, "3", "2.5"},
        {0.05, "", ".05"},
        {99.999, "100", "100"},
        {1000.0 / 64, "16", "15.63"},
        {-0.5, "-1", "-.5"},
        {1234.5678, "1235", "1234.57"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.value);
        EXPECT_EQ(game::DebugFPS::FormatWhole(c.value), c.whole);
        EXPECT_EQ(game::DebugFPS::FormatTwoDecimals(c.value), c.twoDecimals);
    }
}

TEST_F(DebugOverlay, WithNoOverlayNoContainerIsShownAndBackgroundsFollowTheSetting)
{
    EXPECT_TRUE(ShownContainers().empty());
    for (int i = 0; i < game::DebugController::AnchorCount; ++i)
    {
        const platform::RectTransform* container = controller.Container(static_cast<Anchor>(i));
        ASSERT_NE(container, nullptr);
        EXPECT_TRUE(container->Object().GetComponent<platform::Image>()->Enabled());
    }

    platform::GameObject& plain = engine.CreateObject("Debug Plain");
    plain.SetActive(false);
    // A second controller is a duplicate while the first lives; this one stands alone.
    engine.DestroyImmediate(&debugObject);
    auto& bare = plain.AddComponent<game::DebugController>();
    bare.SetDisplayBackgrounds(false);
    plain.SetActive(true);
    auto& console = plain.AddComponent<game::DebugScreen>();
    console.Log("shown without a background");
    engine.Step(0.02f);
    const platform::RectTransform* topLeft = bare.Container(Anchor::TopLeft);
    ASSERT_NE(topLeft, nullptr);
    EXPECT_TRUE(topLeft->Object().ActiveSelf());
    EXPECT_FALSE(topLeft->Object().GetComponent<platform::Image>()->Enabled());
}

TEST_F(DebugOverlay, ConsoleKeepsTheNewestLinesAsPlainTextInTheirColours)
{
    auto& console = debugObject.AddComponent<game::DebugScreen>();
    console.Log("one");
    console.LogWarning("two");
    console.LogError("three <b>not bold</b>");
    console.LogException("four <#FF0000FF>not red</color>");
    console.Log("five");
    engine.Step(0.02f);

    struct Expected
    {
        const char* text;
        const char* hex;
    };
    const Expected expected[] = {
        {"two", "ECE058FF"},
        {"three <b>not bold</b>", "F95B5BFF"},
        {"four <#FF0000FF>not red</color>", "E35BF9FF"},
        {"five", "FFFFFFFF"},
    };
    const std::vector<const platform::Text*> labels = ShownLabels(console);
    ASSERT_EQ(labels.size(), std::size(expected));
    for (size_t i = 0; i < labels.size(); ++i)
    {
        SCOPED_TRACE(expected[i].text);
        ASSERT_EQ(labels[i]->Runs().size(), 1u);
        EXPECT_EQ(labels[i]->Runs()[0].Text, expected[i].text);
        EXPECT_FALSE(labels[i]->Runs()[0].Bold);
        EXPECT_FALSE(labels[i]->Runs()[0].RunColor.has_value());
        EXPECT_TRUE(SameColor(labels[i]->GetColor(), game::ColorExtension::HexToColor(expected[i].hex)));
    }
}

TEST_F(DebugOverlay, ALineLimitOfZeroOrLessKeepsNothing)
{
    for (int limit : {0, -3})
    {
        SCOPED_TRACE(limit);
        auto& console = debugObject.AddComponent<game::DebugScreen>();
        console.Log("kept before the limit changes");
        console.SetMaxMessages(limit);
        console.Log("a");
        console.LogError("b");
        engine.Step(0.02f);
        EXPECT_TRUE(console.Lines().empty());
        EXPECT_TRUE(ShownLabels(console).empty());
        platform::GameObject::Destroy(&console);
        engine.Step(0.02f);
    }
}

TEST_F(DebugOverlay, TheLogFacadeAndExceptionsReachTheConsole)
{
    auto& console = debugObject.AddComponent<game::DebugScreen>();
    console.SetMaxMessages(6);
    debugObject.AddComponent<game::DebugFile>();
    debugObject.AddComponent<game::DebugException>();
    game::Debug::Log("plain");
    game::Debug::LogWarning("careful");
    game::Debug::LogError("broken");
    platform::Log::Exception("boom", "Game.Run() (on X)");

    const std::vector<std::pair<std::string, game::DebugScreen::LineType>> expected = {
        {"plain", game::DebugScreen::LineType::Log},
        {"careful", game::DebugScreen::LineType::Warning},
        {"broken", game::DebugScreen::LineType::Error},
        {"boom", game::DebugScreen::LineType::Exception},
        {"Game.Run()", game::DebugScreen::LineType::Exception},
    };
    ASSERT_EQ(console.Lines().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE(expected[i].first);
        EXPECT_EQ(console.Lines()[i].Text, expected[i].first);
        EXPECT_EQ(console.Lines()[i].Type, expected[i].second);
    }
}

TEST_F(DebugOverlay, TappingMovesBetweenLeftAndRightAndTheCentresStay)
{
    struct Case
    {
        Anchor from;
        Anchor to;
    };
    const Case cases[] = {
        {Anchor::TopLeft, Anchor::TopRight},       {Anchor::TopRight, Anchor::TopLeft},
        {Anchor::BottomLeft, Anchor::BottomRight}, {Anchor::BottomRight, Anchor::BottomLeft},
        {Anchor::TopCenter, Anchor::TopCenter},    {Anchor::BottomCenter, Anchor::BottomCenter},
    };
    auto& fps = debugObject.AddComponent<game::DebugFPS>();
    fps.SetMemorySource(TwentyMegabytes);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(game::DebugController::ContainerName(c.from));
        fps.SetAnchor(c.from);
        engine.Step(0.02f);
        ASSERT_EQ(ShownContainers(), std::vector<std::string>{game::DebugController::ContainerName(c.from)});
        fps.View()->Object().GetComponent<platform::Button>()->Press();
        engine.Step(0.02f);
        EXPECT_EQ(fps.Anchor(), c.to);
        EXPECT_EQ(ShownContainers(), std::vector<std::string>{game::DebugController::ContainerName(c.to)});
        EXPECT_EQ(fps.View()->Transform().Parent(), &controller.Container(c.to)->Transform());
        EXPECT_EQ(fps.View()->Object().GetComponent<platform::Text>()->GetAlignment(),
                  game::DebugController::TextAlignment(c.to));
    }
}

TEST_F(DebugOverlay, InASharedContainerTheFpsBlockLiesNearerTheEdge)
{
    auto& console = debugObject.AddComponent<game::DebugScreen>();
    auto& fps = debugObject.AddComponent<game::DebugFPS>();
    fps.SetMemorySource(TwentyMegabytes);
    for (Anchor anchor : {Anchor::TopLeft, Anchor::BottomRight})
    {
        SCOPED_TRACE(game::DebugController::ContainerName(anchor));
        console.SetAnchor(anchor);
        fps.SetAnchor(anchor);
        engine.Step(0.02f);
        ASSERT_EQ(ShownContainers(), std::vector<std::string>{game::DebugController::ContainerName(anchor)});
        const int fpsIndex = fps.View()->Transform().SiblingIndex();
        const int consoleIndex = console.View()->Transform().SiblingIndex();
        // The top container stacks down from the screen's top edge, the bottom one up to its
        // bottom edge.
        if (game::DebugController::IsTopAnchor(anchor))
            EXPECT_LT(fpsIndex, consoleIndex);
        else
            EXPECT_GT(fpsIndex, consoleIndex);
    }
}

TEST_F(DebugOverlay, TheBlockRefreshesJustAfterEachIntervalWithTheRateItCounted)
{
    auto& fps = debugObject.AddComponent<game::DebugFPS>();
    fps.SetMemorySource(TwentyMegabytes);
    // Frame times that are powers of two add up exactly, so each interval's rate is 1 / dt.
    Steps(64, 1.0f / 64.0f); // real time 1.0: not yet past the interval
    EXPECT_EQ(fps.Refreshes(), 0);
    EXPECT_EQ(fps.Text(), "");
    engine.Step(1.0f / 64.0f);
    ASSERT_EQ(fps.Refreshes(), 1);
    EXPECT_NE(fps.Text().find("<#5BF96FFF>FPS: 64 [15.63 MS]\n<#5BF96FFF>AVG: 64 [15.63 MS]\n"),
              std::string::npos)
        << fps.Text();
    EXPECT_NE(fps.Text().find("<#5BF96FFF>MEM TOTAL: 20 MB\n<#5BF96FFF>MEM ALLOC: 5 MB\n"), std::string::npos)
        << fps.Text();
    EXPECT_EQ(fps.View()->Object().GetComponent<platform::Text>()->GetText(), fps.Text());

    // Readings of 64, 16 and 8 average 29.33: shown as 29 in the warning colour; a fourth of 32
    // brings the average to exactly 30, the good colour. The reading of 8 is an error.
    struct Step
    {
        float dt;
        const char* line;
    };
    const Step steps[] = {
        {1.0f / 16.0f, "<#ECE058FF>FPS: 16 [62.5 MS]\n<#5BF96FFF>AVG: 40 [25 MS]\n"},
        {1.0f / 8.0f, "<#F95B5BFF>FPS: 8 [125 MS]\n<#ECE058FF>AVG: 29 [34.48 MS]\n"},
        {1.0f / 32.0f, "<#5BF96FFF>FPS: 32 [31.25 MS]\n<#5BF96FFF>AVG: 30 [33.33 MS]\n"},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.line);
        const int before = fps.Refreshes();
        Steps(static_cast<int>(1.0f / s.dt), s.dt);
        EXPECT_EQ(fps.Refreshes(), before);
        engine.Step(s.dt);
        ASSERT_EQ(fps.Refreshes(), before + 1);
        EXPECT_NE(fps.Text().find(s.line), std::string::npos) << fps.Text();
    }
}

TEST_F(DebugOverlay, MemoryAndDeviceSectionsFollowTheirSwitches)
{
    auto& fps = debugObject.AddComponent<game::DebugFPS>();
    game::DebugFPS::DeviceFacts facts;
    facts.OperatingSystem = "Linux 6.1.0 x86_64";
    facts.PlatformName = "Desktop";
    facts.ProcessorType = "Test CPU";
    facts.ProcessorCount = 8;
    facts.GraphicsDeviceName = "software";
    facts.GraphicsDeviceVersion = "SDL 2.26.5";
    facts.GraphicsApi = "SDL renderer";
    facts.SystemMemoryMegabytes = 16000;
    facts.ResolutionWidth = 1920;
    facts.ResolutionHeight = 1080;
    facts.RefreshRateHertz = 60;
    facts.ScreenWidth = 540;
    facts.ScreenHeight = 960;
    facts.Dpi = 96.0f;
    facts.DeviceModel = "Test Box";

    struct Case
    {
        int shaderLevel;
        int graphicsMemory;
        std::uint64_t totalBytes;
        const char* expected;
    };
    const Case cases[] = {
        {45, 2048, 30u << 20, "GPU: SM: 4.5, VRAM: 2048 MB\n"},
        {30, 0, 30u << 20, "GPU: SM: 3.0, VRAM: N/A\n"},
        {5, 0, 60u << 20, "GPU: SM: N/A, VRAM: N/A\n"},
        {100, 0, 60u << 20, "GPU: SM: N/A, VRAM: N/A\n"},
    };
    static std::uint64_t totalBytes = 0;
    fps.SetMemorySource([] { return game::DebugFPS::MemoryFigures{totalBytes, 1u << 19}; });
    game::DebugFPS::Sections all;
    all.Platform = all.CpuModel = all.GpuModel = all.GpuApi = all.GpuSpec = all.RamSize = all.ScreenData =
        all.DeviceModel = true;
    fps.SetSections(all);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        facts.ShaderLevel = c.shaderLevel;
        facts.GraphicsMemoryMegabytes = c.graphicsMemory;
        totalBytes = c.totalBytes;
        fps.SetDeviceFacts(facts);
        const int before = fps.Refreshes();
        while (fps.Refreshes() == before)
            engine.Step(0.25f);
        const char* memoryColor = c.totalBytes < (50u << 20) ? "<#ECE058FF>" : "<#F95B5BFF>";
        const std::string total = std::string(memoryColor) +
                                  "MEM TOTAL: " + (c.totalBytes == (30u << 20) ? "30" : "60") + " MB\n" +
                                  memoryColor + "MEM ALLOC: .5 MB\n";
        EXPECT_NE(fps.Text().find(total), std::string::npos) << fps.Text();
        const std::string device = std::string("<#C3C3C3FF><size=4.5>OS: Linux 6.1.0 x86_64 [Desktop]\n"
                                               "CPU: Test CPU [8 cores]\nGPU: software\n"
                                               "GPU: SDL 2.26.5 [SDL renderer]\n") +
                                   c.expected +
                                   "RAM: 16000 MB\nSCR: 1920x1080@60Hz [window size: 540x960, DPI: 96]\n"
                                   "Model: Test Box\n</b>";
        EXPECT_NE(fps.Text().find(device), std::string::npos) << fps.Text();
    }

    fps.SetSections(game::DebugFPS::Sections{false, false});
    const int before = fps.Refreshes();
    while (fps.Refreshes() == before)
        engine.Step(0.25f);
    EXPECT_EQ(fps.Text(), "<b><#C3C3C3FF><size=4.5></b>");
}

TEST_F(DebugOverlay, AnAnchorOutOfRangeMovesNothingAndSaysSo)
{
    auto& fps = debugObject.AddComponent<game::DebugFPS>();
    fps.SetMemorySource(TwentyMegabytes);
    engine.Step(0.02f);
    const platform::Transform* parentBefore = fps.View()->Transform().Parent();
    std::vector<std::string> heard;
    const int id = platform::Log::Subscribe(
        [&heard](const std::string& message, const std::string&, platform::Log::Type type)
        { heard.push_back(std::to_string(static_cast<int>(type)) + " " + message); });
    controller.SetAnchorPosition(static_cast<Anchor>(6), *fps.View());
    platform::Log::Unsubscribe(id);
    EXPECT_EQ(fps.View()->Transform().Parent(), parentBefore);
    EXPECT_EQ(ShownContainers(), std::vector<std::string>{"Top Left"});
    EXPECT_EQ(heard,
              std::vector<std::string>{
                  "1 DebugController: anchor 6 is out of range (0 to 5); the overlay stays where it is"});
}

TEST_F(DebugOverlay, TheConsoleIsDrawnAsOneImageMadeAgainWhenALineArrivesOrItMoves)
{
    if (!std::filesystem::exists(platform::Renderer::DefaultFontFile()))
        GTEST_SKIP() << "no system font";
    const int savedWidth = platform::Screen::Width();
    const int savedHeight = platform::Screen::Height();
    platform::Screen::SetSize(540, 960);
    {
        platform::RenderSurface surface(540, 960);
        ASSERT_TRUE(surface.Valid());
        platform::Renderer& renderer = engine.System<platform::Renderer>();
        renderer.SetTarget(surface.Target());
        auto& console = debugObject.AddComponent<game::DebugScreen>();
        console.SetAnchor(Anchor::BottomLeft);
        console.Log("Save: GameData.dat written");
        Steps(3, 0.02f);

        const struct
        {
            const char* change;
            std::function<void()> make;
            size_t made;
        } cases[] = {
            {"nothing", [] {}, 0},
            {"a line arrives", [&] { console.LogWarning("Ads: banner requested"); }, 1},
            {"a tap moves it", [&] { console.View()->Object().GetComponent<platform::Button>()->Press(); },
             1},
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.change);
            const size_t before = renderer.LayerCompositions();
            c.make();
            Steps(5, 0.02f);
            EXPECT_EQ(renderer.LayerCompositions() - before, c.made);
            platform::DrawLog log;
            renderer.SetDrawLog(&log);
            renderer.Draw();
            renderer.SetDrawLog(nullptr);
            // The clear and the console's block, backing and lines in one.
            ASSERT_EQ(log.Calls().size(), 2u);
            EXPECT_EQ(log.Calls()[1].What, platform::DrawLog::Kind::Composite);
        }
        // The block sits on the right after the tap: its image reaches the screen's right edge.
        const platform::DrawLog::Call composite = [&]
        {
            platform::DrawLog log;
            renderer.SetDrawLog(&log);
            renderer.Draw();
            renderer.SetDrawLog(nullptr);
            return log.Calls().back();
        }();
        EXPECT_EQ(composite.Dest.x + composite.Dest.w, 540.0f);
        renderer.SetTarget(nullptr);
    }
    platform::Screen::SetSize(savedWidth, savedHeight);
}
