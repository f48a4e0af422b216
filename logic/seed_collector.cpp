/*
 * Draws seeds in a chain: each drawn value reseeds the shared generator, is recorded and then
 * dealt, so the next draw starts from whatever state the deal leaves.
 */
#include "logic/seed_collector.h"

#include "logic/engine_context.h"

namespace PJ::Logic {

bool SeedCollector::Collect(EngineContext& ctx, int count, int list, Data::DataStageInfo& info, std::vector<int>& m_seed,
                            const std::function<void(int)>& onProgress, const std::function<void(int)>& deal) {
    if (list < 1 || list > 3) {
        ctx.Log().Error("logic", "seed collection refused: the game mode has no seed list");
        return false;
    }
    Base::RandomSeed& random = ctx.Random();
    random.Init(0);
    for (int i = 1; i <= count; ++i) {
        int a = random.Next();
        while (a == 0) a = random.Next();  // 0 would deal a time seed, not the recorded one
        random.Init(a);
        m_seed.push_back(random.Seed());
        deal(a);
        if (onProgress) onProgress(i);
    }
    std::vector<int>& target = info.seed(list);
    // Seeds that find no room stay in m_seed: with 95 in the list and 8 recorded, 5 move and 3
    // stay.
    size_t moved = 0;
    while (static_cast<int>(target.size()) < LIST_CAPACITY && moved < m_seed.size()) target.push_back(m_seed[moved++]);
    m_seed.erase(m_seed.begin(), m_seed.begin() + static_cast<std::ptrdiff_t>(moved));
    return true;
}

}  // namespace PJ::Logic
