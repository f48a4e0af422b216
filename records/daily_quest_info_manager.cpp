/*
 * Restores quest entries from the save, writes them back and finds them by position or unique id.
 * The list owns the entries and fixes their order, while the map holds raw pointers into it. An
 * entry fetches its quest row from the definition table on first use and caches it.
 */
#include "records/daily_quest_info_manager.h"

#include "engine/base/log.h"
#include "records/record_reader.h"

namespace Client::Info::User {

const Data::Definition::QuestData* DailyQuestInfoImpl::questData() const {
    // Looks the row up on first use, and again when the cached row belongs to a different quest id
    // than the entry now has.
    if (!quest_data_ || (*quest_data_ != nullptr && (*quest_data_)->questID() != quest_id_)) {
        const auto* table = Data::DefinitionData<Data::Definition::QuestDataManager>::instance();
        quest_data_ = table ? table->GetQuestDataByQuestID(quest_id_) : nullptr;
    }
    return *quest_data_;
}

nlohmann::ordered_json DailyQuestInfoImpl::SaveToJsonData() const {
    return nlohmann::ordered_json{{"unique_id", unique_id_}, {"quest_id", quest_id_}, {"achieve_count", achieve_count_}};
}

void DailyQuestInfoImpl::LoadFromJsonData(const nlohmann::json& json, const std::string& path) {
    const RecordReader reader(json, path);
    unique_id_ = reader.Int("unique_id", unique_id_);
    quest_id_ = reader.Int("quest_id", quest_id_);
    achieve_count_ = reader.Int("achieve_count", achieve_count_, 0);
}

void DailyQuestInfoManagerImpl::UnInit() {
    // The map holds pointers to entries owned by the list, so it is emptied before they are freed.
    info_dict_.clear();
    info_list_.clear();
}

std::optional<UserInfo<>::SavedJson> DailyQuestInfoManagerImpl::SaveToJsonData() const {
    if (info_list_.empty()) return std::nullopt;
    SavedJson list = SavedJson::array();
    for (const auto& info : info_list_) list.push_back(info->SaveToJsonData());
    return SavedJson{{"quest_list", std::move(list)}};
}

bool DailyQuestInfoManagerImpl::LoadFromJsonData(const LoadedJson* json) {
    if (json == nullptr) return false;
    const auto* list = RecordReader(*json, "DailyQuest").Array("quest_list");
    // A save without a usable list still counts as loaded and adds no entries.
    if (list == nullptr) return true;
    for (size_t i = 0; i < list->size(); ++i) {
        const auto path = "DailyQuest.quest_list[" + std::to_string(i) + "]";
        if (!(*list)[i].is_object()) {
            engine::Log::Warn("DailyQuest", path + ": not an object; dropped");
            // A dropped element takes no place in the list, so later entries get a lower index
            // than in the JSON; the warnings use the JSON position.
            continue;
        }
        auto info = std::make_unique<DailyQuestInfoImpl>();
        // Must come before the map insertion, because the unique id read here is the key.
        info->LoadFromJsonData((*list)[i], path);
        if (!info_dict_.emplace(info->uniqueID(), info.get()).second) {
            engine::Log::Warn("DailyQuest", path + ".unique_id: " + std::to_string(info->uniqueID()) +
                                                " repeated; kept in the list, the lookup answers the first");
        }
        // Moving the owner leaves the entry at the same address, so the pointer just put in the
        // map stays valid.
        info_list_.push_back(std::move(info));
    }
    return true;
}

const DailyQuestInfo* DailyQuestInfoManagerImpl::GetDailyQuestInfoByIndex(int index) const {
    return index >= 0 && index < GetCountOfDailyQuestInfo() ? info_list_[static_cast<size_t>(index)].get() : nullptr;
}

const DailyQuestInfo* DailyQuestInfoManagerImpl::GetDailyQuestInfoByUniqueID(int unique_id) const {
    auto it = info_dict_.find(unique_id);
    return it == info_dict_.end() ? nullptr : it->second;
}

}  // namespace Client::Info::User
