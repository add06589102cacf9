#include "diagnostics/Debug.h"

#include "DiagnosticsFixture.h"

#include <memory>
#include <vector>

namespace
{
// The suite takes the facade's name.
class Debug : public DiagnosticsFixture
{
};
} // namespace

TEST_F(Debug, WritesEachKindThroughTheScenesFile)
{
    engine.CreateObject("Debug").AddComponent<game::DebugFile>();
    platform::GameObject& context = engine.CreateObject("Context");
    game::Debug::Log("plain");
    game::Debug::LogWarning("careful");
    game::Debug::LogError("broken");
    game::Debug::Log("with context", context);
    game::Debug::LogError("with context", context.Transform());
    EXPECT_EQ(LogText(), Line(" - Log: ", "plain") + Line(" - LogWarning: ", "careful") +
                             Line(" - LogError: ", "broken") + Line(" - Log: ", "with context") +
                             Line(" - LogError: ", "with context"));
}

TEST_F(Debug, WithoutAFileAtFirstUseStaysSilentForTheRun)
{
    game::Debug::Log("before the debug object exists");
    engine.CreateObject("Debug").AddComponent<game::DebugFile>();
    engine.Step(0.02f);
    game::Debug::LogError("after it exists");
    EXPECT_FALSE(LogExists());
}

TEST_F(Debug, LooksAgainInANewEngine)
{
    game::Debug::Log("nothing to write to yet");
    {
        // Tests make one engine after another; the newest is current.
        platform::Engine second;
        second.CreateObject("Debug").AddComponent<game::DebugFile>();
        game::Debug::Log("in the second engine");
    }
    EXPECT_EQ(LogText(), Line(" - Log: ", "in the second engine"));
}

TEST_F(Debug, SkipsADisabledFileAndOneOnAnInactiveObject)
{
    platform::GameObject& inactive = engine.CreateObject("Inactive");
    inactive.SetActive(false);
    inactive.AddComponent<game::DebugFile>();
    game::Debug::Log("no active file");
    EXPECT_FALSE(LogExists());

    game::Debug::ResetLookup();
    game::DebugFile& file = engine.CreateObject("Debug").AddComponent<game::DebugFile>();
    file.SetEnabled(false);
    game::Debug::Log("disabled file");
    EXPECT_FALSE(LogExists());
    file.SetEnabled(true);
    game::Debug::Log("enabled again");
    EXPECT_EQ(LogText(), Line(" - Log: ", "enabled again"));
}

TEST_F(Debug, StopsWhenItsFileIsDestroyed)
{
    platform::GameObject& object = engine.CreateObject("Debug");
    object.AddComponent<game::DebugFile>();
    game::Debug::Log("kept");
    engine.DestroyImmediate(&object);
    game::Debug::Log("dropped");
    EXPECT_EQ(LogText(), Line(" - Log: ", "kept"));
}

TEST_F(Debug, SendsNothingToTheEnginesLog)
{
    engine.CreateObject("Debug").AddComponent<game::DebugFile>();
    auto heard = std::make_shared<int>(0);
    const int id = platform::Log::Subscribe(
        [heard](const std::string&, const std::string&, platform::Log::Type) { ++*heard; });
    game::Debug::Log("a");
    game::Debug::LogWarning("b");
    game::Debug::LogError("c");
    platform::Log::Unsubscribe(id);
    EXPECT_EQ(*heard, 0);
    EXPECT_TRUE(LogExists());
}
