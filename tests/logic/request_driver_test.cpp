// The fuzz driver run over seeded random bytes, as an ordinary test.
#include <gtest/gtest.h>

#include <random>

#include "tests/fuzz/request_driver.h"

namespace {

// Runs each game kind three times on 400 bytes. The generator has a fixed seed and is shared by
// the runs, so adding or reordering kinds changes the bytes that later ones receive.
TEST(RequestDriver, SeededRandomRequestsKeepInvariantsInEveryVariant) {
    std::mt19937 rng(20261227);
    for (int kind = 0; kind < PJ::Fuzz::kKindCount; ++kind) {
        for (int run = 0; run < 3; ++run) {
            SCOPED_TRACE(std::to_string(static_cast<int>(PJ::Fuzz::kKinds[kind].kind)) + " run " + std::to_string(run));
            std::vector<uint8_t> bytes(400);
            for (auto& b : bytes) b = static_cast<uint8_t>(rng());
            // Written after the random fill, which would otherwise overwrite the chosen kind.
            bytes[0] = PJ::Fuzz::HeadByte(kind, run % 3);  // request streams; resumes below
            PJ::Fuzz::Run(bytes.data(), bytes.size());
        }
    }
}

// Saves a real game of each kind, damages the text and hands it to the driver. Both outcomes are
// accepted: nothing here looks at whether a text was loaded.
TEST(RequestDriver, MutatedResumeTextsAreRefusedOrPlayable) {
    std::mt19937 rng(7);
    for (int kind = 0; kind < PJ::Fuzz::kKindCount; ++kind) {
        const PJ::Fuzz::KindSpec& spec = PJ::Fuzz::kKinds[kind];
        SCOPED_TRACE(static_cast<int>(spec.kind));
        PJ::EngineContext ctx;
        ctx.SetLog(std::make_unique<PJ::Fuzz::NullLog>());
        ASSERT_TRUE(ctx.Logic().Init(spec.kind, spec.modes[1], 0, 99, 0));
        ctx.Logic().RequestDeckOpen(nullptr, 0);
        const std::string text = ctx.Logic().ToInfo();
        for (int run = 0; run < 20; ++run) {
            std::string mutated = text;
            const int edits = 1 + static_cast<int>(rng() % 3);
            for (int e = 0; e < edits; ++e) {
                const size_t at = rng() % mutated.size();
                switch (rng() % 3) {
                    // The literal has 17 characters, the bound of the draw, so its terminator is
                    // never picked.
                    case 0: mutated[at] = static_cast<char>("0123456789\",:{}[]"[rng() % 17]); break;
                    // Removes 1 to 20 characters; erase stops at the end of the text if fewer are
                    // left.
                    case 1: mutated.erase(at, 1 + rng() % 20); break;
                    default: mutated.resize(at); break;
                }
            }
            std::vector<uint8_t> bytes = {PJ::Fuzz::HeadByte(kind, 1, true), 3};
            bytes.insert(bytes.end(), mutated.begin(), mutated.end());
            PJ::Fuzz::Run(bytes.data(), bytes.size());
        }
    }
}

}  // namespace
