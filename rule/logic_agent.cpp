/*
 * Stands between the game and the card engine: it sends layout, move, deal and undo requests,
 * copies each accepted result into the current play record and hands the answer to the caller.
 * Engine requests finish within the call, while ads and the stubbed services are queued and
 * answered from MoveFrame, which therefore has to be called every frame. Init_Spider prepares the
 * engine, by resuming the saved game or dealing a new one, before RequestInitGame_Spider asks for
 * the layout.
 */
#include "rule/logic_agent.h"

#include <random>

#include "core/base/extend_method.h"
#include "core/base/game_sound_manager.h"
#include "core/base/platform_services.h"
#include "core/util/json_wrapper.h"
#include "engine/base/log.h"
#include "logic/logic_manager.h"
#include "records/daily_challenge_info_manager.h"
#include "records/spider_level_info_manager.h"
#include "rule/event_agent.h"
#include "table/records/card_action_info_manager.h"

namespace Client::Rule {
namespace {

constexpr std::string_view kLogCategory = "LogicAgent";

using Json = nlohmann::json;
using Info::GameInfo;
using Info::UserInfo;
using Info::Game::GamePlayInfo;
using Info::Game::GamePlayInfoManager;

GamePlayInfoManager* PlayRecords() { return GameInfo<GamePlayInfoManager>::instance(); }

// Null both when there is no registry and when no game is selected, so callers need only one
// check.
GamePlayInfo* CurrentPlayRecord() {
    GamePlayInfoManager* plays = PlayRecords();
    return plays == nullptr ? nullptr : plays->currGamePlayInfo();
}

// Why a saved engine text cannot be resumed as a Spider game; empty when it can be tried.
std::string CheckResumeText(std::string_view text) {
    const auto json = JsonWrapper::ToJsonData(text);
    if (!json || !json->is_object()) return "not a JSON object";
    const Json* info = JsonWrapper::GetObject(*json, "Info");
    if (info == nullptr) return "no \"Info\"";
    if (JsonWrapper::GetInt(info, "Kind", 0) != static_cast<int>(PJ::GAME_KIND::SPIDER)) return "not a Spider game";
    // Only the presence of the three arrays is tested here; their contents are judged by the
    // engine when it loads the text.
    for (const char* key : {"SlotPlay", "SlotDeck", "SlotTrash"}) {
        if (JsonWrapper::GetArray(*json, key) == nullptr) return std::string("no \"") + key + "\" array";
    }
    return {};
}

// Sends one request and reads its answer. An engine that does not answer gives the record's
// defaults, which read as refused.
template <class TAck, class TRequest>
TAck Ask(std::string_view what, TRequest&& request) {
    std::optional<Json> answer;
    // The callback writes to a local variable, so the engine has to answer before request returns.
    // That is what lets the callers below use the ack on the next line.
    request([&answer](const Json& json) { answer = json; });
    TAck ack;
    if (!answer) {
        engine::Log::Error(kLogCategory, std::string(what) + ": the engine did not answer; read as refused");
        return ack;
    }
    ack.LoadFromJsonData(&*answer);
    return ack;
}

// After an accepted step: the play record follows the engine.
void RecordStep(PJ::Logic::LogicManager& logic, int score, int move_count) {
    GamePlayInfo* record = CurrentPlayRecord();
    if (record == nullptr) return;
    record->SetScore(score);
    record->SetMoveCount(move_count);
    // The whole engine state is saved after each accepted step, so a resume continues from the
    // last one. Score and move count are taken from the engine's answer, not counted here.
    record->SetGamePlayData(logic.ToInfo());
}

// Where no ad platform is wired in: every request is answered "not shown" at the next frame.
class NoInterstitialAdPlatform final : public Base::InterstitialAdPlatform {
public:
    static constexpr int kNotShown = 1;

    void ShowInterstitial(OnOutcome on_outcome) override { pending_.push_back(std::move(on_outcome)); }
    void MoveFrame() override {
        // Taken first, so an answer may ask for the next ad.
        std::vector<OnOutcome> due = std::move(pending_);
        // A moved-from vector has no guaranteed content, so it is emptied explicitly before the
        // answers can add to it.
        pending_.clear();
        for (OnOutcome& answer : due) {
            if (answer) answer(kNotShown);
        }
    }

private:
    std::vector<OnOutcome> pending_;
};

// The program's platform when one is wired in, else none.
std::shared_ptr<Base::InterstitialAdPlatform> DefaultAdPlatform() {
    if (auto wired = Base::PlatformServices::Current().interstitial) return wired;
    return std::make_shared<NoInterstitialAdPlatform>();
}

}  // namespace

LogicAgent::LogicAgent() : LogicAgent(PJ::Logic::LogicManager::Instance()) {}

LogicAgent::LogicAgent(PJ::Logic::LogicManager& logic)
    : logic_(logic),
      ad_platform_(DefaultAdPlatform()),
      key_draw_([](int min, int max) { return std::uniform_int_distribution<int>(min, max)(ExtendMethod::Random()); }) {
    // The first agent alive becomes the shared instance; a further one works on its own without
    // replacing it.
    if (instance_ == nullptr) instance_ = this;
}

LogicAgent::~LogicAgent() {
    UnInit();
    if (instance_ == this) instance_ = nullptr;
}

// Drops the waiting ads without calling their on_result. Music is unmuted only if an ad was
// waiting, since a request is what muted it. A late report from the platform then finds no entry
// with its id and changes nothing.
void LogicAgent::UnInit() {
    if (pending_ads_.empty()) return;
    pending_ads_.clear();
    if (auto* sound = Base::GameSoundManager::instance()) sound->MuteBgm(false);
}

// Queues the answer for the next MoveFrame, so a caller is not called back while still inside its
// own request.
void LogicAgent::Answer(OnBool on_result, bool value) {
    if (!on_result) return;
    stub_answers_.push_back([on_result = std::move(on_result), value] { on_result(value); });
}

void LogicAgent::ShowBannerAd(bool, AdvViewType, std::string_view, OnBool on_result) {
    Answer(std::move(on_result), false);
}

void LogicAgent::ShowRewardAd(int, std::string_view, std::string_view, OnBool on_result) {
    Answer(std::move(on_result), false);
}

void LogicAgent::DownloadUserInfo(std::function<void(int)> on_result) {
    if (on_result) stub_answers_.push_back([on_result = std::move(on_result)] { on_result(-2); });
}

void LogicAgent::MoveFrame() {
    if (!stub_answers_.empty()) {
        // The queue is moved out before the calls, so an answer may queue another one; that one
        // runs in the next frame.
        auto due = std::move(stub_answers_);
        stub_answers_.clear();
        for (auto& answer : due) answer();
    }
    // The platform is stepped before the scan, so an ad it reports now is finished in this same
    // frame.
    ad_platform_->MoveFrame();
    std::vector<PendingAd> answered;
    for (auto it = pending_ads_.begin(); it != pending_ads_.end();) {
        if (it->outcome) {
            // Finished ads leave pending_ads_ before any callback runs. FinishAd may lead to a new
            // ShowInterstitialAd, whose push_back would invalidate the iterators of this loop.
            answered.push_back(std::move(*it));
            it = pending_ads_.erase(it);
        } else {
            ++it;
        }
    }
    for (PendingAd& ad : answered) FinishAd(ad);
}

// Returns true when the saved game was resumed and false when a new one was dealt. With a current
// record, seed and suit_type are used only if that record cannot be resumed.
bool LogicAgent::Init_Spider(int seed, SpiderSuitType suit_type) {
    if (const GamePlayInfo* record = CurrentPlayRecord(); record != nullptr) {
        std::string why = CheckResumeText(record->gamePlayData());
        // The engine is asked only if the text passed the check; why stays empty when the engine
        // itself refuses, which is how the log tells the two cases apart.
        if (why.empty() && logic_.Init(record->gamePlayData())) {
            resumed_ = true;
            return true;
        }
        if (why.empty()) why = "refused by the engine";
        engine::Log::Error(kLogCategory, "saved game cannot be resumed (" + why + "); it is dropped and a new game dealt");
        DropSavedGame();
    }
    resumed_ = false;
    // Reached only for a new deal; a resumed game returns earlier and keeps its card action
    // history.
    if (auto* history = GameInfo<Info::Game::CardActionInfoManager>::instance()) history->Clear();
    // Stays 0 when there are no level records or none for this suit type.
    int difficulty = 0;
    if (const auto* levels = UserInfo<Info::User::SpiderLevelInfoManager>::instance()) {
        if (const auto* level = levels->GetSpiderLevelInfoBySuitType(suit_type)) difficulty = level->difficultLevel();
    }
    const auto mode = static_cast<PJ::GAME_MODE>(ExtendMethod::ToPJGameLevel(suit_type));
    logic_.Init(PJ::GAME_KIND::SPIDER, mode, 1, seed, difficulty);
    return false;
}

void LogicAgent::DropSavedGame() {
    if (auto* plays = dynamic_cast<Info::GameInfo<>*>(PlayRecords())) plays->DestroyGame();
}

void LogicAgent::RequestInitGame_Spider(SpiderSuitType suit_type, GameModeType game_mode, const OnInitSlot& on_result) {
    const auto ack = Ask<Protocol::Spider::InitSlotAck>(
        "layout", [this](const auto& cb) { logic_.RequestInitSlot(cb); });
    // Result 0 means accepted. On any other value nothing is recorded, but on_result still
    // receives the ack.
    if (ack.result == 0) {
        GamePlayInfoManager* plays = PlayRecords();
        if (plays == nullptr) {
            engine::Log::Error(kLogCategory, "no play-record registry; the game is not recorded");
        } else if (GamePlayInfo* record = plays->currGamePlayInfo(); record != nullptr) {
            // A record already exists, as after a resume: only the engine state, score and move
            // count are refreshed, while its seed, suit type, mode and play time stay as they
            // were.
            record->SetGamePlayData(logic_.ToInfo());
            record->SetScore(ack.score);
            record->SetMoveCount(ack.moveCount);
        } else {
            GamePlayInfo& created = plays->CreateGamePlayInfo();
            created.SetGamePlayData(logic_.ToInfo());
            created.SetSeedID(ack.seed);
            created.SetPlayKey(ack.playKey);
            created.SetSuitType(suit_type);
            created.SetScore(ack.score);
            created.SetMoveCount(ack.moveCount);
            created.SetPlayTime(Info::TimeSpan{});
            created.SetGameModeType(game_mode);
            if (game_mode == GameModeType::DailyChallenge) {
                if (auto* daily = UserInfo<Info::User::DailyChallengeInfoManager>::instance()) {
                    created.SetPlayDayTime(daily->selectedDayTime());
                } else {
                    engine::Log::Error(kLogCategory, "no daily-challenge records; the play day stays unset");
                }
            }
            // Selected once its fields are filled; later steps find the record through
            // currGamePlayInfo.
            plays->SelectCurrGamePlayInfo(created.uniqueID());
        }
    }
    if (on_result) on_result(ack);
}

void LogicAgent::RequestMoveCard_Spider(int slot_id, int target_slot_id, const std::vector<int>& card_uid_list,
                                        const OnMoveCard& on_result) {
    // The engine takes the target first.
    const auto ack = Ask<Protocol::Spider::MoveCardAck>("move", [&](const auto& cb) {
        logic_.RequestCardMove(target_slot_id, slot_id, card_uid_list, cb);
    });
    // A refused move leaves the record untouched. An accepted one is recorded before on_result
    // runs, so the callback sees the updated record.
    if (ack.result == 0) RecordStep(logic_, ack.score, ack.moveCount);
    if (on_result) on_result(ack);
}

void LogicAgent::RequestOpenDeck_Spider(const OnOpenDeck& on_result) {
    const auto ack = Ask<Protocol::Spider::OpenDeckAck>("deal", [this](const auto& cb) { logic_.RequestDeckOpen(cb, 0); });
    if (ack.result == 0) RecordStep(logic_, ack.score, ack.moveCount);
    if (on_result) on_result(ack);
}

void LogicAgent::RequestUndo_Spider(const OnUndo& on_result) {
    const auto ack = Ask<Protocol::Spider::UndoAck>("undo", [this](const auto& cb) { logic_.RequestUndo(cb); });
    // An undo is stored like a forward step: the engine's state after it replaces the saved one,
    // with the score and move count the engine reports.
    if (ack.result == 0) RecordStep(logic_, ack.score, ack.moveCount);
    if (on_result) on_result(ack);
}

void LogicAgent::UseLocalPush(bool) {}

void LogicAgent::RegistLocalPush() {}

// Mutes the music, registers the request and returns; on_result waits for a later MoveFrame, even
// if the platform reports at once.
void LogicAgent::ShowInterstitialAd(AdvViewType view_type, std::string_view log_type, OnAdResult on_result) {
    last_interstitial_key_ = key_draw_(kAdKeyMin, kAdKeyMax);
    if (auto* events = EventAgent::instance()) events->SendImpsAds(last_interstitial_key_, "interstitial", log_type, "none");
    if (auto* sound = Base::GameSoundManager::instance()) sound->MuteBgm(true);
    // Requests are matched by this counter and not by the key, because a randomly drawn key can
    // repeat.
    const int id = ++ad_request_count_;
    // Stored before the platform is called, so a report made inside that call already finds its
    // entry.
    pending_ads_.push_back({id, view_type, std::string(log_type), last_interstitial_key_, std::move(on_result), {}});
    std::weak_ptr<int> alive = alive_;
    ad_platform_->ShowInterstitial([this, alive, id](int outcome) {
        // The platform may outlive the agent, so this is tested before any member is touched.
        if (alive.expired()) return;
        for (PendingAd& ad : pending_ads_) {
            // A second report of the same request is ignored.
            if (ad.id == id && !ad.outcome) ad.outcome = outcome;
        }
    });
}

void LogicAgent::FinishAd(PendingAd& ad) {
    if (auto* sound = Base::GameSoundManager::instance()) sound->MuteBgm(false);
    // Outcome 0 means the ad was shown; every other value counts as not shown.
    if (*ad.outcome == 0) {
        if (auto* events = EventAgent::instance()) events->SendAdsEnd("interstitial", ad.key, ad.log_type);
        if (auto* pacing = Info::User::AdvControlInfoManagerImpl::instance()) {
            // The time is recorded for the Deal type as well as for the ad's own view type.
            pacing->RecordLastAdvViewTime({AdvViewType::Deal, ad.view_type});
        }
    } else if (last_interstitial_key_ == ad.key) {
        // The key is reset only if it still belongs to this ad. If ad A drew 5 and ad B then drew
        // 9, a failed A leaves the 9 in place.
        last_interstitial_key_ = 0;
    }
    // Called whether or not the ad was shown and without the outcome, so the caller's flow goes on
    // either way.
    if (ad.on_result) ad.on_result();
}

void LogicAgent::SetAdPlatform(std::shared_ptr<Base::InterstitialAdPlatform> platform) {
    // Null brings back the default platform, so ad_platform_ can be used without a check. Requests
    // already waiting are not sent again to the new one.
    ad_platform_ = platform ? std::move(platform) : DefaultAdPlatform();
}

void LogicAgent::SetKeyDraw(KeyDraw draw) {
    // An empty function is ignored, which keeps key_draw_ callable.
    if (draw) key_draw_ = std::move(draw);
}

}  // namespace Client::Rule
