// One frame of the game screen: a dealt Spider table under the game page (top bar, menu bar,
// input surface) and the game background, as the program stacks them. Measured: the update with
// the UI tick, layout and tweens, and the draw list; and the same frame painted in software at
// 1080x1920.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/base/invoker_manager.h"
#include "core/data/definition_data_manager.h"
#include "engine/base/log.h"
#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/draw_list.h"
#include "engine/framebuffer.h"
#include "engine/localization.h"
#include "engine/rect_transform.h"
#include "engine/render_sdl/software_painter.h"
#include "engine/resources.h"
#include "engine/tween.h"
#include "engine/world.h"
#include "records/theme_info_managers.h"
#include "table/card_manager.h"
#include "table/game_root.h"
#include "table/slot.h"
#include "table/slot_manager.h"
#include "ui/game_page_ui.h"
#include "ui/ui_manager.h"
#include "ui/ui_scene_builder.h"

namespace {

using namespace Client::Object;

// The canvas, the draw list and the framebuffer all take their size from these two constants, so a
// change here keeps them in step.
constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr double kFrame = 1.0 / 60.0;

// Drives the UI manager from the world's update phase. The checks make an update do nothing while
// there is no manager or while it is not yet initialised.
class RootTicker : public engine::Component {
protected:
    void Update() override {
        if (auto* root = Client::UI::UIManager::instance(); root && root->isInited()) root->MoveFrame();
    }
};

struct GameScreen {
    // Members are destroyed in reverse order, so the resources go last, after the world and the
    // definitions. The cards and slots pointers do not own anything: their components belong to an
    // object in the world.
    engine::Resources resources{SPIDER_RESOURCE_DIR};
    engine::Localization localization;
    engine::World world;
    engine::TweenManager tweens;
    Client::Data::DefinitionDataManager definitions;
    Client::Info::User::GameBgSkinInfoManagerImpl backgrounds;
    CardManager* cards = nullptr;
    SlotManager* slots = nullptr;
    engine::DrawList list;

    GameScreen() {
        engine::Log::SetMinLevel(engine::LogLevel::Error);
        engine::Resources::SetCurrent(&resources);
        engine::TweenManager::SetCurrent(&tweens);
        engine::Canvas::SetDrawSize({static_cast<float>(kWidth), static_cast<float>(kHeight)});
        localization.SetSystemLocale("en_US.UTF-8");
        localization.Load(resources);
        engine::Localization::SetCurrent(&localization);
        definitions.Init();
        definitions.Load();
        backgrounds.InitInstance();
        backgrounds.Init();
        backgrounds.DefaultSetting();

        engine::Scene& game = world.CreateScene("game");
        world.SetActiveScene(&game);
        engine::Object* eye = world.CreateObjectIn(game, "Camera");
        eye->SetTag(engine::Camera::kMainTag);
        eye->AddComponent<engine::Camera>()->SetOrthographicSize(6.4f);
        GameRoot::Create(world, game);
        engine::Object* registries = world.CreateObjectIn(game, "Registries");
        registries->AddComponent<Client::Base::InvokerManager>();
        cards = registries->AddComponent<CardManager>();
        slots = registries->AddComponent<SlotManager>();
        cards->Init();
        slots->Init();
        // Dealing creates slots and cards through both managers, so it has to follow their Init
        // calls.
        Deal();

        engine::Scene& ui = world.CreateScene("UI");
        Client::UI::UISceneBuilder::Build(world, ui);
        world.CreateObjectIn(ui, "Ticker")->AddComponent<RootTicker>();
        world.WakeScene(ui);
        // The instance is used without a null check, so this must stay after the UI scene has been
        // built and woken.
        auto* root = Client::UI::UIManager::instance();
        root->Init();
        root->backgroundUIManager()->ShowBackground(Client::UI::BackgroundUIType::Game);
        root->pageUIManager()->ShowPage(Client::UI::PageUIType::Game, nullptr);
        // Sixty frames of 1/60 s let one simulated second pass before anything is measured. They
        // also fill the draw list, which the software benchmark paints once before its first timed
        // frame.
        for (int i = 0; i < 60; ++i) Frame();
    }
    ~GameScreen() {
        // The managers let go of their cards and slots while the world and the tweens still exist,
        // and FreeDestroyed then runs before the tweens are cleared. The current pointers are
        // reset here because the objects they point to die right after this body.
        cards->UnInit();
        slots->UnInit();
        world.FreeDestroyed();
        tweens.Clear();
        backgrounds.UnInit();
        backgrounds.UnInitInstance();
        engine::Localization::SetCurrent(nullptr);
        engine::TweenManager::SetCurrent(nullptr);
        definitions.UnInit();
        engine::Resources::SetCurrent(nullptr);
    }

    // Ten columns of six and five cards and the stock, laid out at rest.
    void Deal() {
        // Runs on across all the piles, so the cards get the ids 1 to 104 without a repeat.
        int uid = 0;
        for (int c = 0; c < 15; ++c) {
            SlotImpl* slot = slots->CreateSlot(c + 1, 1, c < 10 ? SlotGroupType::Play : SlotGroupType::Deck);
            slot->SetCardAlignmentAxis(SlotAxis::Vertical);
            slot->SetCardAlignment(c < 10 ? SlotAlignment::Right : SlotAlignment::None);
            slot->SetCardAlignmnetReverse(true);
            slot->SetSlotSize({64.f, 89.f});
            // The remainder starts the stock piles again at the left edge, in a row of their own
            // at y 5.2. Pile 12, for example, has remainder 2 and lands at x = -3.2 + 1.42 =
            // -1.78.
            slot->SetPosition({-3.2f + 0.71f * static_cast<float>(c % 10), c < 10 ? 3.6f : 5.2f, 0.f});
            // Four columns of six and six of five make 54 cards, and five piles of ten make 50,
            // which gives 104 in all.
            const int count = c < 4 ? 6 : (c < 10 ? 5 : 10);
            for (int i = 0; i < count; ++i) {
                ++uid;
                // The second argument cycles through 1 to 52: uid 52 gives 52 and uid 53 gives 1
                // again, so each value is dealt exactly twice.
                Card* card = cards->CreateCard(uid, 1 + (uid - 1) % 52, 1, 1);
                slot->AttachCard(*card);
                card->Ready();
            }
        }
    }

    void Frame() {
        // The order of the phases matters. The clock moves first, so that updates see the new
        // time. Layout follows the code that may change the UI, and the draw list comes after
        // layout and tweens, so it shows this frame's state and not the last one's. Destroyed
        // objects are freed at the very end.
        world.time().BeginFrame();
        world.time().Advance(kFrame);
        world.RunStartPhase();
        world.RunUpdatePhase();
        cards->MoveFrame();
        slots->MoveFrame();
        world.RunRoutinePhase();
        engine::ApplyLayout(world);
        tweens.Step(kFrame, kFrame);
        engine::BuildDrawList(world, {static_cast<float>(kWidth), static_cast<float>(kHeight)}, list);
        world.FreeDestroyed();
    }
};

void BM_GamePageUpdateAndDrawList(benchmark::State& state) {
    // Loading, dealing and the sixty settling frames happen here, outside the timed loop.
    GameScreen screen;
    for (auto _ : state) {
        screen.Frame();
        benchmark::DoNotOptimize(screen.list.commands.data());
    }
    // Taken from the last frame only; it is not a sum or an average over the run.
    state.counters["commands"] = static_cast<double>(screen.list.commands.size());
}
BENCHMARK(BM_GamePageUpdateAndDrawList)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// One painted frame, by name for callgrind (--toggle-collect=PaintFrame*).
[[gnu::noinline]] void PaintFrame(engine::render_sdl::SoftwarePainter& painter, const engine::DrawList& list,
                                  engine::Framebuffer& fb) {
    painter.Paint(list, fb);
}

void BM_GamePageSoftwareFrame1080x1920(benchmark::State& state) {
    GameScreen screen;
    engine::Framebuffer fb(kWidth, kHeight);
    // The painter is given a pointer to the screen's resources, so it is declared after the screen
    // and destroyed before it.
    engine::render_sdl::SoftwarePainter painter(&screen.resources);
    painter.Paint(screen.list, fb);  // loads the pictures and fonts
    for (auto _ : state) {
        // The update is timed together with the painting, so this result includes the work that
        // the other benchmark measures alone.
        screen.Frame();
        PaintFrame(painter, screen.list, fb);
        benchmark::DoNotOptimize(fb.data());
    }
    state.counters["commands"] = static_cast<double>(screen.list.commands.size());
}
BENCHMARK(BM_GamePageSoftwareFrame1080x1920)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
