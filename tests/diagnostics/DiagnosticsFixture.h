#pragma once

#include "common/TempDataDir.h"
#include "diagnostics/Debug.h"
#include "diagnostics/DebugFile.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Culture.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

// A fresh data directory and engine per test, a fixed clock so every entry has the same stamp,
// and the engine's console echo off (restored afterwards).
class DiagnosticsFixture : public testing::Test
{
protected:
    // Every entry written under the fixed clock starts with this.
    static constexpr const char* Stamp = "12/23/2026 3:04:05 PM";

    DiagnosticsFixture()
    {
        platform::Culture::SetNowOverride(platform::Culture::MakeLocalTime(2026, 12, 23, 15, 4, 5));
        game::Debug::ResetLookup();
        platform::Log::SetConsoleEnabled(false);
    }

    ~DiagnosticsFixture() override
    {
        platform::Log::SetConsoleEnabled(_consoleWasEnabled);
        platform::Culture::SetNowOverride(std::nullopt);
        game::Debug::ResetLookup();
    }

    std::string LogText() const { return data.Read(game::DebugFile::FileName); }
    bool LogExists() const { return data.Exists(game::DebugFile::FileName); }

    static std::string Line(const std::string& marker, const std::string& message)
    {
        return std::string(Stamp) + marker + message + "\n";
    }

    bool _consoleWasEnabled = platform::Log::ConsoleEnabled();
    test::TempDataDir data;
    platform::Engine engine;
};
