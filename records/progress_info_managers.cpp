#include "records/progress_info_managers.h"

#include "core/base/extend_method.h"

namespace Client::Info::User {

using Data::Definition::SpiderSuitType;

int SpiderLevelInfoImpl::difficultLevel() const {
    if (level_data_ == nullptr || level_data_->level() != level_) {
        const auto* table = Data::DefinitionData<Data::Definition::SpiderLevelDataManager>::instance();
        level_data_ = table ? table->GetSpdierLevelDataBySuitTypeAndLevel(suit_, level_) : nullptr;
    }
    return level_data_ ? level_data_->difficultLevel() : 0;
}

void SpiderLevelInfoManagerImpl::Init() {
    info_dict_.clear();
    const auto* table = Data::DefinitionData<Data::Definition::SpiderLevelDataManager>::instance();
    for (int i = 0; table && i < table->GetCountOfSpiderLevelData(); ++i) {
        const auto suit = table->GetSlotGroupDataGroupByIndex(i)->spiderSuitType();
        info_dict_.emplace(suit, std::make_unique<SpiderLevelInfoImpl>(suit, 1));
    }
}

std::optional<UserInfo<>::SavedJson> SpiderLevelInfoManagerImpl::SaveToJsonData() const {
    SavedJson json = SavedJson::object();
    for (const auto& [suit, info] : info_dict_) {
        SavedJson item = SavedJson::object();
        item["level"] = info->level();
        json["suit_type_" + ExtendMethod::EnumText(suit)] = std::move(item);
    }
    return json;
}

bool SpiderLevelInfoManagerImpl::LoadFromJsonData(const LoadedJson* json) {
    if (json == nullptr) return false;
    for (auto& [suit, info] : info_dict_) {
        auto it = json->find("suit_type_" + ExtendMethod::EnumText(suit));
        if (it == json->end() || !it->is_object()) continue;
        if (auto level = it->find("level"); level != it->end() && level->is_number_integer()) {
            info->SetLevel(static_cast<int>(level->get<int64_t>()));
        }
    }
    return true;
}

SpiderLevelInfo* SpiderLevelInfoManagerImpl::GetSpiderLevelInfoBySuitType(SpiderSuitType suit_type) const {
    auto it = info_dict_.find(suit_type);
    return it == info_dict_.end() ? nullptr : it->second.get();
}

DateTime DailyChallengeInfoManagerImpl::selectedDayTime() {
    if (!selected_day_) selected_day_ = DateTime::Now().Date();
    return *selected_day_;
}

}  // namespace Client::Info::User
