#pragma once

#include "app/CommandLine.h"

#include <string>

namespace game
{

// Runs the game for one command line: sets the device up, loads the game scene, steps frames
// until the frame limit, a quit request or an interrupt, then writes the state dump.
class App
{
public:
    explicit App(CommandLine commandLine) : _commandLine(std::move(commandLine)) {}

    // The process exit status.
    int Run();

    // The observable state as the dump's JSON text.
    static std::string DumpState();

private:
    CommandLine _commandLine;
};

} // namespace game
