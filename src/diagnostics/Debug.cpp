#include "diagnostics/Debug.h"

#include "diagnostics/DebugFile.h"
#include "platform/core/Engine.h"

namespace game
{
namespace
{
struct Lookup
{
    const platform::Engine* LookedUpIn = nullptr; // the engine whose scene was searched
    platform::Ref<platform::Component> File;      // expires with the DebugFile
};

Lookup& State()
{
    static Lookup lookup;
    return lookup;
}

DebugFile* ActiveFile()
{
    if (!platform::Engine::HasCurrent())
        return nullptr;
    platform::Engine& engine = platform::Engine::Current();
    Lookup& lookup = State();
    if (lookup.LookedUpIn != &engine)
    {
        lookup.LookedUpIn = &engine;
        lookup.File = {};
        if (DebugFile* found = engine.FindObjectOfType<DebugFile>())
            lookup.File = found->SelfRef();
    }
    return static_cast<DebugFile*>(lookup.File.Get());
}

void Write(const std::string& message, DebugFile::LogType type)
{
    if (DebugFile* file = ActiveFile())
        file->Log(message, type);
}
} // namespace

void Debug::Log(const std::string& message)
{
    Write(message, DebugFile::LogType::Log);
}
void Debug::LogWarning(const std::string& message)
{
    Write(message, DebugFile::LogType::LogWarning);
}
void Debug::LogError(const std::string& message)
{
    Write(message, DebugFile::LogType::LogError);
}

void Debug::ResetLookup()
{
    State() = Lookup();
}

} // namespace game
