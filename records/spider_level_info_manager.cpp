/*
 * Tracks a difficulty level for each Spider suit variant and moves it with the player's results.
 * Wins and losses feed streak counters that are compared with thresholds in the level table's row
 * for the current level, and a best score can set the level directly once enough games were
 * played. Level changes go through SetLevel, which holds them within the table's range. The
 * manager must run Init before loading or setting defaults, since both only walk the entries that
 * Init creates.
 */
#include "records/spider_level_info_manager.h"

#include <algorithm>

#include "core/base/extend_method.h"
#include "engine/base/log.h"
#include "records/game_statistics_info_manager.h"
#include "records/record_reader.h"

namespace Client::Info::User {
namespace {

using Data::Definition::SpiderLevelDataManager;
using Data::Definition::SpiderSuitType;

constexpr std::string_view kMember = "SpiderLevel";

const SpiderLevelDataManager* Table() { return Data::DefinitionData<SpiderLevelDataManager>::instance(); }

// This text is the key in the saved record, so changing the enum text would leave older saved
// levels unfound and those suits at level 1.
std::string MemberName(SpiderSuitType suit) { return "suit_type_" + ExtendMethod::EnumText(suit); }

// Stops at the largest int, where adding one would be signed overflow.
int CountUp(int count) { return count < std::numeric_limits<int>::max() ? count + 1 : count; }

}  // namespace

const Data::Definition::SpiderLevelData* SpiderLevelInfoImpl::levelData() const {
    // The row is cached until its level differs from level_, so SetLevel need not clear it. A
    // failed lookup leaves null and is tried again on the next call.
    if (level_data_ == nullptr || level_data_->level() != level_) {
        level_data_ = Table() ? Table()->GetSpdierLevelDataBySuitTypeAndLevel(suit_type_, level_) : nullptr;
    }
    return level_data_;
}

int SpiderLevelInfoImpl::difficultLevel() const {
    const auto* row = levelData();
    return row ? row->difficultLevel() : 0;
}

void SpiderLevelInfoImpl::SetLevel(int level) {
    const int max = Table() ? Table()->GetMaxLevelBySuitType(suit_type_) : 0;
    // Without a table, or with no levels for the suit, max is 0 and the level is stored unchecked.
    // With a max of 10, 14 becomes 10 and 0 becomes 1, each with a warning.
    const int clamped = max > 0 ? std::clamp(level, 1, max) : level;
    if (clamped != level) {
        engine::Log::Warn(std::string(kMember), ExtendMethod::EnumText(suit_type_) + ": level " + std::to_string(level) +
                                                    " is outside 1.." + std::to_string(max) + "; set to " +
                                                    std::to_string(clamped));
    }
    level_ = clamped;
}

void SpiderLevelInfoImpl::ClearGame(bool clear) {
    if (clear) {
        win_streak_count_ = CountUp(win_streak_count_);
        lose_streak_count_ = 0;
        const auto* row = levelData();
        // The threshold belongs to the level being played. With a winningStreak of 3, the third
        // win in a row raises the level by one and the count starts again from 0.
        if (row && win_streak_count_ >= row->winningStreak()) {
            // The min keeps a win streak at the top level from asking for a level beyond the
            // table, which SetLevel would log as a warning.
            SetLevel(std::min(level_ + 1, Table()->GetMaxLevelBySuitType(suit_type_)));
            win_streak_count_ = 0;
        }
        return;
    }
    // Only won deals are reported today; a loss would step down after its streak.
    win_streak_count_ = 0;
    lose_streak_count_ = CountUp(lose_streak_count_);
    const auto* row = levelData();
    // The row gives the target level itself, so a step down need not be exactly one level.
    if (row && lose_streak_count_ >= row->loseStreak()) SetLevel(row->downLevel());
}

void SpiderLevelInfoImpl::AchieveBestScore(bool achieve) {
    if (!achieve) return;
    const auto* row = levelData();
    const auto* statistics = UserInfo<GameStatisticsInfoManager>::instance();
    const auto* record =
        statistics ? statistics->GetGameStatisticsInfoByStatisticsType(ExtendMethod::ToStatisticsType(suit_type_))
                   : nullptr;
    if (row == nullptr || record == nullptr) return;
    // The level is set to the row's value whether that is higher or lower than now. With a
    // startPlayCount of 5, nothing happens at 4 games and the level is set from 5 on.
    if (record->indeliblePlayCount() >= row->startPlayCount()) SetLevel(row->bestScoreLevel());
}

nlohmann::ordered_json SpiderLevelInfoImpl::SaveToJsonData() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["suit_type"] = ExtendMethod::EnumText(suit_type_);
    json["level"] = level_;
    json["win_streak_count"] = win_streak_count_;
    json["lose_streak_count"] = lose_streak_count_;
    return json;
}

void SpiderLevelInfoImpl::LoadFromJsonData(const nlohmann::json& json, const std::string& path) {
    const RecordReader reader(json, path);
    // The member's key decides the suit.
    if (auto inner = json.find("suit_type"); inner != json.end() && *inner != ExtendMethod::EnumText(suit_type_)) {
        reader.Warn("suit_type", inner->dump() + " differs from the member's suit; ignored");
    }
    // No range is given to Int because SetLevel knows the suit's maximum. A level still at 0 has
    // not been set, so 1 replaces it as the fallback.
    SetLevel(reader.Int("level", level_ == 0 ? 1 : level_));
    win_streak_count_ = reader.Int("win_streak_count", win_streak_count_, 0);
    lose_streak_count_ = reader.Int("lose_streak_count", lose_streak_count_, 0);
}

void SpiderLevelInfoManagerImpl::Init() {
    // Destroys the former entries, so pointers from the lookups below must be fetched again after
    // Init.
    info_list_.clear();
    for (const auto suit : {SpiderSuitType::Suit_1, SpiderSuitType::Suit_2, SpiderSuitType::Suit_4}) {
        info_list_.push_back(std::make_unique<SpiderLevelInfoImpl>(suit));
    }
}

std::optional<UserInfo<>::SavedJson> SpiderLevelInfoManagerImpl::SaveToJsonData() const {
    // Before Init there is nothing to save, and no value is returned instead of an empty object.
    if (info_list_.empty()) return std::nullopt;
    SavedJson json = SavedJson::object();
    for (const auto& info : info_list_) json[MemberName(info->suitType())] = info->SaveToJsonData();
    return json;
}

bool SpiderLevelInfoManagerImpl::LoadFromJsonData(const LoadedJson* json) {
    if (json == nullptr) return false;
    const RecordReader member(*json, std::string(kMember));
    for (const auto& info : info_list_) {
        const auto name = MemberName(info->suitType());
        if (const auto* object = member.Object(name)) {
            info->LoadFromJsonData(*object, std::string(kMember) + "." + name);
        } else {
            // A suit that is absent or not an object starts at level 1, and the load as a whole
            // still succeeds.
            info->SetLevel(1);
        }
    }
    return true;
}

void SpiderLevelInfoManagerImpl::DefaultSetting() {
    for (const auto& info : info_list_) info->SetLevel(1);
}

SpiderLevelInfo* SpiderLevelInfoManagerImpl::GetSpiderLevelInfoByIndex(int index) const {
    // The sign is tested before the cast, since a negative index would become a huge size_t.
    return index >= 0 && index < GetCountOfSpiderLevelInfo() ? info_list_[static_cast<size_t>(index)].get() : nullptr;
}

SpiderLevelInfo* SpiderLevelInfoManagerImpl::GetSpiderLevelInfoBySuitType(SpiderSuitType suit_type) const {
    for (const auto& info : info_list_) {
        if (info->suitType() == suit_type) return info.get();
    }
    return nullptr;
}

}  // namespace Client::Info::User
