#include "app/program.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/framebuffer.h"
#include "engine/texture.h"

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

// Runs the program binary through the shell (`prefix` goes before it) and gives its exit code and
// everything it wrote.
struct ProgramRun {
    int code = -1;
    std::string output;
};
ProgramRun RunProgramBinary(const std::string& prefix, const std::string& args) {
    const std::string command = prefix + "exec '" SPIDER_PROGRAM "' " + args + " 2>&1";
    ProgramRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0) run.output.append(buffer, n);
    const int status = ::pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

TEST(Program, AScreenPastTheMaximumIsAUsageError) {
    const ProgramRun run = RunProgramBinary("", "--headless --frames 1 --size 16384x16384");
    EXPECT_EQ(run.code, 2) << run.output;
    EXPECT_EQ(run.output.substr(0, run.output.find('\n')),
              "spider: --size wants WIDTHxHEIGHT (1 to 8192 each), not '16384x16384'");
    EXPECT_NE(run.output.find("usage: spider"), std::string::npos);
}

// A screen the memory cannot hold: a clear message and exit 1, never an uncaught bad_alloc.
TEST(Program, AScreenThatDoesNotFitInMemoryIsReportedAtStart) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's allocator refuses any block over 64 MiB, as a memory limit would.
    const std::string cap = "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}allocator_may_return_null=1:"
                            "max_allocation_size_mb=64\" ";
#else
    const std::string cap = "ulimit -v 262144; ";  // 256 MiB of address space in all
#endif
    const auto dir = std::filesystem::temp_directory_path() / ("spider_program_m_" + std::to_string(::getpid()));
    const ProgramRun run = RunProgramBinary(cap, "--headless --frames 1 --size 8192x8192 --data-dir '" + dir.string() + "'");
    std::filesystem::remove_all(dir);
    EXPECT_EQ(run.code, 1) << run.output;
    EXPECT_NE(run.output.find("not enough memory for a 8192x8192 screen (256 MiB); try a smaller --size"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("terminate called"), std::string::npos) << run.output;
}

// What the program drew, probed by colour: the shares of the frame in a few classes of colour.
struct FrameColours {
    double lit = 0;    // not black
    double green = 0;  // the felt: green above red and blue
    double paper = 0;  // card faces and the title's cards: near white
    double gold = 0;   // the title's name
    double red = 0;    // hearts and diamonds, the title's heart
    double blue = 0;   // card backs
};

FrameColours ProbeColours(const std::filesystem::path& png) {
    std::ifstream in(png, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto picture = engine::Texture::Decode(bytes);
    FrameColours c;
    if (!picture) return c;
    const engine::Framebuffer& f = picture->pixels();
    for (int y = 0; y < f.height(); ++y) {
        for (int x = 0; x < f.width(); ++x) {
            const engine::Framebuffer::Pixel p = f.At(x, y);
            c.lit += p.r + p.g + p.b > 40;
            c.green += p.g > p.r + 15 && p.g > p.b + 5;
            c.paper += p.r > 225 && p.g > 225 && p.b > 215;
            c.gold += p.r > 180 && p.g > 130 && p.g < 215 && p.b < 110;
            c.red += p.r > 170 && p.g < 80 && p.b < 90;
            c.blue += p.b > 150 && p.r < 110 && p.b > p.g + 20;
        }
    }
    const double n = static_cast<double>(f.width()) * f.height();
    for (double* share : {&c.lit, &c.green, &c.paper, &c.gold, &c.red, &c.blue}) *share /= n;
    return c;
}

std::filesystem::path ArtifactFile(const std::string& name) {
    const auto file = std::filesystem::current_path() / "artifacts" / name;
    std::filesystem::create_directories(file.parent_path());
    return file;
}

// A first run shows the title: the felt, the title's cards and its gold name; never a black frame.
TEST(Program, AFirstRunDrawsTheTitle) {
    const auto dir = std::filesystem::temp_directory_path() / ("spider_program_t_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const auto shot = ArtifactFile("program_title_270x480.png");
    const ProgramRun run = RunProgramBinary(
        "", "--headless --frames 10 --size 270x480 --data-dir '" + dir.string() + "' --screenshot '" + shot.string() + "'");
    std::filesystem::remove_all(dir);
    ASSERT_EQ(run.code, 0) << run.output;
    const FrameColours c = ProbeColours(shot);
    EXPECT_GT(c.lit, 0.95) << "the frame is dark";
    EXPECT_GT(c.green, 0.6) << "no felt";
    EXPECT_GT(c.paper, 0.01) << "no cards on the title";
    EXPECT_GT(c.gold, 0.002) << "no title name";
    EXPECT_GT(c.red, 0.001) << "no heart on the title's card";
}

// A returning player who agreed to the terms goes straight on to a dealt table: card backs in the
// stock and the columns, faces on the columns' tops.
TEST(Program, AReturningPlayerIsDealtATable) {
    const auto dir = std::filesystem::temp_directory_path() / ("spider_program_g_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "prefs.json") << R"({"KV_EV_UUID":"probe","GOSPOLICY":1,"SEND_AGREE":1})";
    const auto shot = ArtifactFile("program_table_270x480.png");
    const ProgramRun run = RunProgramBinary(
        "", "--headless --frames 240 --size 270x480 --data-dir '" + dir.string() + "' --screenshot '" + shot.string() + "'");
    std::filesystem::remove_all(dir);
    ASSERT_EQ(run.code, 0) << run.output;
    const FrameColours c = ProbeColours(shot);
    EXPECT_GT(c.lit, 0.95) << "the frame is dark";
    EXPECT_GT(c.green, 0.4) << "no felt";
    EXPECT_GT(c.blue, 0.01) << "no card backs";
    EXPECT_GT(c.paper, 0.015) << "no card faces";
}

}  // namespace
}  // namespace app
