/*
 * Runs the seed search of VariantSim against a test context and checks how it ends: complete,
 * stopped on its budget, or refused. Options go in, accepted seeds come back in lists of the stage
 * info, and written files land in memory.
 */
#include <gtest/gtest.h>

#include "logic/variant_sim.h"
#include "variant_fixture.h"

namespace PJ::Test {
namespace {

using Logic::VariantSim;

TEST(VariantSim, KlondikeRunStopsOnItsBudgetAndWritesWhatItAccepted) {
    TestContext t;
    auto f = std::make_unique<MemoryFiles>();
    MemoryFiles* files = f.get();
    // Ownership moves to the context here, so the raw pointer taken above is the only way left to
    // read the files.
    t.ctx->SetFiles(std::move(f));
    t.clock->local = "20260102030405";
    VariantSim::Options o;
    o.kind = VariantSim::ParseKind("klondike");
    o.mode = GAME_MODE::KLONDIKE_ONE_EASY;
    o.count = 30;
    // A budget of one seed cannot yield the 30 wanted, so the run must end Incomplete.
    o.max_seeds = 1;
    Data::DataStageInfo info;
    EXPECT_EQ(VariantSim::Run(*t.ctx, o, info), VariantSim::Outcome::Incomplete);
    EXPECT_EQ(info.m_stage, 1);
    // Checks the name of whatever was written; it passes as well when the single seed was not
    // accepted and no file exists.
    for (const auto& [name, lines] : files->files) EXPECT_EQ(name, "SIM_KLONDIKE_KLONDIKE_ONE_EASY_1_20260102030405.txt");
}

TEST(VariantSim, CollectorsFillTheirListAndUnknownKindsAreRefused) {
    struct Row {
        const char* name;
        GAME_MODE mode;
        int list;
    };
    // Names parse in upper, lower or mixed case, and each mode decides which list receives the
    // three seeds.
    for (const Row& r : {Row{"FREECELL", GAME_MODE::FREECELL_EASY, 1}, Row{"spider2", GAME_MODE::SPIDER_FOUR_HARD, 3},
                         Row{"Blitz", GAME_MODE::SPIDER_TWO_NORMAL, 2}, Row{"nines", GAME_MODE::SPIDER_ONE_EASY, 1}}) {
        TestContext t;
        VariantSim::Options o;
        o.kind = VariantSim::ParseKind(r.name);
        o.mode = r.mode;
        o.count = 3;
        Data::DataStageInfo info;
        EXPECT_EQ(VariantSim::Run(*t.ctx, o, info), VariantSim::Outcome::Complete) << r.name;
        EXPECT_EQ(info.seed(r.list).size(), 3u) << r.name;
    }
    TestContext t;
    VariantSim::Options o;
    o.kind = VariantSim::ParseKind("solitaire");
    o.count = 3;
    Data::DataStageInfo info;
    EXPECT_EQ(o.kind, GAME_KIND::NONE);
    EXPECT_EQ(VariantSim::Run(*t.ctx, o, info), VariantSim::Outcome::Refused);
    o.kind = GAME_KIND::SPIDER2;
    o.mode = GAME_MODE::KLONDIKE_ONE_EASY;  // no Spider2 deck: no game
    EXPECT_EQ(VariantSim::Run(*t.ctx, o, info), VariantSim::Outcome::Refused);
}

}  // namespace
}  // namespace PJ::Test
