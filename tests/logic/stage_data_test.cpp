#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "logic/data_stage_list.h"
#include "logic/game_spider.h"
#include "logic/klondike_const.h"
#include "logic/spider_const.h"
#include "logic_fixture.h"

namespace PJ::Test {
namespace {

using Logic::GameSpider;

Data::DataStageInfo GradedStage() {
    Data::DataStageInfo info;
    info.m_stage = 1;
    for (int n = 1; n <= 10; ++n) info.key_seed(n) = {{1000 * n, 100 - n}, {1000 * n + 1, 100 - n}};
    for (int n = 1; n <= 3; ++n) info.seed(n) = {100 * n, 100 * n + 1};
    return info;
}

TEST(GetSeed, ListByDrawAndMode) {
    struct Case {
        GAME_MODE mode;
        int r;
        int expected;
    };
    const Case cases[] = {
        {GAME_MODE::SPIDER_ONE_EASY, 9, 10000},   {GAME_MODE::SPIDER_ONE_EASY, 10, 9000},
        {GAME_MODE::SPIDER_ONE_EASY, 49, 6000},   {GAME_MODE::SPIDER_ONE_EASY, 50, 5000},
        {GAME_MODE::SPIDER_ONE_EASY, 99, 5000},   {GAME_MODE::SPIDER_ONE_EASY, 100, 4000},
        {GAME_MODE::SPIDER_ONE_EASY, 999, 4000},  {GAME_MODE::SPIDER_ONE_EASY, 1000, 3000},
        {GAME_MODE::SPIDER_ONE_EASY, 4999, 3000}, {GAME_MODE::SPIDER_ONE_EASY, 5000, 2000},
        {GAME_MODE::SPIDER_ONE_EASY, 8999, 2000}, {GAME_MODE::SPIDER_ONE_EASY, 9000, 1000},
        {GAME_MODE::SPIDER_TWO_NORMAL, 9, 300},   {GAME_MODE::SPIDER_TWO_NORMAL, 10, 200},
        {GAME_MODE::SPIDER_TWO_NORMAL, 99, 200},  {GAME_MODE::SPIDER_TWO_NORMAL, 100, 100},
    };
    const Data::DataStageInfo info = GradedStage();
    for (const Case& c : cases) {
        TestContext t;
        t.front().InitSim(GAME_KIND::SPIDER, c.mode, 1);
        t.random->queue = {c.r, 0};
        EXPECT_EQ(static_cast<GameSpider&>(t.game()).GetSeed(0, info), c.expected) << c.r;
        EXPECT_EQ(t.random->draws, 2);
    }
    // Four suits draw only the index, from seed_1.
    TestContext t;
    t.front().InitSim(GAME_KIND::SPIDER, GAME_MODE::SPIDER_FOUR_HARD, 3);
    t.random->queue = {1};
    EXPECT_EQ(static_cast<GameSpider&>(t.game()).GetSeed(0, info), 101);
    EXPECT_EQ(t.random->draws, 1);
}

TEST(GetSeed, EmptyListFallsBackToARandomSeed) {
    TestContext t;
    Data::DataStageList list;
    list.m_listStageInfo.push_back(Data::DataStageInfo{});
    list.m_listStageInfo[0].m_stage = 3;
    t.stages->data = list;
    t.random->queue = {12345};
    ASSERT_TRUE(t.front().Init(GAME_KIND::SPIDER, GAME_MODE::SPIDER_FOUR_HARD, 0, 0, 0));
    EXPECT_EQ(t.random->draws, 1);
    EXPECT_EQ(t.game().InitSeed(), 12345);
}

TEST(StageData, DealsDrawFromTheListAndTheDataIsCached) {
    TestContext t;
    Data::DataStageList list;
    Data::DataStageInfo info = GradedStage();
    info.m_stage = 3;
    list.m_listStageInfo = {info};
    t.stages->data = list;
    t.random->queue = {1};
    t.front().Init(GAME_KIND::SPIDER, GAME_MODE::SPIDER_FOUR_HARD, 0, 0, 0);
    EXPECT_EQ(t.game().InitSeed(), 101);
    t.front().Init(GAME_KIND::SPIDER, GAME_MODE::SPIDER_FOUR_HARD, 0, 0, 0);
    EXPECT_EQ(t.stages->loads, 1);
}

TEST(StageData, JsonReadRules) {
    const Json good = Json::parse(R"({"format":1,"extra":true,"stages":[
        {"stage":2,"stage_name":"","seed_1":[5,6],"seed_7":[1],"key_seed_3":[{"seed":9,"clear":77}],"other":1},
        {"stage":2,"seed_1":[8]}]})");
    std::string error;
    auto list = Data::DataStageList::FromJson(good, &error);
    ASSERT_TRUE(list.has_value()) << error;
    ASSERT_NE(list->GetStage(2), nullptr);
    EXPECT_EQ(list->GetStage(2)->seed(1), (std::vector<int>{5, 6}));
    EXPECT_EQ(list->GetStage(2)->key_seed(3), (std::vector<Data::SeedInfo>{{9, 77}}));
    EXPECT_TRUE(list->GetStage(2)->key_seed(1).empty());
    EXPECT_EQ(list->GetStage(2)->stage_name(), "Stage 2");
    EXPECT_EQ(list->GetStage(1), nullptr);
    // Write and read back.
    auto again = Data::DataStageList::FromJson(list->ToJson(), &error);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->m_listStageInfo.size(), 2u);
    EXPECT_EQ(again->GetStage(2)->key_seed(3), list->GetStage(2)->key_seed(3));

    for (const char* bad : {R"([])", R"({"stages":{}})", R"({"stages":[{"seed_1":[1]}]})",
                            R"({"stages":[{"stage":1,"seed_1":["x"]}]})", R"({"stages":[{"stage":1,"key_seed_1":[3]}]})",
                            R"({"stages":[{"stage":1,"seed_2":[5000000000]}]})"}) {
        EXPECT_FALSE(Data::DataStageList::FromJson(Json::parse(bad), &error).has_value()) << bad;
        EXPECT_FALSE(error.empty());
    }
}

TEST(StageData, ShippedResourceLoadsAndEveryModeDrawsFromIt) {
    Base::StageDataLoaderImpl loader(SPIDER_RESOURCE_DIR);
    CaptureLog log;
    auto list = loader.Load(SpiderConst::PATH_GAMEDATALIST, log);
    ASSERT_TRUE(list.has_value()) << (log.lines.empty() ? "" : log.lines[0].message);
    for (int stage = 1; stage <= 3; ++stage) {
        const Data::DataStageInfo* info = list->GetStage(stage);
        ASSERT_NE(info, nullptr) << stage;
        std::set<int> seen;
        const int filled_lists = stage == 1 ? 10 : 0;
        for (int n = 1; n <= 10; ++n) {
            if (n <= filled_lists) {
                EXPECT_FALSE(info->key_seed(n).empty()) << "stage " << stage << " key_seed_" << n;
            }
            for (const auto& s : info->key_seed(n)) {
                EXPECT_NE(s.seed, 0);
                EXPECT_TRUE(seen.insert(s.seed).second) << s.seed;
            }
        }
        const int plain_lists = stage == 1 ? 0 : stage == 2 ? 3 : 1;
        for (int n = 1; n <= plain_lists; ++n) EXPECT_FALSE(info->seed(n).empty()) << "stage " << stage << " seed_" << n;
    }
    for (GAME_MODE mode : {GAME_MODE::SPIDER_ONE_EASY, GAME_MODE::SPIDER_TWO_NORMAL, GAME_MODE::SPIDER_FOUR_HARD}) {
        for (int r : {0, 50, 5000, 9999}) {
            TestContext t;
            t.ctx->SetStageDataLoader(std::make_unique<Base::StageDataLoaderImpl>(SPIDER_RESOURCE_DIR));
            t.random->queue = {r, 0};
            ASSERT_TRUE(t.front().Init(GAME_KIND::SPIDER, mode, 0, 0, 0));
            const Data::DataStageInfo* info = list->GetStage(static_cast<int>(mode));
            const int seed = t.game().InitSeed();
            bool member = false;
            for (int n = 1; n <= 10; ++n) {
                for (const auto& s : info->key_seed(n)) member |= s.seed == seed;
            }
            for (int n = 1; n <= 3; ++n) {
                for (int s : info->seed(n)) member |= s == seed;
            }
            EXPECT_TRUE(member) << "mode " << static_cast<int>(mode) << " seed " << seed;
        }
    }
}

// The key lists never hold more than the capacities the provenance records for a stage.
void ExpectCapsKept(const char* file, int lists) {
    std::ifstream in(std::string(SPIDER_RESOURCE_DIR) + "/Data/" + file);
    ASSERT_TRUE(in.good()) << file;
    const Json doc = Json::parse(in, nullptr, false);
    ASSERT_FALSE(doc.is_discarded()) << file;
    const Json& stages = doc["provenance"]["stages"];
    for (const Json& stage : doc["stages"]) {
        const std::string number = std::to_string(stage["stage"].get<int>());
        if (!stages.contains(number) || !stages[number].contains("caps")) continue;
        const Json& caps = stages[number]["caps"];
        ASSERT_EQ(static_cast<int>(caps.size()), lists);
        for (int n = 1; n <= lists; ++n) {
            EXPECT_LE(stage["key_seed_" + std::to_string(n)].size(), caps[static_cast<size_t>(n - 1)].get<size_t>())
                << file << " stage " << number << " key_seed_" << n;
        }
    }
}

TEST(StageData, ShippedListsKeepTheirCaps) {
    ExpectCapsKept("GameSpiderData.json", 10);
    ExpectCapsKept("GameKlondikeData.json", 3);
}

// One stage per Klondike mode (stage = mode number, 4 to 6), each with its three graded lists; a new
// deal of seed 0 picks from the list of its difficulty.
TEST(StageData, ShippedKlondikeDataLoadsAndDealsDrawFromIt) {
    Base::StageDataLoaderImpl loader(SPIDER_RESOURCE_DIR);
    CaptureLog log;
    auto list = loader.Load(KlondikeConst::PATH_GAMEDATALIST, log);
    ASSERT_TRUE(list.has_value()) << (log.lines.empty() ? "" : log.lines[0].message);
    for (GAME_MODE mode : {GAME_MODE::KLONDIKE_ONE_EASY, GAME_MODE::KLONDIKE_TWO_NORMAL, GAME_MODE::KLONDIKE_THREE_HARD}) {
        const int stage = static_cast<int>(mode);
        const Data::DataStageInfo* info = list->GetStage(stage);
        ASSERT_NE(info, nullptr) << stage;
        std::set<int> seen;
        for (int n = 1; n <= 3; ++n) {
            EXPECT_FALSE(info->key_seed(n).empty()) << "stage " << stage << " key_seed_" << n;
            for (const auto& s : info->key_seed(n)) {
                EXPECT_NE(s.seed, 0);
                EXPECT_GT(s.clear, 0);
                EXPECT_TRUE(seen.insert(s.seed).second) << s.seed;
            }
        }
        for (int difficulty = 1; difficulty <= 3; ++difficulty) {
            TestContext t;
            t.ctx->SetStageDataLoader(std::make_unique<Base::StageDataLoaderImpl>(SPIDER_RESOURCE_DIR));
            t.random->queue = {0};
            ASSERT_TRUE(t.front().Init(GAME_KIND::KLONDIKE, mode, stage, 0, difficulty));
            EXPECT_EQ(t.game().InitSeed(), info->key_seed(difficulty).front().seed) << stage << " " << difficulty;
        }
    }
}

}  // namespace
}  // namespace PJ::Test
