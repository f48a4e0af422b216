#include "app/program.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "engine/base/log.h"

namespace app {
namespace {

uint32_t BigEndian(const std::array<unsigned char, 24>& b, size_t at) {
    return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
}

TEST(Program, HeadlessFramesWriteTheScreenshotAndExitZero) {
    const auto dir = std::filesystem::temp_directory_path() / ("spider_program_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    ProgramOptions options;
    options.headless = true;
    options.frames = 5;
    options.width = 36;
    options.height = 64;
    options.data_dir = dir / "data";
    options.screenshot = dir / "out.png";
    options.resource_dir = SPIDER_RESOURCE_DIR;
    std::filesystem::create_directories(dir);
    EXPECT_EQ(RunProgram(options), 0);
    EXPECT_TRUE(std::filesystem::is_directory(options.data_dir));
    std::ifstream in(*options.screenshot, std::ios::binary);
    std::array<unsigned char, 24> header{};
    in.read(reinterpret_cast<char*>(header.data()), header.size());
    ASSERT_TRUE(in);
    EXPECT_EQ(header[1], 'P');
    EXPECT_EQ(BigEndian(header, 16), 36u);  // IHDR width and height
    EXPECT_EQ(BigEndian(header, 20), 64u);
    std::filesystem::remove_all(dir);
}

TEST(Program, AnUnwritableScreenshotIsAnErrorNotACrash) {
    engine::ScopedLogCapture capture;
    ProgramOptions options;
    options.headless = true;
    options.resource_dir = SPIDER_RESOURCE_DIR;
    options.frames = 1;
    options.width = 8;
    options.height = 8;
    options.data_dir = std::filesystem::temp_directory_path() / ("spider_program_b_" + std::to_string(::getpid()));
    options.screenshot = "/nonexistent-folder/x/out.png";
    EXPECT_EQ(RunProgram(options), 1);
    EXPECT_EQ(capture.sink().Count(engine::LogLevel::Error), 1u);
    std::filesystem::remove_all(options.data_dir);
}

}  // namespace
}  // namespace app
