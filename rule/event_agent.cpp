#include "rule/event_agent.h"

#include <string>

#include "core/base/extend_method.h"
#include "core/base/platform_services.h"
#include "engine/base/log.h"
#include "records/theme_info_managers.h"
#include "table/records/game_play_info.h"

namespace Client::Rule {
namespace {

using Info::GameInfo;
using Info::UserInfo;
using Info::Game::GamePlayInfo;
using Info::Game::GamePlayInfoManager;

GamePlayInfo* CurrentPlayRecord() {
    GamePlayInfoManager* plays = GameInfo<GamePlayInfoManager>::instance();
    return plays == nullptr ? nullptr : plays->currGamePlayInfo();
}

std::string ThemeText() {
    using namespace Info::User;
    const auto* front = UserInfo<CardFrontSkinInfoManager>::instance();
    const auto* back = UserInfo<CardBackSkinInfoManager>::instance();
    const auto* bg = UserInfo<GameBgSkinInfoManager>::instance();
    const auto* animation = UserInfo<CardAnimationInfoManager>::instance();
    return std::to_string(front ? front->selectedCardFrontSkinID() : 0) + ", " +
           std::to_string(back ? back->selectedCardBackSkinID() : 0) + ", " +
           std::to_string(bg ? bg->selectedGameBgSkinID() : 0) + ", " +
           std::to_string(animation ? animation->selectedCardAnimationID() : 0);
}

// The program's sink when one is wired in, else a memory sink of the agent's own.
std::shared_ptr<AnalyticsSink> DefaultSink() {
    if (auto wired = Base::PlatformServices::Current().analytics) return wired;
    return std::make_shared<AnalyticsSinkImpl>();
}

}  // namespace

EventAgent::EventAgent() : sink_(DefaultSink()) {
    if (instance_ == nullptr) instance_ = this;
}

EventAgent::~EventAgent() {
    if (instance_ == this) instance_ = nullptr;
}

void EventAgent::SetSink(std::shared_ptr<AnalyticsSink> sink) {
    sink_ = sink ? std::move(sink) : DefaultSink();
}

void EventAgent::SendAppStatus(std::string_view) {}

bool EventAgent::SendPlayStart_Spider(std::string_view start_type) {
    const GamePlayInfo* record = CurrentPlayRecord();
    if (record == nullptr) {
        engine::Log::Error("EventAgent", "play_start needs a current play record; not sent");
        return false;
    }
    sink_->SendEvent("play_start", {{"start_type", std::string(start_type)},
                                    {"play_key", record->playKey()},
                                    {"play_mode", std::to_string(ExtendMethod::ToSuitNumber(record->selectSuitType()))},
                                    {"play_theme", ThemeText()},
                                    {"play_seed", std::to_string(record->seedID())}});
    return true;
}

void EventAgent::SendAdsEnd(std::string_view ad_type, int ad_key, std::string_view log_type) {
    const GamePlayInfo* record = CurrentPlayRecord();
    const int suits = record == nullptr ? 0 : ExtendMethod::ToSuitNumber(record->selectSuitType());
    sink_->SendEvent("ads_end", {{"ad_type", std::string(ad_type)},
                                 {"ad_key", std::to_string(ad_key)},
                                 {"log_type", std::string(log_type)},
                                 {"play_mode", std::to_string(suits)}});
}

void EventAgent::SendFirstPlay() { sink_->SendEvent("first_play", {}); }

void EventAgent::SendFinishTutorialPlay() { sink_->SendEvent("finish_tutorial_play", {}); }

void EventAgent::SendSelectMenu(std::string_view menu_name) {
    sink_->SendEvent("select_menu", {{"menu_name", std::string(menu_name)}});
}

void EventAgent::SendItemInOut(std::string_view item_type, std::string_view item_id, std::string_view source) {
    sink_->SendEvent("item_in_out", {{"item_type", std::string(item_type)},
                                     {"item_id", std::string(item_id)},
                                     {"item_source", std::string(source)}});
}

void EventAgent::SendChangeMode(int post_mode, int curr_mode) {
    sink_->SendEvent("change_mode", {{"post_mode", std::to_string(post_mode)}, {"curr_mode", std::to_string(curr_mode)}});
}

void EventAgent::SendSelectOtherGame(int other_game_id) {
    sink_->SendEvent("select_other_game", {{"other_game_id", std::to_string(other_game_id)}});
}

}  // namespace Client::Rule
