/*
 * Runs the whole program for a set number of frames and checks its trace against the expected
 * start-up order. RunBoot captures a run's text, ParseTrace turns it into pairs of frame and text,
 * and Boot looks these up by exact text. ExpectBootOrder holds the checks that the headless and
 * the SDL window runs share: frame numbers show when a step happened, line indexes show the order
 * within a frame.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "tests/app/traced_run.h"
#include "engine/sdl/sdl_audio_backend.h"
#include "engine/sdl/sdl_platform.h"
#include "tests/engine/test_folder.h"

namespace app {
namespace {

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied before setenv, which may invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value, 1);
    }
    ~ScopedEnv() {
        // A variable that was not set before is removed again, since an empty value is not the
        // same as none.
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, possibly too early.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the scope; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

struct TraceLine {
    uint64_t frame;
    std::string text;
};

// "[12 scenes] scene loaded CI" → (12, "scene loaded CI"); other lines (log lines) are left out.
std::vector<TraceLine> ParseTrace(const std::string& text) {
    std::vector<TraceLine> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.size() < 4 || line[0] != '[') continue;
        const auto space = line.find(' ');
        const auto close = line.find("] ");
        // The space must lie inside the brackets: in "[12] done" it is at 4 and the close at 3, so
        // the line is left out.
        if (space == std::string::npos || close == std::string::npos || space > close) continue;
        const std::string frame = line.substr(1, space - 1);
        // Digits only, because std::stoull would throw on a word such as "info".
        if (frame.empty() || frame.find_first_not_of("0123456789") != std::string::npos) continue;
        lines.push_back({std::stoull(frame), line.substr(close + 2)});
    }
    return lines;
}

struct Boot {
    // Starts as a failure, so a run that sets no code cannot pass for a good one.
    int code = -1;
    std::vector<TraceLine> lines;

    // Absent text gives lines.size(), one past the last index: "less than size" means present,
    // "equal to size" means absent.
    size_t IndexOf(const std::string& text) const {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].text == text) return i;
        return lines.size();
    }
    std::vector<uint64_t> FramesOf(const std::string& text) const {
        std::vector<uint64_t> out;
        for (const auto& l : lines)
            if (l.text == text) out.push_back(l.frame);
        return out;
    }
    // Absent text gives 0, so the order checks, which ask for a frame above 0 or above an earlier
    // one, fail on a missing line.
    uint64_t First(const std::string& text) const {
        const auto frames = FramesOf(text);
        return frames.empty() ? 0 : frames.front();
    }
};

Boot RunBoot(bool headless, int frames, const std::filesystem::path& data_dir) {
    Boot boot;
    boot.lines = ParseTrace(testing::RunTraced(testing::TracedOptions(data_dir, frames, headless), boot.code));
    return boot;
}

// The start-up order of the program's trace, the same on either back end.
void ExpectBootOrder(const Boot& boot, uint64_t frames) {
    // ASSERT macros leave only this function, so the caller's own checks still run after a failure
    // here.
    ASSERT_EQ(boot.code, 0);
    const uint64_t start = boot.First("MainManager.Start");
    ASSERT_GT(start, 0u);
    EXPECT_LT(boot.IndexOf("start-up done"), boot.IndexOf("main enter CI"));
    EXPECT_EQ(boot.First("main enter CI"), start);
    EXPECT_EQ(boot.First("scene load UI,CI"), start);

    // The intro cascade runs inside the one loaded event of the first batch.
    const uint64_t loaded = boot.First("scene loaded CI");
    ASSERT_GT(loaded, start);
    EXPECT_EQ(boot.FramesOf("CIState loaded event (CI)").size(), 1u);
    // All these steps share one frame, so only their line indexes can show the order.
    size_t previous = 0;
    for (const char* step : {"CIState loaded event (CI)", "UIManager.Init", "CIManager.Init", "CI enter Ready",
                             "CI enter Play", "main leave CI", "CIManager.UnInit", "main enter Game", "scene unload CI"}) {
        const size_t at = boot.IndexOf(step);
        ASSERT_LT(at, boot.lines.size()) << step;
        EXPECT_EQ(boot.lines[at].frame, loaded) << step;
        EXPECT_GE(at, previous) << step;
        previous = at;
    }
    const uint64_t unloaded = boot.First("scene unloaded CI");
    const uint64_t game_requested = boot.First("scene load Game");
    EXPECT_GT(unloaded, loaded);
    EXPECT_GT(game_requested, unloaded);

    // The game starts once, then it and the screens after it tick every frame to the last.
    const auto inits = boot.FramesOf("GameManager.Init");
    ASSERT_EQ(inits.size(), 1u);
    EXPECT_GT(inits[0], game_requested);
    const auto game_ticks = boot.FramesOf("GameManager.MoveFrame");
    ASSERT_FALSE(game_ticks.empty());
    EXPECT_EQ(game_ticks.front(), inits[0] + 1);
    // With Init in frame 7 of 300, ticks run from 8 to 300, which is 300 - 7 = 293 of them.
    EXPECT_EQ(game_ticks.size(), frames - inits[0]);
    EXPECT_EQ(boot.FramesOf("UIManager.MoveFrame"), game_ticks);
    // Holds the frame of the latest game tick, so a UI tick that comes before the game's in the
    // same frame is caught.
    uint64_t game_frame = 0;
    for (const auto& l : boot.lines) {
        if (l.text == "GameManager.MoveFrame") game_frame = l.frame;
        if (l.text == "UIManager.MoveFrame") {
            EXPECT_EQ(game_frame, l.frame);
        }
    }
}

class BootTrace : public ::testing::Test {
protected:
    engine::testing::TestFolder folder_;
};

TEST_F(BootTrace, HeadlessRunsTheStartUpOrderAndRecordsItsSound) {
    const Boot boot = RunBoot(true, 300, folder_ / "data");
    ExpectBootOrder(boot, 300);
    EXPECT_EQ(boot.First("audio recorder"), 0u);
    EXPECT_EQ(boot.IndexOf("audio sdl_mixer"), boot.lines.size());
}

// The window back end on SDL's dummy video and audio drivers (no display, no sound card): the same order,
// with sound through the mixer. The frames are paced at 60 a second, hence fewer of them.
TEST_F(BootTrace, SdlWindowRunsTheSameOrderAndOpensTheAudioDevice) {
    // Both drivers must be set before SDL starts, and they stay set for the trial opening and the
    // real run.
    ScopedEnv video("SDL_VIDEODRIVER", "dummy");
    ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
    {
        engine::sdl::SdlPlatform::Options options;
        options.hidden = true;
        // The platform is a temporary, destroyed before the real run starts; the trial only finds
        // out whether the driver exists, so a machine without it skips the test.
        if (!engine::sdl::SdlPlatform(options).ok()) GTEST_SKIP() << "no SDL dummy video driver";
        if (!engine::SdlAudioBackend::Open()) GTEST_SKIP() << "no SDL dummy audio driver";
    }
    const Boot boot = RunBoot(false, 30, folder_ / "data");
    ExpectBootOrder(boot, 30);
    EXPECT_LT(boot.IndexOf("audio sdl_mixer"), boot.lines.size());
}

}  // namespace
}  // namespace app
