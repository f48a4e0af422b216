// The shipped stage data against the seed choice of a new deal: how often 100 deals repeat.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "logic/game_spider.h"
#include "logic/spider_const.h"
#include "logic_fixture.h"

namespace PJ::Test {
namespace {

using Logic::GameSpider;

// Which list each of GetSeed's 10,000 draws picks, found by asking it with one marked seed per list.
std::map<std::string, double> DrawChances(GAME_MODE mode) {
    Data::DataStageInfo marked;
    for (int n = 1; n <= 10; ++n) marked.key_seed(n) = {{n, 0}};
    for (int n = 1; n <= 9; ++n) marked.seed(n) = {100 + n};
    std::map<std::string, int> draws;
    TestContext t;
    t.front().InitSim(GAME_KIND::SPIDER, mode, static_cast<int>(mode));
    auto& game = static_cast<GameSpider&>(t.game());
    for (int r = 0; r < 10000; ++r) {
        t.random->queue = {r, 0};
        const int seed = game.GetSeed(0, marked);
        const std::string list = seed > 100 ? "seed_" + std::to_string(seed - 100) : "key_seed_" + std::to_string(seed);
        ++draws[list];
    }
    std::map<std::string, double> chances;
    for (const auto& [list, n] : draws) chances[list] = n / 10000.0;
    return chances;
}

// With the mode's draw chances and the shipped lists, the expected number of pairs of equal seeds
// among 100 new deals: the sum over seeds of C(100,2) q^2, q the seed's chance per deal. Every list
// drawn with 1 % or more must hold 10,000 seeds.
double ExpectedRepeatedPairs(GAME_MODE mode) {
    Base::StageDataLoaderImpl loader(SPIDER_RESOURCE_DIR);
    CaptureLog log;
    const auto list = loader.Load(SpiderConst::PATH_GAMEDATALIST, log);
    EXPECT_TRUE(list.has_value());
    const Data::DataStageInfo* info = list ? list->GetStage(static_cast<int>(mode)) : nullptr;
    EXPECT_NE(info, nullptr);
    if (info == nullptr) return 1e9;
    std::map<int, double> chance_of_seed;
    double total = 0;
    for (const auto& [name, p] : DrawChances(mode)) {
        total += p;
        const bool graded = name.rfind("key_", 0) == 0;
        const int n = std::stoi(name.substr(name.rfind('_') + 1));
        const size_t size = graded ? info->key_seed(n).size() : info->seed(n).size();
        if (p >= 0.01) {
            EXPECT_GE(size, 10000u) << "mode " << static_cast<int>(mode) << " " << name << " drawn with " << p;
        }
        for (size_t i = 0; i < size; ++i) {
            const int seed = graded ? info->key_seed(n)[i].seed : info->seed(n)[i];
            chance_of_seed[seed] += p / static_cast<double>(size);
        }
    }
    EXPECT_NEAR(total, 1.0, 1e-9);
    double pairs = 0;
    for (const auto& [seed, q] : chance_of_seed) pairs += q * q;
    pairs *= 100.0 * 99.0 / 2.0;
    std::printf("mode %d: %.3f expected repeated pairs in 100 deals, %zu seeds\n", static_cast<int>(mode), pairs,
                chance_of_seed.size());
    return pairs;
}

TEST(StageData, HundredNewDealsRepeatFewerThanHalfAPair) {
    for (GAME_MODE mode : {GAME_MODE::SPIDER_ONE_EASY, GAME_MODE::SPIDER_TWO_NORMAL, GAME_MODE::SPIDER_FOUR_HARD}) {
        EXPECT_LT(ExpectedRepeatedPairs(mode), 0.5) << "mode " << static_cast<int>(mode);
    }
}

}  // namespace
}  // namespace PJ::Test
