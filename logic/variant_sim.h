#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "logic/data_stage_info.h"
#include "logic/enums.h"

namespace PJ {
class EngineContext;
}

namespace PJ::Logic {

// Runs the seed simulator of a variant other than Spider on a context of its own: Klondike grades
// seeds into the key lists and writes its report file; the others collect seeds into a plain list.
class VariantSim {
public:
    struct Options {
        GAME_KIND kind = GAME_KIND::NONE;
        GAME_MODE mode = GAME_MODE::NONE;
        int stage = 1;
        int count = 0;
        int seed_init = 1;       // Klondike: first seed graded
        int64_t max_seeds = 0;   // Klondike: seeds graded at most; 0 = no bound
        double max_seconds = 0;  // Klondike: wall time at most; 0 = no bound
    };
    enum class Outcome { Complete, Incomplete, Refused };

    // The kind named by its member name, lower case accepted ("klondike", "FREECELL"); NONE when unknown.
    static GAME_KIND ParseKind(const std::string& name);

    static Outcome Run(EngineContext& ctx, const Options& options, Data::DataStageInfo& info,
                       const std::function<void(int)>& onProgress = nullptr);
};

}  // namespace PJ::Logic
