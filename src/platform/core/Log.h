#pragma once

#include <functional>
#include <string>

namespace platform
{

// The engine's own log channel. Every message goes to the listeners of the log-message event
// (diagnostics subscribe there); the console echo (stderr) can be switched off for tests.
class Log
{
public:
    enum class Type
    {
        Log = 0,
        Warning = 1,
        Error = 2,
        Exception = 3,
    };

    using Listener =
        std::function<void(const std::string& message, const std::string& stackTrace, Type type)>;

    static void Info(const std::string& message);
    static void Warning(const std::string& message);
    static void Error(const std::string& message);
    // An exception that escaped game code; where says in which callback and on which object.
    static void Exception(const std::string& message, const std::string& where);

    // Returns an id for Unsubscribe.
    static int Subscribe(Listener listener);
    static void Unsubscribe(int id);

    static void SetConsoleEnabled(bool enabled);
    static bool ConsoleEnabled();

private:
    static void Emit(const std::string& message, const std::string& stackTrace, Type type);
};

} // namespace platform
