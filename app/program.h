#pragma once

#include "app/program_options.h"

namespace app {

// Creates the engine on the chosen back end, loads the main scene, runs frames until quit, and
// writes the screenshot. Returns the process exit code.
int RunProgram(const ProgramOptions& options);

}  // namespace app
