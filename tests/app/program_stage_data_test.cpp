/*
 * Runs the program from an empty working directory, then starts a two-suit game on the logic
 * manager and checks that its seed is in one of the three seed lists loaded separately from the
 * resource folder. The program has to run first, since that run is what gives the logic engine its
 * folder.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "app/program.h"
#include "logic/engine_context.h"
#include "logic/game_base.h"
#include "logic/log_sink.h"
#include "logic/logic_manager.h"
#include "logic/spider_const.h"

namespace app {
namespace {

// Started from a folder that holds no resources, the program still hands its resource folder to
// the logic engine, so a new deal draws its seed from the graded lists.
TEST(ProgramStageData, ANewDealDrawsFromTheGradedListsFromAnyWorkingDirectory) {
    const auto dir = std::filesystem::temp_directory_path() / ("spider_program_cwd_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The working directory belongs to the whole process, so it is kept here and put back before
    // the temporary folder is removed.
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    // Drops what an earlier test may have left in the default context, so the folder can only come
    // from this run.
    PJ::EngineContext::ResetDefault();

    ProgramOptions options;
    options.headless = true;
    options.frames = 1;
    options.width = 16;
    options.height = 16;
    options.data_dir = dir / "data";
    options.resource_dir = SPIDER_RESOURCE_DIR;
    EXPECT_EQ(RunProgram(options), 0);
    auto& logic = PJ::Logic::LogicManager::Instance();
    ASSERT_TRUE(logic.Init(PJ::GAME_KIND::SPIDER, PJ::GAME_MODE::SPIDER_TWO_NORMAL, 0, 0, 0));
    // Copied out as a plain number, because the context is reset next.
    const int seed = logic.Game()->InitSeed();

    PJ::EngineContext::ResetDefault();
    std::filesystem::current_path(before);
    std::filesystem::remove_all(dir);

    struct Quiet : PJ::Base::LogSink {
        void Write(PJ::Base::LogLevel, std::string_view, std::string_view) override {}
    } log;
    PJ::Base::StageDataLoaderImpl loader(SPIDER_RESOURCE_DIR);
    const auto list = loader.Load(PJ::SpiderConst::PATH_GAMEDATALIST, log);
    ASSERT_TRUE(list.has_value());
    const PJ::Data::DataStageInfo* stage = list->GetStage(2);
    ASSERT_NE(stage, nullptr);
    bool graded = false;
    // A seed in any one of the lists 1 to 3 is enough.
    for (int n = 1; n <= 3; ++n) graded |= std::count(stage->seed(n).begin(), stage->seed(n).end(), seed) > 0;
    EXPECT_TRUE(graded) << "seed " << seed << " is in none of the two-suit lists";
}

}  // namespace
}  // namespace app
