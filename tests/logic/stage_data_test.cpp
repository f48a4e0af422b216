/*
 * Checks how seed lists are read from JSON, how a new deal picks its seed from them, and whether
 * the shipped Spider and Klondike data fit those rules. A loader reads a file below a root folder,
 * the engine takes the stage for the game mode, and Init with seed 0 draws a seed from one of its
 * lists. Stages have graded key_seed lists, whose entries pair a seed with a clear value, and
 * plain seed lists. Tests script the draws through t.random->queue, so the queued numbers must
 * stand in the order in which the engine asks for them.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>

#include "logic/data_stage_list.h"
#include "logic/game_spider.h"
#include "logic/klondike_const.h"
#include "logic/logic_manager.h"
#include "logic/spider_const.h"
#include "logic_fixture.h"

namespace PJ::Test {
namespace {

using Logic::GameSpider;

// Each seed value tells where it came from. Graded list n holds 1000n and 1000n + 1, plain list n
// holds 100n and 100n + 1, so 6000 means key_seed_6 at index 0 and 101 means seed_1 at index 1.
// The two ranges do not overlap, which lets a test recognise the list from the seed.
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
    // The values of r sit on both sides of the limits between lists. One suit draws from the
    // graded lists: 4999 still gives list 3 (seed 3000), 5000 gives list 2 (seed 2000). Two suits
    // draw from the plain lists: 99 gives list 2 (seed 200), 100 gives list 1 (seed 100).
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
        // A new context for each case starts the draw counter at 0 and leaves no queued numbers
        // from the case before.
        TestContext t;
        t.front().InitSim(GAME_KIND::SPIDER, c.mode, 1);
        // The first number chooses the list, the second the index in it. Index 0 makes the first
        // seed of the list the expected one.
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
    // The stage is found but its lists are empty, so the one draw becomes the seed itself and is
    // not used as an index.
    t.random->queue = {12345};
    ASSERT_TRUE(t.front().Init(GAME_KIND::SPIDER, GAME_MODE::SPIDER_FOUR_HARD, 0, 0, 0));
    EXPECT_EQ(t.random->draws, 1);
    EXPECT_EQ(t.game().InitSeed(), 12345);
}

TEST(StageData, DealsDrawFromTheListAndTheDataIsCached) {
    TestContext t;
    Data::DataStageList list;
    Data::DataStageInfo info = GradedStage();
    // The four-suit mode looks for the stage with its own mode number, 3. Left at 1, the stage
    // would not be found.
    info.m_stage = 3;
    list.m_listStageInfo = {info};
    t.stages->data = list;
    t.random->queue = {1};
    t.front().Init(GAME_KIND::SPIDER, GAME_MODE::SPIDER_FOUR_HARD, 0, 0, 0);
    EXPECT_EQ(t.game().InitSeed(), 101);
    t.front().Init(GAME_KIND::SPIDER, GAME_MODE::SPIDER_FOUR_HARD, 0, 0, 0);
    // The second deal must reuse the list read by the first, so the count of loads stays at 1.
    EXPECT_EQ(t.stages->loads, 1);
}

TEST(StageData, JsonReadRules) {
    // Covers the lenient side of the reader: unknown keys are skipped, missing lists stay empty
    // and an empty name becomes "Stage 2". Of two entries with the same number GetStage returns
    // the first, yet both survive being written and read back.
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

    // Graded entries flat, as the shipped file writes them, or as pairs.
    for (const char* text : {R"({"stages":[{"stage":1,"key_seed_2":[7,88,9,81]}]})",
                             R"({"stages":[{"stage":1,"key_seed_2":[[7,88],[9,81]]}]})"}) {
        // The flat form is taken two numbers at a time: 7, 88, 9, 81 gives the pairs (7, 88) and
        // (9, 81), the same as the nested form.
        auto read = Data::DataStageList::FromJson(Json::parse(text), &error);
        ASSERT_TRUE(read.has_value()) << error;
        EXPECT_EQ(read->GetStage(1)->key_seed(2), (std::vector<Data::SeedInfo>{{7, 88}, {9, 81}})) << text;
    }

    // All of these are valid JSON, so the refusal has to come from FromJson. They cover a wrong
    // container, a stage without a number, values that are not integers, 5000000000, which is too
    // large for a 32-bit int, pairs of the wrong length, a flat list of odd length, and flat and
    // nested entries mixed.
    for (const char* bad : {R"([])", R"({"stages":{}})", R"({"stages":[{"seed_1":[1]}]})",
                            R"({"stages":[{"stage":1,"seed_1":["x"]}]})", R"({"stages":[{"stage":1,"key_seed_1":[3]}]})",
                            R"({"stages":[{"stage":1,"seed_2":[5000000000]}]})", R"({"stages":[{"stage":1,"key_seed_1":[[3]]}]})",
                            R"({"stages":[{"stage":1,"key_seed_1":[[3,"x"]]}]})", R"({"stages":[{"stage":1,"key_seed_1":[[3,4,5]]}]})",
                            R"({"stages":[{"stage":1,"key_seed_1":[3,4,5]}]})", R"({"stages":[{"stage":1,"key_seed_1":[3,[4,5]]}]})"}) {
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
        // The set is renewed for each stage: a graded seed may appear once within a stage, but two
        // stages may share it.
        std::set<int> seen;
        const int filled_lists = stage == 1 ? 10 : 0;
        for (int n = 1; n <= 10; ++n) {
            if (n <= filled_lists) {
                EXPECT_FALSE(info->key_seed(n).empty()) << "stage " << stage << " key_seed_" << n;
            }
            for (const auto& s : info->key_seed(n)) {
                // Seed 0 asks Init to choose a seed, so it cannot stand for a deal in a list.
                EXPECT_NE(s.seed, 0);
                EXPECT_TRUE(seen.insert(s.seed).second) << s.seed;
            }
        }
        // The modes draw from different lists, so the lists that must be filled differ too: ten
        // graded for stage 1, three plain for stage 2, one plain for stage 3.
        const int plain_lists = stage == 1 ? 0 : stage == 2 ? 3 : 1;
        for (int n = 1; n <= plain_lists; ++n) EXPECT_FALSE(info->seed(n).empty()) << "stage " << stage << " seed_" << n;
    }
    for (GAME_MODE mode : {GAME_MODE::SPIDER_ONE_EASY, GAME_MODE::SPIDER_TWO_NORMAL, GAME_MODE::SPIDER_FOUR_HARD}) {
        for (int r : {0, 50, 5000, 9999}) {
            TestContext t;
            t.ctx->SetStageDataLoader(std::make_unique<Base::StageDataLoaderImpl>(SPIDER_RESOURCE_DIR));
            // For one and two suits the first number picks the list: with one suit 0 leads to
            // key_seed_10, 50 to key_seed_5, 5000 to key_seed_2 and 9999 to key_seed_1. With four
            // suits it is the index into seed_1.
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

Json ShippedDocument(const char* file) {
    std::ifstream in(std::string(SPIDER_RESOURCE_DIR) + "/Data/" + file);
    EXPECT_TRUE(in.good()) << file;
    // With exceptions turned off, a parse error yields a discarded value, which is returned after
    // the failure is recorded. Callers have to check the type before they look inside.
    Json doc = Json::parse(in, nullptr, false);
    EXPECT_FALSE(doc.is_discarded()) << file;
    return doc;
}

// The size of a list named as in the file ("seed_2", "key_seed_10").
size_t ListSize(const Data::DataStageInfo& info, const std::string& name) {
    // The list number follows the last underscore, so "key_seed_10" gives 10. The rfind from
    // position 0 below is a prefix test, which tells graded names from plain ones.
    const int n = std::stoi(name.substr(name.rfind('_') + 1));
    return name.rfind("key_", 0) == 0 ? info.key_seed(n).size() : info.seed(n).size();
}

// Every stage records its grading caps in the provenance, and no list holds more than its cap: the
// key lists their grading cap, and each list the provenance names its own cap (a rare list's trim,
// a plain list's bands).
void ExpectCapsKept(const char* file, int lists) {
    // The raw document is needed beside the parsed list because the caps are read from its
    // provenance. A failed ASSERT leaves this helper but not the calling test, so the other data
    // file is still checked.
    const Json doc = ShippedDocument(file);
    ASSERT_TRUE(doc.is_object());
    std::string error;
    const auto list = Data::DataStageList::FromJson(doc, &error);
    ASSERT_TRUE(list.has_value()) << error;
    const Json& stages = doc["provenance"]["stages"];
    ASSERT_FALSE(list->m_listStageInfo.empty()) << file;
    for (const Data::DataStageInfo& info : list->m_listStageInfo) {
        const std::string number = std::to_string(info.m_stage);
        ASSERT_TRUE(stages.contains(number)) << file << " stage " << number << " has no provenance";
        ASSERT_TRUE(stages[number].contains("caps")) << file << " stage " << number << " records no caps";
        const Json& caps = stages[number]["caps"];
        // The length is settled before the loop indexes the array. Caps count from 0 and lists
        // from 1, so key_seed_1 is held against caps[0].
        ASSERT_EQ(static_cast<int>(caps.size()), lists);
        for (int n = 1; n <= lists; ++n) {
            EXPECT_LE(info.key_seed(n).size(), caps[static_cast<size_t>(n - 1)].get<size_t>())
                << file << " stage " << number << " key_seed_" << n;
        }
        if (!stages[number].contains("list_caps")) continue;
        for (const auto& [name, cap] : stages[number]["list_caps"].items()) {
            // Some caps are not a single number and cannot be compared with a size. For those
            // lists the recorded size below is still checked.
            if (cap.is_number()) {
                EXPECT_LE(ListSize(info, name), cap.get<size_t>()) << file << " stage " << number << " " << name;
            }
            EXPECT_EQ(ListSize(info, name), stages[number]["list_sizes"][name].get<size_t>()) << name;
        }
    }
}

TEST(StageData, ShippedListsKeepTheirCaps) {
    ExpectCapsKept("GameSpiderData.json", 10);
    ExpectCapsKept("GameKlondikeData.json", 3);
}

// A stage file that is missing, unreadable, truncated or of the wrong shape: one error line, and
// every new deal takes a random seed, as with no stage data.
TEST(StageData, ABadFileLogsOneErrorAndDealsFallBackToRandomSeeds) {
    struct Case {
        const char* name;
        std::optional<std::string> text;  // nothing: no file at all
    };
    const Case cases[] = {
        {"missing", std::nullopt},
        {"empty", ""},
        {"truncated", R"({"format":1,"stages":[{"stage":1,"key_seed_1":[[5,95],[6,)"},
        {"seed not an int", R"({"stages":[{"stage":1,"key_seed_1":[["5",95]]}]})"},
        {"stages not a list", R"({"stages":{"stage":1}})"},
        {"a number", "12"},
    };
    for (const Case& c : cases) {
        // The process id in the name keeps test processes running at the same time out of each
        // other's folder. Clearing it first stops an earlier file from turning up in the "missing"
        // case.
        const auto root = std::filesystem::temp_directory_path() / ("spider_stage_" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Data");
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the loader opens it.
        if (c.text) std::ofstream(root / "Data" / "GameSpiderData.json") << *c.text;
        TestContext t;
        t.ctx->SetStageDataLoader(std::make_unique<Base::StageDataLoaderImpl>(root));
        // Two deals show that the failure is remembered: each takes its own queued number as its
        // seed, while the log must still hold a single line at the end.
        for (int deal : {4242, 777}) {
            t.random->queue = {deal};
            ASSERT_TRUE(t.front().Init(GAME_KIND::SPIDER, GAME_MODE::SPIDER_ONE_EASY, 0, 0, 0)) << c.name;
            EXPECT_EQ(t.game().InitSeed(), deal) << c.name;
        }
        ASSERT_EQ(t.log->lines.size(), 1u) << c.name;
        EXPECT_EQ(t.log->lines[0].level, Base::LogLevel::Error) << c.name;
        EXPECT_NE(t.log->lines[0].message.find("GameSpiderData"), std::string::npos) << c.name;
        std::filesystem::remove_all(root);
    }
}

// The folder the program hands over is where the default engine finds its stage data, from any
// working directory.
TEST(StageData, TheResourceRootReachesTheDefaultEngine) {
    const auto elsewhere = std::filesystem::temp_directory_path() / ("spider_cwd_" + std::to_string(::getpid()));
    std::filesystem::create_directories(elsewhere);
    const auto before = std::filesystem::current_path();
    // From an empty working directory a relative path would find no data, so a shipped seed can
    // only come through the resource root.
    std::filesystem::current_path(elsewhere);
    EngineContext::ResetDefault();
    EngineContext::Default();  // made before the root is known: it switches over
    EngineContext::SetResourceRoot(SPIDER_RESOURCE_DIR);
    auto& front = Logic::LogicManager::Instance();
    ASSERT_TRUE(front.Init(GAME_KIND::SPIDER, GAME_MODE::SPIDER_FOUR_HARD, 0, 0, 0));
    const int seed = front.Game()->InitSeed();
    // The default engine and its root are shared by the whole process, so both are reset for later
    // tests. The seed was copied out beforehand, and the working directory is restored before its
    // folder is deleted.
    EngineContext::ResetDefault();
    EngineContext::SetResourceRoot({});
    std::filesystem::current_path(before);
    std::filesystem::remove_all(elsewhere);

    Base::StageDataLoaderImpl loader(SPIDER_RESOURCE_DIR);
    CaptureLog log;
    const auto list = loader.Load(SpiderConst::PATH_GAMEDATALIST, log);
    ASSERT_TRUE(list.has_value());
    const auto& plain = list->GetStage(3)->seed(1);
    // The draw is not scripted here, so the test can ask only whether the seed belongs to the
    // list.
    EXPECT_NE(std::find(plain.begin(), plain.end(), seed), plain.end()) << seed;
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
            // The difficulty already names the list, and the queued 0 is the index, so the first
            // seed of that list is expected.
            t.random->queue = {0};
            ASSERT_TRUE(t.front().Init(GAME_KIND::KLONDIKE, mode, stage, 0, difficulty));
            EXPECT_EQ(t.game().InitSeed(), info->key_seed(difficulty).front().seed) << stage << " " << difficulty;
        }
    }
}

}  // namespace
}  // namespace PJ::Test
