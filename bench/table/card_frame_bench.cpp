// One logic frame of the table: the card, pile and delayed-call ticks and the tween update, with
// all 104 cards of a Spider table moving and flipping, and with all of them at rest.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "core/base/invoker_manager.h"
#include "core/data/definition_data_manager.h"
#include "engine/base/log.h"
#include "engine/resources.h"
#include "engine/tween.h"
#include "engine/world.h"
#include "table/card_manager.h"
#include "table/game_root.h"
#include "table/slot.h"
#include "table/slot_manager.h"

namespace {

std::atomic<size_t> g_allocations{0};

}  // namespace

// Counts every allocation of the process; kept out of line so the pairing stays visible.
[[gnu::noinline]] void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) { return operator new(size); }
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace Client::Object;

constexpr double kFrame = 1.0 / 60.0;

// A Spider table: ten columns of six and five cards and the 50 cards of the stock in five piles.
struct Table {
    engine::Resources resources{SPIDER_RESOURCE_DIR};
    engine::World world;
    engine::TweenManager tweens;
    Client::Data::DefinitionDataManager definitions;
    Client::Base::InvokerManager* invoker = nullptr;
    CardManager* cards = nullptr;
    SlotManager* slots = nullptr;
    std::vector<Card*> all;

    explicit Table(bool deal = true) {
        engine::Log::SetMinLevel(engine::LogLevel::Error);
        engine::Resources::SetCurrent(&resources);
        engine::TweenManager::SetCurrent(&tweens);
        definitions.Init();
        definitions.Load();
        engine::Scene& scene = world.CreateScene("game");
        world.SetActiveScene(&scene);
        GameRoot::Create(world, scene);
        engine::Object* registries = world.CreateObjectIn(scene, "Registries");
        invoker = registries->AddComponent<Client::Base::InvokerManager>();
        cards = registries->AddComponent<CardManager>();
        slots = registries->AddComponent<SlotManager>();
        cards->Init();
        slots->Init();
        if (deal) Deal();
    }

    // Fifteen piles and 104 cards, each made from the card template and laid out at rest.
    void Deal() {
        int uid = 0;
        for (int c = 0; c < 15; ++c) {
            SlotImpl* slot = slots->CreateSlot(c + 1, 1, c < 10 ? SlotGroupType::Play : SlotGroupType::Deck);
            slot->SetCardAlignmentAxis(SlotAxis::Vertical);
            slot->SetCardAlignment(c < 10 ? SlotAlignment::Right : SlotAlignment::None);
            slot->SetCardAlignmnetReverse(true);
            slot->SetSlotSize({130.f, 180.f});
            slot->SetPosition({-5.f + static_cast<float>(c % 10), c < 10 ? 4.f : -6.f, 0.f});
            const int count = c < 4 ? 6 : (c < 10 ? 5 : 10);
            for (int i = 0; i < count; ++i) {
                ++uid;
                Card* card = cards->CreateCard(uid, 1 + (uid - 1) % 52, 1, 1);
                slot->AttachCard(*card);
                card->Ready();
                all.push_back(card);
            }
        }
        Frame();
    }
    ~Table() {
        cards->UnInit();
        slots->UnInit();
        world.FreeDestroyed();
        tweens.Clear();
        engine::TweenManager::SetCurrent(nullptr);
        definitions.UnInit();
        engine::Resources::SetCurrent(nullptr);
    }

    void Frame() {
        world.time().BeginFrame();
        world.time().Advance(kFrame);
        cards->MoveFrame();
        slots->MoveFrame();
        world.RunRoutinePhase();
        tweens.Step(kFrame, kFrame);
        world.FreeDestroyed();
    }
};

// Every card sliding back to its pile while it flips, for far longer than the run.
void BM_TableFrameAllCardsMoving(benchmark::State& state) {
    Table table;
    for (Card* card : table.all) {
        card->SetLocalPosition(card->localPosition() + engine::Vector3{0.f, 3.f, 0.f});
        card->OpenMoveToSlot(1.0e6f, 1.0e6f, 0.f);
    }
    table.Frame();
    const size_t before = g_allocations.load();
    for (auto _ : state) table.Frame();
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
    state.counters["moving"] = static_cast<double>(table.tweens.liveCount());
}
BENCHMARK(BM_TableFrameAllCardsMoving)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_TableFrameAtRest(benchmark::State& state) {
    Table table;
    for (int i = 0; i < 3; ++i) table.Frame();
    const size_t before = g_allocations.load();
    for (auto _ : state) table.Frame();
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TableFrameAtRest)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Off the frame path: a new deal, the registries re-initialised and 104 cards made and placed.
void BM_TableDeal(benchmark::State& state) {
    Table table(false);
    for (auto _ : state) {
        table.cards->ReInit();
        table.slots->ReInit();
        table.all.clear();
        table.Deal();
    }
}
BENCHMARK(BM_TableDeal)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
