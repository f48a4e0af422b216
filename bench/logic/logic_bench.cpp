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

// A legal move and its undo through the front end, answers parsed back and read, at a history
// length of range(0) earlier steps.
void BM_MoveUndoPair(benchmark::State& state) {
    auto ctx = QuietContext();
    LogicManager& front = ctx->Logic();
    front.Init(PJ::GAME_KIND::SPIDER, PJ::GAME_MODE::SPIDER_FOUR_HARD, 0, 12345, 0);
    int ret = 0;
    auto read = [&](const nlohmann::json& j) { ret += j["ret"].get<int>(); };
    for (int i = 0; i < state.range(0); ++i) {
        front.RequestCardMove(8, 1, {97}, read);
        front.RequestCardMove(1, 8, {97}, read);
    }
    for (auto _ : state) {
        front.RequestCardMove(8, 1, {97}, read);
        front.RequestUndo(read);
    }
    benchmark::DoNotOptimize(ret);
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
BENCHMARK(BM_GradingThroughput)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole-game text with a history of 300 moves (one real move answer stored 300 times).
std::string TextAfter300Moves() {
    auto ctx = QuietContext();
    LogicManager& front = ctx->Logic();
    front.Init(PJ::GAME_KIND::SPIDER, PJ::GAME_MODE::SPIDER_FOUR_HARD, 0, 12345, 0);
    front.RequestCardMove(8, 1, {97}, nullptr);
    nlohmann::json j = nlohmann::json::parse(front.ToInfo());
    const nlohmann::json entry = j["Commands"][0];
    for (int i = 1; i < 300; ++i) j["Commands"].push_back(entry);
    return j.dump();
}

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

}  // namespace
