#pragma once

#include <functional>
#include <vector>

#include "logic/data_stage_info.h"

namespace PJ {
class EngineContext;
}

namespace PJ::Logic {

// The seed simulator of the variants that only collect seeds: deals `count` seeds drawn from the
// shared generator and moves up to 100 of them into one plain seed list of the stage.
class SeedCollector {
public:
    static constexpr int LIST_CAPACITY = 100;

    // `deal` deals one seed with the variant's new deal. `list` is the plain list 1..3 to fill;
    // anything else refuses the run (logged, nothing dealt). False when refused.
    static bool Collect(EngineContext& ctx, int count, int list, Data::DataStageInfo& info,
                        std::vector<int>& m_seed, const std::function<void(int)>& onProgress,
                        const std::function<void(int)>& deal);
};

}  // namespace PJ::Logic
