/*
 * Parses the arguments, fills in the data and resource folders and runs the game; bad arguments
 * exit with 2, help with 0.
 */
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "app/program.h"
#include "app/program_options.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = app::ParseProgramOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "spider: %s\n%s", error.c_str(), app::UsageText());
        return 2;
    }
    if (options->help) {
        std::fputs(app::UsageText(), stdout);
        return 0;
    }
    if (options->data_dir.empty())
        options->data_dir = app::DefaultDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    options->resource_dir = SPIDER_RESOURCE_DIR;
    // CreatePlatform reports its own memory failure; this catches one from anywhere later in the
    // run.
    try {
        return app::RunProgram(*options);
    } catch (const std::bad_alloc&) {
        std::fputs("spider: out of memory; try a smaller --size\n", stderr);
        return 1;
    }
}
