#include "diagnostics/DebugException.h"

#include "DiagnosticsFixture.h"

#include <stdexcept>

namespace
{
class Thrower final : public platform::Component
{
protected:
    void Update() override { throw std::runtime_error("Index was outside the bounds of the array."); }
};

class DebugException : public DiagnosticsFixture
{
protected:
    // The debug object as the scene holds it: the file log and the exception handler together.
    platform::GameObject& debugObject = engine.CreateObject("Debug");
    game::DebugFile& file = debugObject.AddComponent<game::DebugFile>();
};
} // namespace

TEST_F(DebugException, AnExceptionInUpdateBecomesTwoEntries)
{
    debugObject.AddComponent<game::DebugException>();
    engine.CreateObject("Spawner").AddComponent<Thrower>();
    engine.Step(0.02f);
    EXPECT_EQ(LogText(), Line(" - LogException: ", "Index was outside the bounds of the array.") +
                             Line(" - LogException: ", "Thrower.Update()"));
}

TEST_F(DebugException, OnlyExceptionsAreHandledAndTheTraceIsCutAfterItsFirstBracket)
{
    game::DebugException& handler = debugObject.AddComponent<game::DebugException>();
    platform::Log::Info("info");
    platform::Log::Warning("warning");
    platform::Log::Error("error");
    EXPECT_FALSE(LogExists());

    struct Case
    {
        const char* trace;
        const char* written;
    };
    const Case cases[] = {
        {"Game.Run() (at Game.cpp:10)\nMain()", "Game.Run()"},
        {"no brackets at all", "no brackets at all"},
        {")leading", ")leading"}, // a bracket at the very start does not count
    };
    std::string expected;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.trace);
        handler.HandleEngineLog("message", c.trace, platform::Log::Type::Exception);
        expected += Line(" - LogException: ", "message") + Line(" - LogException: ", c.written);
        EXPECT_EQ(LogText(), expected);
    }
}

TEST_F(DebugException, DisabledWhenCreatedDoesNotSubscribe)
{
    platform::GameObject& object = engine.CreateObject("Debug 2");
    object.SetActive(false);
    object.AddComponent<game::DebugFile>();
    game::DebugException& handler = object.AddComponent<game::DebugException>();
    handler.SetEnabled(false);
    object.SetActive(true); // created now, while disabled
    EXPECT_FALSE(handler.Subscribed());

    platform::Log::Exception("boom", "Game.Run() (on X)");
    EXPECT_FALSE(LogExists());
}

TEST_F(DebugException, DestroyedHandlerNoLongerListens)
{
    game::DebugException& handler = debugObject.AddComponent<game::DebugException>();
    EXPECT_TRUE(handler.Subscribed());
    engine.DestroyImmediate(&debugObject);

    // Nothing may reach the destroyed handler; the file stays as it was.
    platform::Log::Exception("after", "Game.Run() (on X)");
    EXPECT_FALSE(LogExists());
}

TEST_F(DebugException, WithoutAFileOnItsObjectWritesNothing)
{
    engine.CreateObject("Lonely").AddComponent<game::DebugException>();
    platform::Log::Exception("boom", "Game.Run() (on X)");
    EXPECT_FALSE(LogExists());
}
