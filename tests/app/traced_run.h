#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/program.h"

namespace app::testing {

// Options for a short traced run of the program on the shipped resources, saving under `data_dir`.
inline ProgramOptions TracedOptions(const std::filesystem::path& data_dir, int frames, bool headless = true) {
    ProgramOptions options;
    options.headless = headless;
    options.frames = frames;
    options.width = 36;
    options.height = 64;
    options.trace = true;
    options.data_dir = data_dir;
    options.resource_dir = SPIDER_RESOURCE_DIR;
    return options;
}

// Runs the program and gives what it wrote to standard error (the trace and the log lines).
inline std::string RunTraced(const ProgramOptions& options, int& code) {
    ::testing::internal::CaptureStderr();
    code = RunProgram(options);
    return ::testing::internal::GetCapturedStderr();
}

}  // namespace app::testing
