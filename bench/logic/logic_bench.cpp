// Front-end round trips, auto-played games, grading throughput and save/resume of the logic engine.
#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

#include "logic/engine_context.h"
#include "logic/game_spider.h"
#include "logic/logic_manager.h"
#include "logic/seed_grader.h"

namespace {

using PJ::EngineContext;
using PJ::Logic::GameSpider;
using PJ::Logic::LogicManager;

std::unique_ptr<EngineContext> QuietContext() {
    auto ctx = std::make_unique<EngineContext>();
    ctx->SetStageDataLoader(nullptr);
    ctx->SetUnseeded(std::make_unique<PJ::Base::UnseededRandomImpl>(1));
    ctx->SetUuid(std::make_unique<PJ::Base::UuidSourceImpl>(1));
    return ctx;
}

// The deal of seed 12345 with a history of `entries` earlier steps (the answer of its first move
// stored that often), as a whole-game text.
std::string DealWithHistory(int entries) {
    auto ctx = QuietContext();
    LogicManager& front = ctx->Logic();
    front.Init(PJ::GAME_KIND::SPIDER, PJ::GAME_MODE::SPIDER_FOUR_HARD, 0, 12345, 0);
    nlohmann::json j = nlohmann::json::parse(front.ToInfo());
    front.RequestCardMove(8, 1, {97}, nullptr);
    const std::string entry = front.History().back();
    for (int i = 0; i < entries; ++i) j["Commands"].push_back({{"Command", entry}, {"Order", i}});
    return j.dump();
}

// A legal move and its undo through the front end, answers parsed back and read, at a history
// length of range(0) earlier steps.
void BM_MoveUndoPair(benchmark::State& state) {
    auto ctx = QuietContext();
    LogicManager& front = ctx->Logic();
    front.Init(DealWithHistory(static_cast<int>(state.range(0))));
    int ret = 0;
    auto read = [&](const nlohmann::json& j) { ret += j["ret"].get<int>(); };
    for (auto _ : state) {
        front.RequestCardMove(8, 1, {97}, read);
        front.RequestUndo(read);
    }
    if (ret != 0 || front.UndoCount() != state.range(0)) state.SkipWithError("a request was refused");
}
BENCHMARK(BM_MoveUndoPair)->Arg(0)->Arg(100)->Arg(1000);

void BM_AutoPlayedGame(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    auto ctx = QuietContext();
    ctx->Logic().InitSim(PJ::GAME_KIND::SPIDER, static_cast<PJ::GAME_MODE>(mode), mode);
    auto& game = static_cast<GameSpider&>(*ctx->Logic().Game());
    int seed = 1;
    for (auto _ : state) {
        ctx->Ids().Init();
        GameSpider::ResultInfo r;
        benchmark::DoNotOptimize(game.Play(seed++, r));
    }
}
BENCHMARK(BM_AutoPlayedGame)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// Simulated games per second with one engine per thread, as spider-sim grades.
void BM_GradingThroughput(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    long long games = 0;
    for (auto _ : state) {
        std::atomic<long long> played{0};
        std::vector<std::thread> pool;
        for (int t = 0; t < threads; ++t) {
            pool.emplace_back([&, t] {
                auto ctx = QuietContext();
                ctx->Logic().InitSim(PJ::GAME_KIND::SPIDER, PJ::GAME_MODE::SPIDER_ONE_EASY, 1);
                auto& game = static_cast<GameSpider&>(*ctx->Logic().Game());
                for (int i = 0; i < 200; ++i) {
                    ctx->Ids().Init();
                    GameSpider::ResultInfo r;
                    game.Play(1 + t * 1000 + i, r);
                    played.fetch_add(1, std::memory_order_relaxed);
                }
            });
        }
        for (auto& th : pool) th.join();
        games += played.load();
    }
    state.counters["games/s"] = benchmark::Counter(static_cast<double>(games), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GradingThroughput)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

// A legal move and the whole-game text written after it, as the game saves after every step, at a
// history of range(0) earlier steps; the undo that keeps the history length is not timed.
void BM_GatewayStep(benchmark::State& state) {
    auto ctx = QuietContext();
    LogicManager& front = ctx->Logic();
    front.Init(DealWithHistory(static_cast<int>(state.range(0))));
    size_t bytes = 0;
    for (auto _ : state) {
        front.RequestCardMove(8, 1, {97}, [&](const nlohmann::json&) { bytes = front.ToInfo().size(); });
        state.PauseTiming();
        front.RequestUndo(nullptr);
        state.ResumeTiming();
    }
    if (front.UndoCount() != state.range(0)) state.SkipWithError("a request was refused");
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_GatewayStep)->Arg(0)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The whole-game text with a history of `moves` entries (one real move answer stored each time).
std::string TextAfterMoves(int moves) {
    auto ctx = QuietContext();
    LogicManager& front = ctx->Logic();
    front.Init(PJ::GAME_KIND::SPIDER, PJ::GAME_MODE::SPIDER_FOUR_HARD, 0, 12345, 0);
    front.RequestCardMove(8, 1, {97}, nullptr);
    nlohmann::json j = nlohmann::json::parse(front.ToInfo());
    const nlohmann::json entry = j["Commands"][0];
    if (moves == 0) j["Commands"] = nlohmann::json::array();
    for (int i = 1; i < moves; ++i) j["Commands"].push_back(entry);
    return j.dump();
}

std::string TextAfter300Moves() { return TextAfterMoves(300); }

void BM_SaveText300(benchmark::State& state) {
    auto ctx = QuietContext();
    ctx->Logic().Init(TextAfter300Moves());
    size_t bytes = 0;
    for (auto _ : state) bytes = ctx->Logic().ToInfo().size();
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveText300)->Unit(benchmark::kMicrosecond);

void BM_ResumeText300(benchmark::State& state) {
    const std::string text = TextAfter300Moves();
    auto ctx = QuietContext();
    for (auto _ : state) benchmark::DoNotOptimize(ctx->Logic().Init(text));
}
BENCHMARK(BM_ResumeText300)->Unit(benchmark::kMicrosecond);

// Saving against the history length, with the text's size once written and after the two further
// string embeddings on its way to storage (the play record, then the save slot).
void BM_SaveText(benchmark::State& state) {
    auto ctx = QuietContext();
    ctx->Logic().Init(TextAfterMoves(static_cast<int>(state.range(0))));
    std::string text;
    for (auto _ : state) text = ctx->Logic().ToInfo();
    const std::string once = nlohmann::json(text).dump();
    state.counters["bytes"] = static_cast<double>(text.size());
    state.counters["bytes_record"] = static_cast<double>(once.size());
    state.counters["bytes_slot"] = static_cast<double>(nlohmann::json(once).dump().size());
}
BENCHMARK(BM_SaveText)->Arg(0)->Arg(100)->Arg(500)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_ResumeText(benchmark::State& state) {
    const std::string text = TextAfterMoves(static_cast<int>(state.range(0)));
    auto ctx = QuietContext();
    for (auto _ : state) benchmark::DoNotOptimize(ctx->Logic().Init(text));
}
BENCHMARK(BM_ResumeText)->Arg(0)->Arg(100)->Arg(500)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A new deal and its layout answer.
void BM_Deal(benchmark::State& state) {
    auto ctx = QuietContext();
    LogicManager& front = ctx->Logic();
    front.InitSim(PJ::GAME_KIND::SPIDER, PJ::GAME_MODE::SPIDER_FOUR_HARD, 3);
    auto& game = static_cast<GameSpider&>(*front.Game());
    int seed = 1;
    for (auto _ : state) {
        ctx->Ids().Init();
        game.CreateCard19(seed++);
        nlohmann::json table = nlohmann::json::object();
        game.InitSlot(table);
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(BM_Deal)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// Reading the shipped Spider stage data, as the first new deal of a run does.
void BM_LoadShippedStageData(benchmark::State& state) {
    PJ::Base::StageDataLoaderImpl loader(SPIDER_RESOURCE_DIR);
    struct Quiet : PJ::Base::LogSink {
        void Write(PJ::Base::LogLevel, std::string_view, std::string_view) override {}
    } log;
    size_t seeds = 0;
    for (auto _ : state) {
        auto list = loader.Load("Data/GameSpiderData", log);
        if (!list) {
            state.SkipWithError("the stage data did not load");
            break;
        }
        seeds = 0;
        for (const auto& stage : list->m_listStageInfo) {
            for (const auto& l : stage.m_seed) seeds += l.size();
            for (const auto& l : stage.m_key_seed) seeds += l.size();
        }
    }
    state.counters["seeds"] = static_cast<double>(seeds);
}
BENCHMARK(BM_LoadShippedStageData)->Unit(benchmark::kMillisecond);

}  // namespace
