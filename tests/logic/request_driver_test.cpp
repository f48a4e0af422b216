// The fuzz driver run over seeded random bytes, as an ordinary test.
#include <gtest/gtest.h>

#include <random>

#include "tests/fuzz/request_driver.h"

namespace {

TEST(RequestDriver, SeededRandomRequestsKeepInvariants) {
    std::mt19937 rng(20261227);
    for (int run = 0; run < 10; ++run) {
        std::vector<uint8_t> bytes(400);
        for (auto& b : bytes) b = static_cast<uint8_t>(rng());
        bytes[0] &= 0xFE;  // request streams; resumes below
        PJ::Fuzz::Run(bytes.data(), bytes.size());
    }
}

TEST(RequestDriver, MutatedResumeTextsAreRefusedOrPlayable) {
    PJ::EngineContext ctx;
    ctx.SetLog(std::make_unique<PJ::Fuzz::NullLog>());
    ctx.Logic().Init(PJ::GAME_KIND::SPIDER, PJ::GAME_MODE::SPIDER_TWO_NORMAL, 0, 99, 0);
    ctx.Logic().RequestDeckOpen(nullptr, 0);
    const std::string text = ctx.Logic().ToInfo();
    std::mt19937 rng(7);
    for (int run = 0; run < 20; ++run) {
        std::string mutated = text;
        const int edits = 1 + static_cast<int>(rng() % 3);
        for (int e = 0; e < edits; ++e) {
            const size_t at = rng() % mutated.size();
            switch (rng() % 3) {
                case 0: mutated[at] = static_cast<char>("0123456789\",:{}[]"[rng() % 17]); break;
                case 1: mutated.erase(at, 1 + rng() % 20); break;
                default: mutated.resize(at); break;
            }
        }
        std::vector<uint8_t> bytes = {1, 3};
        bytes.insert(bytes.end(), mutated.begin(), mutated.end());
        PJ::Fuzz::Run(bytes.data(), bytes.size());
    }
}

}  // namespace
