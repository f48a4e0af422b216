/*
 * Keeps the figures of single games, decides which game is current and which is the previous one,
 * and turns them into JSON and back. A new record is first created, then selected by its id;
 * selecting retires the record that was current into the previous slot. While a record is current,
 * its score and move events are passed on through the manager, so listeners need not follow the
 * change of records. Loading is tolerant: a field that is absent or has the wrong type keeps the
 * value it had.
 */
#include "table/records/game_play_info.h"

#include "core/base/extend_method.h"
#include "engine/base/log.h"

namespace Client::Info::Game {
namespace {

constexpr std::string_view kLogCategory = "GamePlayInfo";

// An absent key is skipped silently and a bad value is logged; both leave the field as it was.
// 2147483647 is accepted, 2147483648 is not.
void ReadInt(const nlohmann::json& json, const char* key, int& field) {
    auto it = json.find(key);
    if (it == json.end()) return;
    if (it->is_number_integer() && it->get<int64_t>() >= INT32_MIN && it->get<int64_t>() <= INT32_MAX) {
        field = it->get<int>();
    } else {
        engine::Log::Warn(kLogCategory, std::string("play record \"") + key + "\" unreadable; kept");
    }
}

void ReadString(const nlohmann::json& json, const char* key, std::string& field) {
    auto it = json.find(key);
    if (it == json.end()) return;
    if (it->is_string()) {
        field = it->get<std::string>();
    } else {
        engine::Log::Warn(kLogCategory, std::string("play record \"") + key + "\" is not a text; kept");
    }
}

}  // namespace

// Adds first and tests afterwards, so the call that reaches a full day already returns false:
// 86390 seconds plus 10 gives 86400, which is no longer below the limit. The time keeps growing
// all the same.
bool GamePlayInfoImpl::UpdatePlayTime(double seconds) {
    play_time_ = play_time_ + TimeSpan::FromSeconds(seconds);
    return play_time_.ticks < TimeSpan::kTicksPerDay;
}

void GamePlayInfoImpl::SetScore(int score) {
    score_ = score;
    on_update_score_.Raise(this);
}

void GamePlayInfoImpl::SetMoveCount(int move_count) {
    move_count_ = move_count;
    on_update_move_count_.Raise(this);
}

// raw_play_time_ is not written, so a restored record counts it from its default again.
nlohmann::ordered_json GamePlayInfoImpl::SaveToJsonData() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["unique_id"] = unique_id_;
    json["play_time"] = play_time_.ToText();
    json["score"] = score_;
    json["move_count"] = move_count_;
    json["hint_count"] = hint_count_;
    json["undo_count"] = undo_count_;
    json["seed_id"] = seed_id_;
    json["play_key"] = play_key_;
    json["suit_type"] = ExtendMethod::EnumText(selected_suit_type_);
    json["play_day_time"] = play_day_time_.ToText();
    json["game_play_data"] = game_play_data_;
    return json;
}

bool GamePlayInfoImpl::LoadFromJsonData(const nlohmann::json* json) {
    if (json == nullptr || !json->is_object()) return false;
    ReadInt(*json, "unique_id", unique_id_);
    if (auto it = json->find("play_time"); it != json->end()) {
        auto span = it->is_string() ? TimeSpan::Parse(it->get_ref<const std::string&>()) : std::nullopt;
        if (span) {
            play_time_ = *span;
        } else {
            engine::Log::Warn(kLogCategory, "play record \"play_time\" unreadable; kept");
        }
    }
    ReadInt(*json, "score", score_);
    ReadInt(*json, "move_count", move_count_);
    ReadInt(*json, "hint_count", hint_count_);
    ReadInt(*json, "undo_count", undo_count_);
    ReadInt(*json, "seed_id", seed_id_);
    ReadString(*json, "play_key", play_key_);
    if (auto it = json->find("suit_type"); it != json->end() && it->is_string()) {
        selected_suit_type_ = ExtendMethod::ToEnum<SpiderSuitType>(it->get_ref<const std::string&>());
    }
    if (auto it = json->find("play_day_time"); it != json->end()) {
        auto date = it->is_string() ? DateTime::Parse(it->get_ref<const std::string&>()) : std::nullopt;
        if (date) {
            play_day_time_ = *date;
        } else {
            engine::Log::Warn(kLogCategory, "play record \"play_day_time\" unreadable; kept");
        }
    }
    ReadString(*json, "game_play_data", game_play_data_);
    // The mode is not saved; only daily deals set a play day, so a resumed daily deal books its day.
    game_mode_type_ = play_day_time_ != DateTime::MinValue() ? GameModeType::DailyChallenge : GameModeType::Normal;
    return true;
}

void GamePlayInfoManagerImpl::Relay(GamePlayInfoImpl& record) {
    // One pair of tokens is kept, so a single record can be relayed at a time; StopRelay must
    // detach the old one before this runs again.
    relay_move_token_ = record.onUpdateMoveCount().Add([this](GamePlayInfo* r) { on_update_move_count_.Raise(r); });
    relay_score_token_ = record.onUpdateScore().Add([this](GamePlayInfo* r) { on_update_score_.Raise(r); });
}

void GamePlayInfoManagerImpl::StopRelay() {
    if (!curr_) return;
    curr_->onUpdateMoveCount().Remove(relay_move_token_);
    curr_->onUpdateScore().Remove(relay_score_token_);
}

// The event is raised when prev_ already holds the record and curr_ still does, so handlers reach
// it through both. StopRelay needs curr_ and therefore comes before the reset.
void GamePlayInfoManagerImpl::RetireCurrent(bool raise) {
    if (!curr_) return;
    prev_ = curr_;
    if (raise) on_destroy_.Raise(prev_.get());
    StopRelay();
    curr_.reset();
}

// Unlike DestroyGame, this drops the previous record too and raises no event.
void GamePlayInfoManagerImpl::UnInit() {
    info_list_.clear();
    info_dict_.clear();
    StopRelay();
    curr_.reset();
    prev_.reset();
}

// The list and map are emptied before the event, so a handler sees a count of 0 and finds no
// record by id; the retired record lives on through prev_.
void GamePlayInfoManagerImpl::DestroyGame() {
    info_list_.clear();
    info_dict_.clear();
    RetireCurrent(true);
}

GamePlayInfo* GamePlayInfoManagerImpl::GetGamePlayInfoByIndex(int index) const {
    if (index < 0 || index >= GetCountOfGamePlayInfo()) return nullptr;
    return info_list_[static_cast<size_t>(index)].get();
}

GamePlayInfo* GamePlayInfoManagerImpl::GetGamePlayInfoByUniqueID(int unique_id) const {
    auto it = info_dict_.find(unique_id);
    return it == info_dict_.end() ? nullptr : it->second.get();
}

// An unknown id leaves the current record in place. The relay is set before on_create_ is raised,
// so score and move changes made by its handlers are passed on as well.
void GamePlayInfoManagerImpl::SelectCurrGamePlayInfo(int unique_id) {
    auto it = info_dict_.find(unique_id);
    if (it == info_dict_.end()) return;
    RetireCurrent(true);
    curr_ = it->second;
    Relay(*curr_);
    on_create_.Raise(curr_.get());
}

GamePlayInfo& GamePlayInfoManagerImpl::CreateGamePlayInfo() {
    auto record = std::make_shared<GamePlayInfoImpl>(GenerateID());
    info_list_.push_back(record);
    info_dict_[record->uniqueID()] = record;
    return *record;
}

std::string GamePlayInfoManagerImpl::SavePrevGamePlayInfo() const {
    if (!prev_) return {};
    return prev_->SaveToJsonData().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void GamePlayInfoManagerImpl::LoadPrevGamePlayInfo(std::string_view text) {
    if (text.empty()) return;
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return;
    // Goes into prev_ alone: the record is in neither list nor map, so lookups by index or id do
    // not find it.
    auto record = std::make_shared<GamePlayInfoImpl>();
    record->LoadFromJsonData(&json);
    prev_ = record;
}

std::optional<GameInfo<>::SavedJson> GamePlayInfoManagerImpl::SaveToJsonData() const {
    SavedJson json = SavedJson::object();
    json["id_count"] = id_count_;
    if (!info_list_.empty()) {
        auto list = SavedJson::array();
        for (const auto& record : info_list_) list.push_back(record->SaveToJsonData());
        json["into_list"] = std::move(list);
    }
    if (curr_) json["curr_info"] = curr_->uniqueID();
    return json;
}

bool GamePlayInfoManagerImpl::LoadFromJsonData(const LoadedJson* json) {
    if (json == nullptr || !json->is_object()) return false;
    if (auto it = json->find("id_count"); it != json->end() && it->is_number_integer()) {
        id_count_ = static_cast<int>(it->get<int64_t>());
    }
    if (auto it = json->find("into_list"); it != json->end() && it->is_array()) {
        for (const auto& element : *it) {
            if (!element.is_object()) {
                engine::Log::Warn(kLogCategory, "play record that is not an object dropped");
                continue;
            }
            auto record = std::make_shared<GamePlayInfoImpl>();
            record->LoadFromJsonData(&element);
            info_list_.push_back(record);
            // emplace keeps the first record of a repeated id; the second stays reachable by index
            // only.
            if (!info_dict_.emplace(record->uniqueID(), record).second) {
                engine::Log::Error(kLogCategory, "two play records with id " + std::to_string(record->uniqueID()));
            }
            // Lifts the counter to the highest loaded id so that GenerateID does not repeat one:
            // with id_count 2 and records 3 and 5 it ends at 5, and the next id is 6.
            if (record->uniqueID() > id_count_) id_count_ = record->uniqueID();
        }
    }
    // Has to follow the list, because the selection looks the id up in info_dict_.
    if (auto it = json->find("curr_info"); it != json->end() && it->is_number_integer()) {
        SelectCurrGamePlayInfo(static_cast<int>(it->get<int64_t>()));
    }
    return true;
}

}  // namespace Client::Info::Game
