/*
 * Keeps a progress record for each row of the achievement table and passes completions on to a
 * listener. Init builds the records, LoadFromJsonData then fills them with saved values, and the
 * manager's AchieveQuest sends a count to the records of one type. A record that reaches its
 * maximum raises its own onAchieve, which the manager forwards to the handler set on itself.
 * Loading visits only existing records, so Init has to run before it.
 */
#include "records/achievement_info_manager.h"

#include <algorithm>

#include "engine/base/log.h"
#include "records/record_reader.h"

namespace Client::Info::User {
namespace {

using Data::Definition::AchievementDataManager;
using Data::Definition::AchievementType;

std::string MemberName(int id) { return "achievement_id_" + std::to_string(id); }

}  // namespace

// Looks the row up on first use and keeps the borrowed pointer. A failed lookup is tried again at
// the next call, so a record made before the table is available can still find its row.
const Data::Definition::AchievementData* AchievementInfoImpl::achievementData() const {
    if (achievement_data_ == nullptr || achievement_data_->achievementID() != achievement_id_) {
        const auto* table = Data::DefinitionData<AchievementDataManager>::instance();
        achievement_data_ = table ? table->GetAchievementDataByAchievementID(achievement_id_) : nullptr;
    }
    return achievement_data_;
}

AchievementType AchievementInfoImpl::achievementType() const {
    const auto* row = achievementData();
    return row ? row->achievementType() : AchievementType::Unknown;
}

int AchievementInfoImpl::achieveMaxCount() const {
    const auto* row = achievementData();
    return row ? row->achieveCount() : 0;
}

float AchievementInfoImpl::achieveRate() const {
    const int max = achieveMaxCount();
    // A missing row also gives a maximum of 0, so this return guards the division in both cases.
    if (max <= 0) return 1.f;
    return std::clamp(static_cast<float>(achieve_count_) / static_cast<float>(max), 0.f, 1.f);
}

std::string AchievementInfoImpl::gpgsID() const {
    const auto* row = achievementData();
    return row ? row->gpgsID() : std::string();
}

std::string AchievementInfoImpl::agcID() const {
    const auto* row = achievementData();
    return row ? row->gameCenterID() : std::string();
}

void AchievementInfoImpl::AchieveQuest(int value, int count) {
    const int max = achieveMaxCount();
    if (achieve_count_ < max) {
        const auto* row = achievementData();
        if (row == nullptr || !row->IsSatisfiedCompareValue(value)) return;
        // The sum is made in 64 bits so a large count cannot overflow before the clamp: 8 plus 5
        // with a maximum of 10 is stored as 10.
        const int64_t counted = static_cast<int64_t>(achieve_count_) + count;
        achieve_count_ = static_cast<int>(std::clamp<int64_t>(counted, 0, max));
        if (achieve_count_ < max) return;
        if (onAchieve) onAchieve(*this);
        return;
    }
    // The record was complete before this call, so the value is not compared here.
    if (!complete_request_social_ && onAchieve) onAchieve(*this);
}

nlohmann::ordered_json AchievementInfoImpl::SaveToJsonData() const {
    return nlohmann::ordered_json{
        {"achievement_id", achievement_id_}, {"achieve_count", achieve_count_}, {"complete_request_social", complete_request_social_}};
}

void AchievementInfoImpl::LoadFromJsonData(const nlohmann::json& json, const std::string& path) {
    const RecordReader reader(json, path);
    // The current values are passed as the fallbacks for both members.
    achieve_count_ = reader.Int("achieve_count", achieve_count_, 0);
    complete_request_social_ = reader.Bool("complete_request_social", complete_request_social_);
}

void AchievementInfoManagerImpl::Init() {
    // Clearing first keeps a second Init from adding every record twice.
    UnInit();
    const auto* table = Data::DefinitionData<AchievementDataManager>::instance();
    for (int i = 0; table && i < table->GetCountOfAchievementData(); ++i) {
        CreateAchievementInfo(table->GetAchievementDataByIndex(i)->achievementID());
    }
}

void AchievementInfoManagerImpl::UnInit() {
    for (const auto& info : info_list_) info->onAchieve = nullptr;
    // Both maps hold raw pointers to records owned by info_list_, so they are emptied before the
    // owner.
    achievement_dict_.clear();
    info_dict_.clear();
    info_list_.clear();
}

AchievementInfoImpl* AchievementInfoManagerImpl::CreateAchievementInfo(int id) {
    auto info = std::make_unique<AchievementInfoImpl>(id);
    auto* raw = info.get();
    // The manager's handler is looked up when the event fires, so one set after Init is still
    // called. The capture of this ties the records to this manager object.
    raw->onAchieve = [this](AchievementInfo& record) {
        if (onAchieve) onAchieve(record);
    };
    // The type is read once, here; a record whose row is missing at this moment stays filed under
    // Unknown.
    achievement_dict_[raw->achievementType()].push_back(raw);
    info_dict_.emplace(id, raw);
    info_list_.push_back(std::move(info));
    return raw;
}

std::optional<UserInfo<>::SavedJson> AchievementInfoManagerImpl::SaveToJsonData() const {
    SavedJson json = SavedJson::object();
    for (const auto& info : info_list_) {
        // A record at 7 of 10 is left out, so its count is 0 again when the records are next
        // created and loaded.
        if (info->isAchieved()) json[MemberName(info->achievementID())] = info->SaveToJsonData();
    }
    if (json.empty()) return std::nullopt;
    return json;
}

bool AchievementInfoManagerImpl::LoadFromJsonData(const LoadedJson* json) {
    if (json == nullptr) return false;
    const RecordReader member(*json, "Achievement");
    // The loop goes over the records, not the JSON, so saved members with no matching row are
    // ignored.
    for (const auto& info : info_list_) {
        const auto name = MemberName(info->achievementID());
        if (const auto* object = member.Object(name)) info->LoadFromJsonData(*object, "Achievement." + name);
    }
    return true;
}

AchievementInfo* AchievementInfoManagerImpl::GetAchievementInfoByIndex(int index) const {
    return index >= 0 && index < GetCountOfAchievementInfo() ? info_list_[static_cast<size_t>(index)].get() : nullptr;
}

AchievementInfo* AchievementInfoManagerImpl::GetAchievementInfoByAchievementID(int id) const {
    auto it = info_dict_.find(id);
    return it == info_dict_.end() ? nullptr : it->second;
}

void AchievementInfoManagerImpl::AchieveQuest(AchievementType type, int condition_value, int count) {
    // A type with no records is ignored, and find avoids adding an empty list for it.
    auto it = achievement_dict_.find(type);
    if (it == achievement_dict_.end()) return;
    for (auto* info : it->second) info->AchieveQuest(condition_value, count);
}

}  // namespace Client::Info::User
