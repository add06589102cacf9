#include "platform/core/Log.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace platform
{
namespace
{
struct Subscription
{
    int Id = 0;
    Log::Listener Callback;
};

struct LogState
{
    std::vector<Subscription> Listeners;
    int NextId = 1;
    bool ConsoleEnabled = true;
    bool Emitting = false; // a listener that logs again must not recurse forever
};

LogState& State()
{
    static LogState state;
    return state;
}

const char* Label(Log::Type type)
{
    switch (type)
    {
    case Log::Type::Log:
        return "info";
    case Log::Type::Warning:
        return "warning";
    case Log::Type::Error:
        return "error";
    case Log::Type::Exception:
        return "exception";
    }
    return "log";
}
} // namespace

void Log::Info(const std::string& message)
{
    Emit(message, {}, Type::Log);
}
void Log::Warning(const std::string& message)
{
    Emit(message, {}, Type::Warning);
}
void Log::Error(const std::string& message)
{
    Emit(message, {}, Type::Error);
}
void Log::Exception(const std::string& message, const std::string& where)
{
    Emit(message, where, Type::Exception);
}

int Log::Subscribe(Listener listener)
{
    LogState& state = State();
    const int id = state.NextId++;
    state.Listeners.push_back({id, std::move(listener)});
    return id;
}

void Log::Unsubscribe(int id)
{
    auto& listeners = State().Listeners;
    std::erase_if(listeners, [id](const Subscription& s) { return s.Id == id; });
}

void Log::SetConsoleEnabled(bool enabled)
{
    State().ConsoleEnabled = enabled;
}
bool Log::ConsoleEnabled()
{
    return State().ConsoleEnabled;
}

void Log::Emit(const std::string& message, const std::string& stackTrace, Type type)
{
    LogState& state = State();
    if (state.ConsoleEnabled)
    {
        if (stackTrace.empty())
            std::fprintf(stderr, "[%s] %s\n", Label(type), message.c_str());
        else
            std::fprintf(stderr, "[%s] %s\n  %s\n", Label(type), message.c_str(), stackTrace.c_str());
    }
    if (state.Emitting)
        return;
    state.Emitting = true;
    // A copy: a listener may subscribe or unsubscribe while it is called.
    const std::vector<Subscription> listeners = state.Listeners;
    for (const Subscription& s : listeners)
        s.Callback(message, stackTrace, type);
    state.Emitting = false;
}

} // namespace platform
