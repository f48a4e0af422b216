/*
 * Turns the command line into a ProgramOptions value and supplies the default data folder and the
 * usage text. ParseProgramOptions walks the arguments once, using ParseCount and ParseSize for the
 * numeric ones, and stops at the first error. It reads neither the environment nor the disk:
 * data_dir stays empty when not given, and the caller fills it from DefaultDataDir.
 */
#include "app/program_options.h"

#include <charconv>
#include <string>
#include <string_view>

#include "engine/framebuffer.h"

namespace app {

namespace {

// Accepts plain decimal digits only, and all of the text must be used: "12" passes, while "-1", "
// 12", "12a" and a number too big for 64 bits fail. On "12a" `out` already holds 12, so a caller
// must not use it after false.
bool ParseCount(std::string_view text, uint64_t& out) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Splits at the first lower-case x: "1280x720" gives 1280 and 720, while "1280x", "1280X720" and
// "1x2x3" fail. Width and height are written only on success.
bool ParseSize(std::string_view text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    uint64_t w = 0;
    uint64_t h = 0;
    if (!ParseCount(text.substr(0, x), w) || !ParseCount(text.substr(x + 1), h)) return false;
    constexpr auto kMax = static_cast<uint64_t>(engine::Framebuffer::kMaxSide);
    // The range is checked in 64 bits, before the casts to int, so a huge number cannot wrap into
    // a valid side.
    if (w == 0 || h == 0 || w > kMax || h > kMax) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace

std::filesystem::path DefaultDataDir(const char* xdg_data_home, const char* home) {
    // The XDG base directory rules say to ignore a relative path, so "data" falls through to the
    // home folder, while "/data" gives "/data/spider". Null and empty both count as unset.
    if (xdg_data_home && *xdg_data_home && std::filesystem::path(xdg_data_home).is_absolute()) {
        return std::filesystem::path(xdg_data_home) / "spider";
    }
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "spider";
    return std::filesystem::path("spider-data");
}

std::optional<ProgramOptions> ParseProgramOptions(const std::vector<std::string>& args, std::string& error) {
    ProgramOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument as the value and moves the loop past it. It is taken as it
        // stands, so "--data-dir --trace" names a folder "--trace". `arg` still refers to the
        // option itself after the step.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        // Parsing goes on after --help, so a bad option later on the line is still an error.
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--trace") {
            options.trace = true;
        } else if (arg == "--frames") {
            if (!value(v)) return std::nullopt;
            // Zero is refused because ProgramOptions uses 0 for running until quit.
            if (!ParseCount(v, options.frames) || options.frames == 0) {
                error = "--frames wants a positive count, not '" + v + "'";
                return std::nullopt;
            }
        } else if (arg == "--size") {
            if (!value(v)) return std::nullopt;
            if (!ParseSize(v, options.width, options.height)) {
                error = "--size wants WIDTHxHEIGHT (1 to " + std::to_string(engine::Framebuffer::kMaxSide) +
                        " each), not '" + v + "'";
                return std::nullopt;
            }
        } else if (arg == "--data-dir") {
            if (!value(v)) return std::nullopt;
            // An empty folder would look like an option not given, and main would quietly put the
            // default in its place.
            if (v.empty()) {
                error = "--data-dir wants a folder";
                return std::nullopt;
            }
            options.data_dir = v;
        } else if (arg == "--screenshot") {
            if (!value(v)) return std::nullopt;
            if (v.empty()) {
                error = "--screenshot wants a file name";
                return std::nullopt;
            }
            options.screenshot = std::filesystem::path(v);
        } else if (arg == "--platform") {
            if (!value(v)) return std::nullopt;
            if (v == "android") {
                options.platform = engine::PlatformKind::Android;
            } else if (v == "ios") {
                options.platform = engine::PlatformKind::IOS;
            } else if (v == "other") {
                options.platform = engine::PlatformKind::Other;
            } else {
                error = "--platform wants android, ios or other, not '" + v + "'";
                return std::nullopt;
            }
        } else if (arg == "--dev") {
            options.dev = Client::Base::DeveloperSettings::AllOn();
        } else {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    return options;
}

// The limit of 8192 is written out here while ParseSize takes it from Framebuffer::kMaxSide, so a
// change to one needs the other.
const char* UsageText() {
    return "usage: spider [--headless] [--frames N] [--size WxH] [--data-dir DIR]\n"
           "              [--screenshot FILE] [--trace] [--platform KIND] [--dev]\n"
           "  --headless         no window and no audio device; fixed 1/60 s frames\n"
           "  --frames N         run N frames, then quit as if the window closed\n"
           "  --size WxH         window or virtual screen size in pixels, at most 8192 a side\n"
           "  --data-dir DIR     where preferences and saved files live\n"
           "                     (default $XDG_DATA_HOME/spider, else ~/.local/share/spider)\n"
           "  --screenshot FILE  write the last frame as PNG\n"
           "  --trace            log lifecycle and scene events to standard error\n"
           "  --platform KIND    behave as android, ios or other (default other)\n"
           "  --dev              turn on every developer setting (dev.*)\n";
}

}  // namespace app
