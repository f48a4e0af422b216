/*
 * Drives the start of the game from the title page as a chain of coroutines. Entering shows the
 * page and asks for sign-in; its answer leads either to a cloud load or straight to the start-up,
 * and both paths meet in StartProcess. The start-up runs its steps strictly in order, moving the
 * bar after each, and ends by raising success_, which the per-frame update turns into the change
 * to game play. Answers from services arrive through callbacks that share a small heap value with
 * the waiting coroutine, so a missing service delays the start but does not block it.
 */
#include "scenes/game/fsm/game_title_state.h"

#include <optional>
#include <vector>

#include "core/base/app_helper.h"
#include "core/base/helper_facade.h"
#include "core/base/program_settings.h"
#include "core/base/trace.h"
#include "core/info/save_slot_manager.h"
#include "core/info/user_info_manager.h"
#include "engine/base/log.h"
#include "engine/input.h"
#include "engine/localization.h"
#include "engine/url_opener.h"
#include "records/game_manager.h"
#include "scenes/game/bounded_wait.h"
#include "scenes/game/cloud_sign_in.h"
#include "scenes/game/game_fsm.h"
#include "scenes/game/question.h"
#include "ui/stand_in/stand_in_popups.h"
#include "ui/ui_manager.h"

namespace Client::Scene::Game::FSM {

namespace {
constexpr const char* kLog = "title";

// Without a localization the key itself becomes the text, so the page still shows which step is
// running.
std::string Translate(const char* key) {
    const engine::Localization* localization = engine::Localization::Current();
    return localization ? localization->Text(key) : key;
}

Base::HelperFacade* Facade() { return Base::HelperFacade::Current(); }

void OpenPage(const std::string& url) {
    Base::Trace::Write("open url " + url);
    engine::UrlOpener::Current().Open(url);
}
}  // namespace

// Null when no page was shown or the component is of another type; SetStep and SetRate then only
// write their trace.
UI::TitlePageUI* GameTitleState::page() const { return dynamic_cast<UI::TitlePageUI*>(page_ui_.get()); }

void GameTitleState::StateEnter() {
    Base::Trace::Write("Game enter Title");
    if (auto* pages = UI::PageUIManager::instance()) page_ui_ = pages->ShowPage(UI::PageUIType::Title, this);
    Base::Trace::Write("Title sign-in asked");
    StartRoutine(DoSignIn());
}

// The first answer wins. The callback owns a share of the optional, so it may still fire after
// this routine has ended; a timeout stores false first, which makes such a late answer find a
// value and change nothing.
engine::Routine GameTitleState::DoSignIn() {
    auto answer = std::make_shared<std::optional<bool>>();
    CloudSignIn::SignIn([answer](bool success) {
        if (!answer->has_value()) *answer = success;
    });
    const double started = UnscaledNow();
    while (!answer->has_value() && !Expired(started, values_.service_wait_seconds)) co_await engine::NextFrame();
    if (!answer->has_value()) {
        *answer = false;
        engine::Log::Warn(kLog, "the sign-in did not answer in time; the game goes on without cloud data");
    }
    // The first star reaches the shared optional, the second its bool; the timeout branch above
    // guarantees a value here.
    SignInCompleted(**answer);
}

// Waits by the same rule as DoSignIn: one answer or the time limit, then exactly one call to
// LoadCompleted from this routine.
engine::Routine GameTitleState::DoCloudLoad() {
    auto answer = std::make_shared<std::optional<bool>>();
    CloudSignIn::Load([answer](bool success) {
        if (!answer->has_value()) *answer = success;
    });
    const double started = UnscaledNow();
    while (!answer->has_value() && !Expired(started, values_.service_wait_seconds)) co_await engine::NextFrame();
    if (!answer->has_value()) {
        *answer = false;
        engine::Log::Warn(kLog, "the cloud load did not answer in time; the game goes on without cloud data");
    }
    LoadCompleted(**answer);
}

void GameTitleState::StateLeave() {
    Base::Trace::Write("Game leave Title");
    page_ui_.Reset();
    // If this stayed true, the first frame after entering again would move straight on to game
    // play.
    success_ = false;
}

// The routines never change the state themselves; they set success_ and this update asks for the
// change. The back key is still read in that same frame.
void GameTitleState::StateMoveFrame() {
    if (success_) {
        if (GameFSM* game = GameFSM::instance()) game->SetNextState(FSMType::GamePlay);
    }
    const engine::Input* input = engine::Input::Current();
    if (input && input->backReleased()) {
        Base::Trace::Write("Title back key");
        Question::AskQuit();
    }
}

// Cloud data is asked for only after a successful sign-in on a mobile platform. A failed sign-in,
// or a desktop one, goes directly to the start-up.
void GameTitleState::SignInCompleted(bool success) {
    Base::Trace::Write(std::string("Title sign-in ") + (success ? "ok" : "failed"));
    if (!success) {
        StartProcess();
        return;
    }
    if (Base::ProgramSettings::Current().platform.IsMobile()) {
        StartRoutine(DoCloudLoad());
        return;
    }
    StartProcess();
}

void GameTitleState::LoadCompleted(bool success) {
    Base::Trace::Write(std::string("Title cloud load ") + (success ? "ok" : "failed"));
    // A second load notice never reruns the start-up.
    if (process_started_) return;
    // Set before StartProcess so the start-up steps run with the cloud result already known to the
    // game manager.
    if (auto* manager = Halvane::Common::GameManager::Instance()) manager->SetCloudLoaded(success);
    StartProcess();
}

void GameTitleState::StartProcess() {
    // One start-up per entering, whatever answers twice.
    if (process_started_) return;
    process_started_ = true;
    StartRoutine(DoHelperProcess());
}

void GameTitleState::SetStep(const char* key) {
    Base::Trace::Write(std::string("Title step ") + key);
    if (UI::TitlePageUI* title = page()) title->SetStateText(Translate(key));
}

void GameTitleState::SetRate(int done) {
    Base::Trace::Write("Title bar " + std::to_string(done) + "/" + std::to_string(kStepCount));
    // The cast comes before the division to keep the fraction: one step done gives 1/6, about
    // 0.17, where integer division would give 0.
    if (UI::TitlePageUI* title = page()) title->SetStateProgressRate(static_cast<float>(done) / kStepCount);
}

// Each step is awaited to its end before the bar moves, so later steps can count on earlier ones
// having finished or timed out. The records, for example, are loaded before the ad services start.
engine::Routine GameTitleState::DoHelperProcess() {
    int done = 0;
    co_await DoInitHelper();
    SetRate(++done);
    co_await DoLoadSDK();
    SetRate(++done);
    co_await DoLoadGameData();
    SetRate(++done);
    co_await DoCheckPolicy();
    SetRate(++done);
    co_await DoInitOther();
    SetRate(++done);
    success_ = true;
    Base::Trace::Write("Title success");
}

engine::Routine GameTitleState::DoInitHelper() {
    SetStep("KEY_CODE_INIT_HELPER");
    Base::AppHelper* helper = Base::AppHelper::Current();
    const auto* manager = Halvane::Common::GameManager::Instance();
    // The game manager's developer flag takes precedence; the program settings count only when
    // there is no manager.
    const bool dev = manager ? manager->DevMode() : Base::ProgramSettings::Current().dev.mode;
    if (helper) {
        // Shared with the callback because the helper may answer after the time limit, when this
        // routine's own locals could be gone.
        auto waiting = std::make_shared<bool>(true);
        helper->InitHelper(dev, [waiting] { *waiting = false; });
        const double started = UnscaledNow();
        while (*waiting && !Expired(started, values_.service_wait_seconds)) co_await engine::NextFrame();
        if (*waiting) {
            *waiting = false;
            engine::Log::Warn(kLog, "the app helper did not answer its start in time; the start-up goes on");
        }
        // Test devices need both the settings switch and a helper that reports developer mode, and
        // are added only after the wait on its start.
        if (Base::ProgramSettings::Current().dev.test_devices && helper->DevMode()) {
            helper->Add_AdsTestDeviceIDs(std::vector<std::string>(values_.test_device_ids.begin(), values_.test_device_ids.end()));
        }
    }
    co_await engine::NextFrame();
}

engine::Routine GameTitleState::DoLoadSDK() {
    SetStep("KEY_CODE_LOAD_SDK");
    Base::AppHelper* helper = Base::AppHelper::Current();
    if (!helper) co_return;
    helper->LoadSDK();
    // Completion is polled each frame instead of being reported by a callback, so nothing has to
    // outlive the routine.
    const double started = UnscaledNow();
    while (!helper->LoadSdkComplete() && !Expired(started, values_.service_wait_seconds)) co_await engine::NextFrame();
    if (!helper->LoadSdkComplete()) engine::Log::Warn(kLog, "the platform SDKs did not finish loading in time; the start-up goes on");
}

engine::Routine GameTitleState::DoLoadGameData() {
    SetStep("KEY_CODE_INIT_GAME_DATA");
    if (Info::UserInfoManager* records = Info::UserInfoManager::instance()) {
        const Info::SaveSlotManager* slots = Info::SaveSlotManager::instance();
        const Info::SaveSlot* slot = slots ? slots->selectedSaveSlot() : nullptr;
        const std::string text = slot ? slot->userInfoText() : std::string();
        // Defaults are used only if the load fails and no records are in memory. When the load
        // fails but records are already loaded, those stay in place.
        if (!records->LoadFromJsonText(text) && !records->isLoaded()) {
            if (!text.empty()) {
                // The unreadable text is put aside before the defaults are set, so a later save of
                // the slot does not destroy the only copy.
                Info::SaveSlotManager::KeepUnreadable(".records", text);
                engine::Log::Error(kLog, "the player records cannot be read; they are kept aside and start on defaults");
            }
            records->DefaultSetting();
        }
    }
    // Told in every case, whether the records came from the slot, were already loaded or fell back
    // to defaults.
    if (Base::HelperFacade* facade = Facade()) facade->LoadGameDataComplete();
    co_await engine::NextFrame();
}

// Skips ahead when the terms are already agreed or there is no facade. Otherwise it holds the
// start-up until the player agrees; this wait has no time limit, since it depends on a person and
// not on a service.
engine::Routine GameTitleState::DoCheckPolicy() {
    SetStep("KEY_CODE_CHECK_POLICY");
    Base::HelperFacade* facade = Facade();
    if (!facade || facade->IsPolicyAgree()) {
        co_await engine::NextFrame();
        co_return;
    }
    facade->TermsCheck();
    auto waiting = std::make_shared<bool>(true);
    UI::PopupUIManager* popups = UI::PopupUIManager::instance();
    auto* terms = popups ? dynamic_cast<UI::StandInTermsPopupUI*>(popups->GetPopupUIByType(UI::PopupUIType::Terms)) : nullptr;
    if (!terms) {
        engine::Log::Error(kLog, "no terms popup; the terms cannot be shown and the start-up goes on");
        co_await engine::NextFrame();
        co_return;
    }
    popups->OpenPopupUI(UI::PopupUIType::Terms, Base::Params::empty());
    const std::string terms_url = values_.content_server + values_.terms_path;
    const std::string privacy_url = values_.content_server + values_.privacy_path;
    // The handlers stay with the popup beyond this routine, so they hold copies of the addresses
    // and a share of the flag, not references to locals.
    terms->onOpenTerms = [terms_url] { OpenPage(terms_url); };
    terms->onOpenPrivacy = [privacy_url] { OpenPage(privacy_url); };
    terms->onAgreeTerms = [waiting] {
        // A second press after the agreement does nothing, so the agreement is passed on once per
        // showing.
        if (!*waiting) return;
        Base::Trace::Write("Title terms agreed");
        // Looked up again because the press comes in a later frame than the check at the top of
        // the step.
        if (Base::HelperFacade* now = Facade()) {
            now->PolicyAgree();
            now->TermsAccept();
        }
        if (UI::PopupUIManager* manager = UI::PopupUIManager::instance()) manager->ClosePopupUI(UI::PopupUIType::Terms);
        *waiting = false;
    };
    while (*waiting) co_await engine::NextFrame();
    co_await engine::NextFrame();
}

engine::Routine GameTitleState::DoInitOther() {
    SetStep("KEY_CODE_INIT_PLUGIN");
    if (Base::HelperFacade* facade = Facade()) {
        facade->InitAds();
        facade->InitDone();
    }
    co_await engine::NextFrame();
}

}  // namespace Client::Scene::Game::FSM
