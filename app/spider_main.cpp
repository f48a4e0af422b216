#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/base/log.h"

namespace {

void PrintUsage() {
    std::puts(
        "usage: spider [--headless] [--frames N] [--size WxH] [--data-dir DIR]\n"
        "              [--screenshot FILE] [--trace]");
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            PrintUsage();
            return 0;
        }
    }
    engine::Log::Info("app", "spider starting");
    return 0;
}
