// Start-up table load and the save of a slot holding a long game.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/data/definition_data_manager.h"
#include "core/info/save_slot_manager.h"
#include "engine/base/log.h"
#include "engine/preferences.h"
#include "engine/resources.h"
#include "table/records/card_action_info_manager.h"
#include "table/records/game_info_manager.h"
#include "table/records/game_play_info.h"

namespace {

using namespace Client;

// The manager is built inside the loop, so every iteration pays for construction, reading, parsing
// and destruction. The resources object is shared by all iterations and stays outside the timing.
void BM_LoadEveryDefinitionTable(benchmark::State& state) {
    engine::Log::SetMinLevel(engine::LogLevel::Error);
    engine::Resources resources(SPIDER_RESOURCE_DIR);
    engine::Resources::SetCurrent(&resources);
    for (auto _ : state) {
        Data::DefinitionDataManager manager;
        manager.Init();  // reads every table text afresh
        manager.Load();
        benchmark::DoNotOptimize(manager.isLoaded());
    }
    // Clears the global pointer before the local object it refers to goes out of scope.
    engine::Resources::SetCurrent(nullptr);
}
BENCHMARK(BM_LoadEveryDefinitionTable)->Unit(benchmark::kMillisecond);

// A game of 500 recorded actions, as the rule would leave it.
void FillGame(Info::GameInfoManager& registry) {
    // Must come first: the two record managers fetched next are dereferenced without a null test.
    registry.CreateGame(1);
    auto& history = *Info::GameInfo<Info::Game::CardActionInfoManager>::instance();
    auto& plays = *Info::GameInfo<Info::Game::GamePlayInfoManager>::instance();
    auto& record = plays.CreateGamePlayInfo();
    plays.SelectCurrGamePlayInfo(record.uniqueID());
    record.SetGamePlayData(std::string(6000, 's'));
    for (int i = 0; i < 500; ++i) {
        // True for i = 9, 19, ... 499, which makes 50 deals among 450 moves.
        if (i % 10 == 9) {
            auto* deal = history.CreateOpenDeckCardActionInfo<Info::Game::Spider::OpenDeckCardActionInfo>();
            std::vector<Info::Game::OpenDeckEntry> cards;
            // Gives the pairs {2, 100} up to {11, 109}, one for each of ten piles.
            for (int p = 0; p < 10; ++p) cards.push_back({p + 2, 100 + p});
            deal->SetDeckSlotUID(1);
            deal->SetOpenDeckList(cards);
        } else {
            auto* move = history.CreateMoveCardActionInfo<Info::Game::Spider::MoveCardActionInfo>();
            // For i = 7 this is {9, 2, {7, 8, 9}} with card 47 opened. The two pile numbers stay
            // within 2 to 11 and are never equal, being three apart modulo ten.
            move->SetMoveCardUIDList({{i % 10 + 2, (i + 3) % 10 + 2, {i, i + 1, i + 2}}});
            move->SetOpenCardUIDList({i + 40});
        }
    }
}

// The flag only decides whether the preferences get a file path, so the gap between the two
// results is the cost of the file.
template <bool kToFile>
void BM_SaveSlotWithLongGame(benchmark::State& state) {
    engine::Log::SetMinLevel(engine::LogLevel::Error);
    engine::Resources resources(SPIDER_RESOURCE_DIR);
    engine::Resources::SetCurrent(&resources);
    Data::DefinitionDataManager tables;
    tables.Init();
    tables.Load();
    Info::GameInfoManager registry;
    registry.Init();
    FillGame(registry);

    const auto dir = std::filesystem::temp_directory_path() / "spider_bench_prefs";
    std::filesystem::create_directories(dir);
    auto prefs = kToFile ? std::make_unique<engine::Preferences>(dir / "prefs.json") : std::make_unique<engine::Preferences>();
    engine::Preferences::SetCurrent(prefs.get());
    Info::SaveSlotManager slots;
    slots.Init();
    slots.Load();
    // A folder left by an interrupted run may already hold a slot, so one is created only when
    // needed.
    if (!slots.hasSaveSlot()) slots.CreateSaveSlot();
    for (auto _ : state) {
        // The registry is serialised again in each iteration, so the time covers building the JSON
        // text as well as storing it.
        slots.SetGameInfoTextOfSelectSlot(registry.SaveToJsonText());
        benchmark::DoNotOptimize(slots.Save());
    }
    state.counters["game_text_bytes"] = static_cast<double>(registry.SaveToJsonText().size());
    // The global pointer is cleared before the preferences are destroyed, and the folder is
    // removed only after the object that used a file in it.
    engine::Preferences::SetCurrent(nullptr);
    prefs.reset();
    std::filesystem::remove_all(dir);
    engine::Resources::SetCurrent(nullptr);
}
BENCHMARK(BM_SaveSlotWithLongGame<false>)->Name("BM_SaveSlotWithLongGame/memory")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveSlotWithLongGame<true>)->Name("BM_SaveSlotWithLongGame/file")->Unit(benchmark::kMillisecond);

}  // namespace
