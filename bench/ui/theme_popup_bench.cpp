// The theme popup at 1080x1920 over the shipped theme collections in a fresh profile: its first
// opening (the 84 cells of the four pages made from their templates and refreshed, then laid out),
// and one full refresh of the open popup, as a rewarded-ad unlock runs it.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/data/definition_data_manager.h"
#include "core/info/user_info_manager.h"
#include "engine/base/log.h"
#include "engine/canvas.h"
#include "engine/localization.h"
#include "engine/preferences.h"
#include "engine/rect_transform.h"
#include "engine/resources.h"
#include "engine/tween.h"
#include "engine/world.h"
#include "records/game_manager.h"
#include "records/user_info_registration.h"
#include "ui/theme_popup_ui.h"
#include "ui/ui_manager.h"
#include "ui/ui_scene_builder.h"

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

// Holds the process-wide state that the UI works with. It must outlive every ThemeScreen, so each
// benchmark declares it first.
struct Records {
    engine::Resources resources{SPIDER_RESOURCE_DIR};
    engine::Preferences preferences;
    engine::Localization localization;
    engine::TweenManager tweens;
    Client::Data::DefinitionDataManager definitions;
    Client::Info::UserInfoManager users;

    Records() {
        engine::Log::SetMinLevel(engine::LogLevel::Error);
        engine::Resources::SetCurrent(&resources);
        engine::Preferences::SetCurrent(&preferences);
        engine::TweenManager::SetCurrent(&tweens);
        engine::Canvas::SetDrawSize({static_cast<float>(kWidth), static_cast<float>(kHeight)});
        localization.SetSystemLocale("en_US.UTF-8");
        localization.Load(resources);
        engine::Localization::SetCurrent(&localization);
        definitions.Init();
        definitions.Load();
        // The registry is static and outlives this object. Clearing it here and again in the
        // destructor gives each Records a registry with just one set of registrations, however
        // often the benchmarks repeat.
        Client::Info::UserInfoManager::ClearRegistry();
        Client::Info::User::RegisterUserInfos();
        users.Init();
        users.DefaultSetting();
    }
    ~Records() {
        Client::Info::UserInfoManager::ClearRegistry();
        engine::Localization::SetCurrent(nullptr);
        engine::TweenManager::SetCurrent(nullptr);
        engine::Preferences::SetCurrent(nullptr);
        definitions.UnInit();
        engine::Resources::SetCurrent(nullptr);
    }
};

// The UI scene with every screen, the theme popup not yet opened.
struct ThemeScreen {
    engine::World world;
    Client::UI::ThemePopupUI* popup = nullptr;

    ThemeScreen() {
        engine::Scene& ui = world.CreateScene("UI");
        world.SetActiveScene(&ui);
        // The theme notifications are checked before the UI is built, so this work stays outside
        // the timed opening.
        Halvane::Common::GameManager::CreateObject(world).CheckAllThemeNotify();
        Client::UI::UISceneBuilder::Build(world, ui);
        world.WakeScene(ui);
        auto* root = Client::UI::UIManager::instance();
        root->Init();
        // The popup belongs to the UI of this world, so the pointer is valid only as long as the
        // screen lives.
        popup = root->popupUIManager()->GetPopupUIByType<Client::UI::ThemePopupUI>(Client::UI::PopupUIType::Theme);
    }
    void Open() {
        Client::UI::UIManager::instance()->popupUIManager()->OpenPopupUI(Client::UI::PopupUIType::Theme, {});
        // No frame loop runs here, so layout is applied by hand and its cost counts as part of the
        // opening.
        engine::ApplyLayout(world);
    }
};

void BM_ThemePopupFirstOpening(benchmark::State& state) {
    Records records;
    size_t cells = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration needs a new screen, since a second opening on the same one would no
        // longer be a first opening.
        auto screen = std::make_unique<ThemeScreen>();
        state.ResumeTiming();
        screen->Open();
        state.PauseTiming();
        // Reset in each iteration, so the counter reports the cells of one opening and not the
        // total of all twenty.
        cells = 0;
        for (auto* page : screen->popup->activedUI()->pages()) {
            cells += page->gameObject().GetComponentInChildren<engine::GridLayout>()->madeCount();
        }
        // Destroyed by hand while the clock is stopped. Left to the end of the scope, the teardown
        // would run after ResumeTiming and be measured.
        screen.reset();
        state.ResumeTiming();
    }
    state.counters["cells"] = static_cast<double>(cells);
}
// The count is fixed because paused time does not count when the library picks one, and building a
// screen is done while paused.
BENCHMARK(BM_ThemePopupFirstOpening)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ThemePopupRefreshAfterAnAd(benchmark::State& state) {
    Records records;
    ThemeScreen screen;
    // Opened once before the loop, so the iterations refresh cells that already exist.
    screen.Open();
    for (auto _ : state) {
        screen.popup->Refresh();
        engine::ApplyLayout(screen.world);
    }
}
BENCHMARK(BM_ThemePopupRefreshAfterAnAd)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
