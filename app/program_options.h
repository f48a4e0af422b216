#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/base/program_settings.h"
#include "engine/platform_profile.h"

namespace app {

// The command line of the game program.
struct ProgramOptions {
    bool headless = false;
    uint64_t frames = 0;  // 0: until quit
    int width = 0;        // 0: the back end's default
    int height = 0;
    std::filesystem::path data_dir;
    std::optional<std::filesystem::path> screenshot;
    bool trace = false;
    bool help = false;
    // --platform android|ios|other (default other); --dev turns on every developer switch.
    engine::PlatformKind platform = engine::PlatformKind::Other;
    Client::Base::DeveloperSettings dev;
    std::filesystem::path resource_dir;
};

// $XDG_DATA_HOME/spider, else ~/.local/share/spider, else ./spider-data.
std::filesystem::path DefaultDataDir(const char* xdg_data_home, const char* home);

// Null with `error` set for unknown options and bad values.
std::optional<ProgramOptions> ParseProgramOptions(const std::vector<std::string>& args, std::string& error);

const char* UsageText();

}  // namespace app
