#include "records/avatar_info_manager.h"

#include "core/data/avatar_data_manager.h"
#include "engine/base/log.h"

namespace Client::Info::User {
namespace {

int ReadInt(const nlohmann::json& json, const char* key, int current) {
    auto it = json.find(key);
    return it != json.end() && it->is_number_integer() ? static_cast<int>(it->get<int64_t>()) : current;
}

}  // namespace

nlohmann::ordered_json AvatarInfoImpl::SaveToJsonData() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["unique_id"] = unique_id_;
    json["avatar_id"] = avatar_id_;
    json["prev_game_play_data"] = prev_game_play_data_;
    json["hint_count_ad"] = hint_count_ad_;
    json["change_theme_count"] = change_theme_count_;
    return json;
}

void AvatarInfoImpl::LoadFromJsonData(const nlohmann::json& json) {
    unique_id_ = ReadInt(json, "unique_id", unique_id_);
    avatar_id_ = ReadInt(json, "avatar_id", avatar_id_);
    SetHintCountAD(ReadInt(json, "hint_count_ad", hint_count_ad_));
    change_theme_count_ = ReadInt(json, "change_theme_count", change_theme_count_);
    if (auto it = json.find("prev_game_play_data"); it != json.end() && it->is_string()) {
        prev_game_play_data_ = it->get<std::string>();
    }
}

void AvatarInfoManagerImpl::UnInit() {
    selected_ = nullptr;
    info_dict_.clear();
    info_list_.clear();
    id_count_ = 0;
}

std::optional<UserInfo<>::SavedJson> AvatarInfoManagerImpl::SaveToJsonData() const {
    SavedJson json = SavedJson::object();
    json["id_count"] = id_count_;
    if (!info_list_.empty()) {
        SavedJson list = SavedJson::array();
        for (const auto& info : info_list_) list.push_back(info->SaveToJsonData());
        json["info_list"] = std::move(list);
    }
    if (selected_) json["selected_avatar_uid"] = selected_->uniqueID();
    return json;
}

bool AvatarInfoManagerImpl::LoadFromJsonData(const LoadedJson* json) {
    if (json == nullptr) return false;
    id_count_ = ReadInt(*json, "id_count", id_count_);
    if (auto it = json->find("info_list"); it != json->end() && it->is_array()) {
        for (const auto& element : *it) {
            if (!element.is_object()) continue;
            auto info = std::make_unique<AvatarInfoImpl>(0, 0);
            info->LoadFromJsonData(element);
            info_dict_.emplace(info->uniqueID(), info.get());
            info_list_.push_back(std::move(info));
        }
    }
    if (auto it = json->find("selected_avatar_uid"); it != json->end() && it->is_number_integer()) {
        if (auto found = info_dict_.find(static_cast<int>(it->get<int64_t>())); found != info_dict_.end()) {
            selected_ = found->second;
        }
    }
    return true;
}

void AvatarInfoManagerImpl::DefaultSetting() {
    const auto* avatars = Data::DefinitionData<Data::Definition::AvatarDataManager>::instance();
    const auto* first = avatars ? avatars->GetAvatarDataAtFirst() : nullptr;
    if (first == nullptr) {
        engine::Log::Error("AvatarInfoManager", "no avatar row; no profile made");
        return;
    }
    auto info = std::make_unique<AvatarInfoImpl>(++id_count_, first->avatarID());
    selected_ = info.get();
    info_dict_.emplace(info->uniqueID(), info.get());
    info_list_.push_back(std::move(info));
}

}  // namespace Client::Info::User
