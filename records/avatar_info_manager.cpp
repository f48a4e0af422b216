/*
 * Keeps the player profiles and which one is selected, and turns both into JSON and back. The list
 * owns the profiles, while the map by unique id and the selection are plain pointers into it, so
 * all three have to change together. Loading adds the profiles, restores the selection by id and
 * then falls back to the first profile or a default one. A profile stores only its avatar id and
 * looks up the matching definition row when asked, so the review rule depends on the definition
 * data being available.
 */
#include "records/avatar_info_manager.h"

#include <algorithm>
#include <limits>

#include "engine/base/log.h"
#include "records/game_statistics_info_manager.h"
#include "records/record_reader.h"

namespace Client::Info::User {
namespace {

constexpr std::string_view kLog = "AvatarInfoManager";
constexpr std::string_view kMember = "Avatar";

// May be null, so callers test it before use.
const Data::Definition::AvatarDataManager* Avatars() {
    return Data::DefinitionData<Data::Definition::AvatarDataManager>::instance();
}

}  // namespace

// Looks the row up again when nothing is cached or the id has changed, as LoadFromJsonData may
// change it. A failed lookup is not remembered, so a row that becomes available later is still
// found.
const Data::Definition::AvatarData* AvatarInfoImpl::avatarData() const {
    if (avatar_data_ == nullptr || avatar_data_->avatarID() != avatar_id_) {
        avatar_data_ = Avatars() ? Avatars()->GetAvatarDataByAvatarID(avatar_id_) : nullptr;
    }
    return avatar_data_;
}

bool AvatarInfoImpl::IsReviewable(bool reviewed, bool late, int plays, int clears,
                                  const Data::Definition::AvatarData* row) {
    if (reviewed || row == nullptr) return false;
    // Before a postponement the clear count decides. With a first count of 5, 4 clears are too
    // few, and from 5 on the answer stays true until Review or LateReview is called.
    if (!late) return clears >= row->firstReviewClearCount();
    // Once postponed, total plays decide: with 10, the prompt is due at 10, 20 and 30 plays but
    // not at 11.
    const int every = row->reviewPlayCount();
    if (every == -1) return true;
    // Zero is handled apart because the remainder below would divide by it.
    if (every == 0) return plays == 0;
    return plays % every == 0;
}

// Gathers the inputs for the static rule. Without the statistics both counts are taken as 0 and
// the rule still runs.
bool AvatarInfoImpl::isReviewable() const {
    const auto* statistics = UserInfo<GameStatisticsInfoManager>::instance();
    const int plays = statistics ? statistics->GetCountOfTotalIndeliblePlay() : 0;
    const int clears = statistics ? statistics->GetCountOfTotalIndelibleClear() : 0;
    return IsReviewable(reviewed_, late_, plays, clears, avatarData());
}

// Stops at the largest int, since going past it would be undefined behaviour.
void AvatarInfoImpl::ChangeThemeCountUp() {
    if (change_theme_count_ < std::numeric_limits<int>::max()) ++change_theme_count_;
}

// These keys must match the ones LoadFromJsonData reads, or values in existing saves are no longer
// picked up. The cached row is left out, as the avatar id is enough to find it again.
nlohmann::ordered_json AvatarInfoImpl::SaveToJsonData() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["unique_id"] = unique_id_;
    json["avatar_id"] = avatar_id_;
    json["change_theme_count"] = change_theme_count_;
    json["reviewed"] = reviewed_;
    json["late"] = late_;
    json["prev_game_play_data"] = prev_game_play_data_;
    json["watchADCount"] = watch_ad_count_;
    json["hintCountAD"] = hint_count_ad_;
    return json;
}

void AvatarInfoImpl::LoadFromJsonData(const nlohmann::json& json, const std::string& path) {
    const RecordReader reader(json, path);
    unique_id_ = reader.Int("unique_id", unique_id_);
    avatar_id_ = reader.Int("avatar_id", avatar_id_);
    change_theme_count_ = reader.Int("change_theme_count", change_theme_count_, 0);
    // Each flag only ever becomes true.
    reviewed_ = reader.Bool("reviewed", reviewed_);
    late_ = reader.Bool("late", late_);
    prev_game_play_data_ = reader.Text("prev_game_play_data", prev_game_play_data_);
    // A negative credit would never count down to 0.
    watch_ad_count_ = reader.Int("watchADCount", watch_ad_count_, 0);
    hint_count_ad_ = reader.Int("hintCountAD", hint_count_ad_, 0);
}

// The selection and the map point at profiles owned by the list, so they are dropped before it.
// With the counter back at 0, the next profile created gets id 1.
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
    // Saved by id and not by position, because positions shift when an earlier profile is
    // destroyed.
    if (selected_) json["selected_avatar_uid"] = selected_->uniqueID();
    return json;
}

// The id must not be in the map yet: the insertion would do nothing, leaving a profile in the list
// that no id lookup reaches. LoadFromJsonData checks for this, and CreateAvatarInfo takes a new
// id.
AvatarInfoImpl* AvatarInfoManagerImpl::Add(std::unique_ptr<AvatarInfoImpl> info) {
    auto* raw = info.get();
    info_dict_.emplace(raw->uniqueID(), raw);
    info_list_.push_back(std::move(info));
    return raw;
}

// Profiles already held are not cleared, so a loaded id that matches one of them counts as
// repeated. Only null input gives false.
bool AvatarInfoManagerImpl::LoadFromJsonData(const LoadedJson* json) {
    if (json == nullptr) return false;
    const RecordReader reader(*json, std::string(kMember));
    id_count_ = reader.Int("id_count", id_count_, 0);
    if (const auto* list = reader.Array("info_list")) {
        for (size_t i = 0; i < list->size(); ++i) {
            const auto path = std::string(kMember) + ".info_list[" + std::to_string(i) + "]";
            const auto& element = (*list)[i];
            if (!element.is_object()) {
                engine::Log::Warn(kLog, path + ": not an object; dropped");
                continue;
            }
            auto info = std::make_unique<AvatarInfoImpl>(0, 0);
            info->LoadFromJsonData(element, path);
            if (info_dict_.contains(info->uniqueID())) {
                engine::Log::Warn(kLog, path + ".unique_id: " + std::to_string(info->uniqueID()) + " repeated; dropped");
                continue;
            }
            // A missing row is only logged; the profile is kept with its other data.
            if (info->avatarData() == nullptr) {
                engine::Log::Warn(kLog, path + ".avatar_id: " + std::to_string(info->avatarID()) + " has no avatar row");
            }
            // Keeps the counter at or above each loaded id. If the save says 2 but holds profile
            // 7, the counter becomes 7 and the next new profile gets 8.
            id_count_ = std::max(id_count_, info->uniqueID());
            Add(std::move(info));
        }
    }
    if (reader.Has("selected_avatar_uid")) {
        const int uid = reader.Int("selected_avatar_uid", 0);
        if (auto it = info_dict_.find(uid); it != info_dict_.end()) {
            selected_ = it->second;
        } else {
            reader.Warn("selected_avatar_uid", std::to_string(uid) + " names no profile");
        }
    }
    // Reached when the saved selection is absent or names no profile, and none was selected
    // before.
    if (selected_ == nullptr) {
        if (info_list_.empty()) {
            engine::Log::Warn(kLog, "no profile loaded; the default profile is made");
            DefaultSetting();
        } else {
            engine::Log::Warn(kLog, "no profile selected; the first one is");
            selected_ = info_list_.front().get();
        }
    }
    return true;
}

// Goes through CreateAvatarInfo, so the profile gets a fresh id and joins those already held.
// Without an avatar row the selection is left as it was.
void AvatarInfoManagerImpl::DefaultSetting() {
    const auto* first = Avatars() ? Avatars()->GetAvatarDataAtFirst() : nullptr;
    if (first == nullptr) {
        engine::Log::Error(kLog, "no avatar row; no profile made");
        return;
    }
    if (auto* info = CreateAvatarInfo(first->avatarID())) SelectAvatarInfo(info->uniqueID());
}

AvatarInfo* AvatarInfoManagerImpl::GetAvatarInfoByIndex(int index) const {
    return index >= 0 && index < GetCountOfAvatarInfo() ? info_list_[static_cast<size_t>(index)].get() : nullptr;
}

AvatarInfo* AvatarInfoManagerImpl::GetAvatarInfoByUniqueID(int uid) const {
    auto it = info_dict_.find(uid);
    return it == info_dict_.end() ? nullptr : it->second;
}

// Both refusals come before the increment, so a failed request uses up no id and the counter
// cannot overflow.
AvatarInfo* AvatarInfoManagerImpl::CreateAvatarInfo(int avatar_id) {
    if (Avatars() == nullptr || Avatars()->IsInvalidAvatarID(avatar_id)) return nullptr;
    if (id_count_ == std::numeric_limits<int>::max()) return nullptr;
    return Add(std::make_unique<AvatarInfoImpl>(++id_count_, avatar_id));
}

void AvatarInfoManagerImpl::DestroyAvatarInfo(int uid) {
    auto it = info_dict_.find(uid);
    if (it == info_dict_.end()) return;
    // Must be read before the erase, which invalidates the iterator. With profiles 1, 2 and 3 and
    // 2 selected, destroying 2 selects 1, while destroying 3 leaves 2 selected.
    const bool was_selected = it->second == selected_;
    info_dict_.erase(it);
    std::erase_if(info_list_, [uid](const auto& info) { return info->uniqueID() == uid; });
    if (was_selected) selected_ = info_list_.empty() ? nullptr : info_list_.front().get();
}

// An unknown id leaves the current selection unchanged.
void AvatarInfoManagerImpl::SelectAvatarInfo(int uid) {
    if (auto it = info_dict_.find(uid); it != info_dict_.end()) selected_ = it->second;
}

}  // namespace Client::Info::User
