// Cost of one Debug.dat entry once the file is full: read all lines, drop the oldest, rewrite the
// whole file through a temporary file, a flush to disk and a rename.
#include "diagnostics/DebugFile.h"
#include "platform/core/Engine.h"
#include "platform/device/Device.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unistd.h>

static void DebugFileEntryOnFullFile(benchmark::State& state)
{
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("twinfield-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    platform::Device::SetPersistentDataPath(dir.string());
    {
        platform::Engine engine;
        game::DebugFile& file = engine.CreateObject("Debug").AddComponent<game::DebugFile>();
        file.SetMaxMessages(static_cast<int>(state.range(0)));
        for (int i = 0; i < state.range(0); ++i)
            file.Log("Ad Error - Must enable admob banner ad.", game::DebugFile::LogType::LogError);
        for (auto _ : state)
            file.Log("Ad Error - Must enable admob banner ad.", game::DebugFile::LogType::LogError);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(DebugFileEntryOnFullFile)->Arg(15)->Arg(100)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
