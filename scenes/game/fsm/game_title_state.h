#pragma once

#include <array>
#include <memory>
#include <string>

#include "core/base/mono_state.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "scenes/game/fsm_type.h"
#include "ui/title_page_ui.h"

namespace Client::Scene::Game::FSM {

// Editor values of the title start-up.
struct GameTitleValues {
    // The maker's content server; the two pages sit under it.
    std::string content_server = "https://content.halvane.example";
    std::string terms_path = "/qor/ko/game_terms.html";
    std::string privacy_path = "/qor/ko/game_pp.html";
    // Registered with the app helper only under the developer switch.
    std::array<std::string, 3> test_device_ids{"6F1A2B3C4D5E6F708192A3B4C5D6E7F8", "0123456789ABCDEF0123456789ABCDEF",
                                               "FEDCBA9876543210FEDCBA9876543210"};
    // Every wait on an outside answer ends after this many unscaled seconds, as a failure.
    double service_wait_seconds = 10.0;
};

// The title start-up: shows the title page, signs in and loads the cloud data, then runs the five
// steps (app helper, SDKs, player records, terms, ad services) with their texts and the bar, and
// moves the game machine to game play. The back key asks whether to quit at any time.
class GameTitleState : public Base::MonoState<GameTitleState>, public UI::TitlePageEventListener {
public:
    static constexpr int kStepCount = 6;

    int Type() const override { return static_cast<int>(FSMType::Title); }
    void StateActive() override {}
    void StateEnter() override;
    void StateLeave() override;
    void StateMoveFrame() override;

    void SignInCompleted(bool success);
    void LoadCompleted(bool success);

    void SetValues(GameTitleValues values) { values_ = std::move(values); }
    const GameTitleValues& values() const { return values_; }
    bool success() const { return success_; }
    bool isProcessStarted() const { return process_started_; }

private:
    void StartProcess();
    void SetStep(const char* key);
    void SetRate(int done);
    UI::TitlePageUI* page() const;
    engine::Routine DoSignIn();
    engine::Routine DoCloudLoad();
    engine::Routine DoHelperProcess();
    engine::Routine DoInitHelper();
    engine::Routine DoLoadSDK();
    engine::Routine DoLoadGameData();
    engine::Routine DoCheckPolicy();
    engine::Routine DoInitOther();

    GameTitleValues values_;
    engine::Ref<engine::Component> page_ui_;
    bool success_ = false;
    bool process_started_ = false;
};

}  // namespace Client::Scene::Game::FSM
