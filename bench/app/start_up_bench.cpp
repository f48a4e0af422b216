// Start-up of the program to the first drawn frame of the title, headless at the default
// 1080x1920: the platform, resources, preferences, definition tables, localisation, the stage data,
// the main scene and its first sub-scenes, and the frames up to the title's first one (the intro
// draws five frames before it). Measured for a first run (an empty data folder) and for a returning
// player (the folder a finished run left).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/program.h"
#include "engine/base/log.h"

namespace {

// The title's first frame: "Game enter Title" runs in the update of the sixth frame.
constexpr uint64_t kTitleFrame = 6;

std::filesystem::path DataFolder(const char* name) {
    return std::filesystem::temp_directory_path() / ("spider_start_up_" + std::to_string(::getpid()) + "_" + name);
}

app::ProgramOptions TitleRun(const std::filesystem::path& data_dir) {
    app::ProgramOptions options;
    options.headless = true;
    options.frames = kTitleFrame;
    options.data_dir = data_dir;
    options.resource_dir = SPIDER_RESOURCE_DIR;
    return options;
}

void BM_StartUpToTitle_FirstRun(benchmark::State& state) {
    engine::Log::SetMinLevel(engine::LogLevel::Error);
    const auto dir = DataFolder("first");
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        state.ResumeTiming();
        if (app::RunProgram(TitleRun(dir)) != 0) state.SkipWithError("the program failed");
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartUpToTitle_FirstRun)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_StartUpToTitle_Returning(benchmark::State& state) {
    engine::Log::SetMinLevel(engine::LogLevel::Error);
    const auto dir = DataFolder("returning");
    std::filesystem::remove_all(dir);
    app::RunProgram(TitleRun(dir));  // leaves the preferences and saved records of a first run
    for (auto _ : state) {
        if (app::RunProgram(TitleRun(dir)) != 0) state.SkipWithError("the program failed");
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartUpToTitle_Returning)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
