/*
 * Keeps a list of other games to advertise, filled from remote config or from the saved record,
 * together with their pictures. An entry starts as text and addresses; DownloadImage fetches its
 * picture files into the cache, and a later LoadImage turns them into textures, after which the
 * entry can count as visible. The list owns the entries and the id map points into it, so Add and
 * Clear change both together. Downloads finish through a callback that may outlive its entry.
 */
#include "records/other_game_info_manager.h"

#include "core/base/remote_file_service.h"
#include "engine/base/log.h"
#include "records/picture_cache.h"
#include "records/strict_json.h"

namespace Client::Info::User {
namespace {

constexpr std::string_view kCategory = "other_games";

// When the reader returns nothing, the field keeps its value, so an absent key does not blank it.
void Take(const nlohmann::json& item, std::string_view key, std::string& field) {
    if (auto v = StrictJson::String(&item, key)) field = std::move(*v);
}
void Take(const nlohmann::json& item, std::string_view key, bool& field) {
    if (auto v = StrictJson::Bool(&item, key)) field = *v;
}

}  // namespace

// ---- One entry.

bool OtherGameInfoImpl::isVisable() const {
    // The inter picture and the iOS address are not needed for an entry to show.
    return !aos_market_url_.empty() && main_.texture != nullptr && icon_.texture != nullptr;
}

TextureRef OtherGameInfoImpl::LoadTexture(const std::string& url) { return PictureCache::Load(url); }

void OtherGameInfoImpl::LoadImage() {
    for (Picture* picture : {&main_, &icon_, &inter_}) {
        // Textures already present are kept; a load that gave null is tried again on the next
        // call.
        if (picture->downloaded && picture->texture == nullptr) picture->texture = LoadTexture(picture->url);
    }
}

void OtherGameInfoImpl::Download(Picture& picture) {
    if (picture.url.empty()) return;
    Base::RemoteFileService* files = Base::RemoteFileService::Current();
    if (files == nullptr) {
        engine::Log::Warn(kCategory, "no file download service; pictures stay missing");
        return;
    }
    if (!PictureCache::EnsureFolder()) return;
    const std::string local = "file://" + PictureCache::FilePath(picture.url).string();
    // The callback may run after Clear has destroyed this entry, and picture is a reference into
    // it. The weak_ptr has to be tested before that reference is touched.
    std::weak_ptr<int> alive = alive_;
    files->FileDownload(picture.url, local, [alive, &picture](bool success) {
        if (alive.expired()) return;  // the entry was replaced meanwhile
        // Sets only the mark; the texture comes with the next LoadImage.
        picture.downloaded = success;
    });
}

void OtherGameInfoImpl::DownloadMissing() {
    for (Picture* picture : {&main_, &icon_, &inter_}) {
        if (!picture->downloaded) Download(*picture);
    }
}

void OtherGameInfoImpl::CheckCache() {
    for (Picture* picture : {&main_, &icon_, &inter_}) {
        // Without the mark, DownloadMissing fetches the file again. Losing the texture also hides
        // the entry until then, if the picture is the main or the icon one.
        if (picture->downloaded && !PictureCache::IsUsable(picture->url)) {
            engine::Log::Warn(kCategory, "cached picture of entry " + std::to_string(other_game_id_) +
                                             " is missing or unusable; it is fetched again");
            picture->downloaded = false;
            picture->texture = nullptr;
        }
    }
}

void OtherGameInfoImpl::ReadRemote(const nlohmann::json& item) {
    // The remote keys differ from those of the saved record, and their spelling has to match the
    // config exactly.
    Take(item, "MainImageUrl", main_.url);
    Take(item, "IconImageUrl", icon_.url);
    Take(item, "InterImageUrl", inter_.url);
    Take(item, "GameTitle", game_title_);
    Take(item, "AndroidMarkgetUrl", aos_market_url_);
    Take(item, "AppleMarkgetUrl", ios_markget_url_);
}

nlohmann::ordered_json OtherGameInfoImpl::SaveToJsonData() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["other_game_id"] = other_game_id_;
    json["main_image_url"] = main_.url;
    json["icon_image_url"] = icon_.url;
    json["inter_image_url"] = inter_.url;
    json["game_title"] = game_title_;
    json["aos_market_url"] = aos_market_url_;
    json["ios_markget_url"] = ios_markget_url_;
    // The marks are saved but the textures are not; after a restart LoadImage rebuilds them from
    // the cached files.
    json["success_download_main_image"] = main_.downloaded;
    json["success_download_icon_image"] = icon_.downloaded;
    json["success_download_inter_image"] = inter_.downloaded;
    return json;
}

void OtherGameInfoImpl::LoadFromJsonData(const nlohmann::json& item) {
    if (auto id = StrictJson::Int(&item, "other_game_id")) other_game_id_ = *id;
    Take(item, "main_image_url", main_.url);
    Take(item, "icon_image_url", icon_.url);
    Take(item, "inter_image_url", inter_.url);
    Take(item, "game_title", game_title_);
    Take(item, "aos_market_url", aos_market_url_);
    Take(item, "ios_markget_url", ios_markget_url_);
    Take(item, "success_download_main_image", main_.downloaded);
    Take(item, "success_download_icon_image", icon_.downloaded);
    Take(item, "success_download_inter_image", inter_.downloaded);
}

// ---- The list.

OtherGameInfoManagerImpl::~OtherGameInfoManagerImpl() {
    // Another manager may be registered by now, and its registration must survive the end of this
    // one.
    if (instance_ == this) instance_ = nullptr;
}

void OtherGameInfoManagerImpl::UnInit() {
    Clear();
    if (instance_ == this) instance_ = nullptr;
}

void OtherGameInfoManagerImpl::Clear() {
    // The map goes first because its pointers lead into the list that owns the entries.
    info_dict_.clear();
    info_list_.clear();
}

bool OtherGameInfoManagerImpl::Add(std::unique_ptr<OtherGameInfoImpl> info) {
    // The raw pointer is taken before the move below empties info. A repeated id fails here,
    // before the list grows, so map and list stay in step; the rejected entry is destroyed on
    // return.
    if (!info_dict_.emplace(info->otherGameID(), info.get()).second) {
        engine::Log::Warn(kCategory, "entry id " + std::to_string(info->otherGameID()) + " twice; the first stays");
        return false;
    }
    info_list_.push_back(std::move(info));
    return true;
}

// Being switched on is not enough: until one entry has its pictures loaded, the answer is false.
bool OtherGameInfoManagerImpl::isShowable() const { return showable_ && GetCountOfVisiable() > 0; }

int OtherGameInfoManagerImpl::GetCountOfVisiable() const {
    int count = 0;
    for (const auto& info : info_list_) count += info->isVisable() ? 1 : 0;
    return count;
}

OtherGameInfo* OtherGameInfoManagerImpl::GetOtherGameInfoByIndex(int index) const {
    return index >= 0 && index < GetCountOfOtherGameInfo() ? info_list_[static_cast<size_t>(index)].get() : nullptr;
}

OtherGameInfo* OtherGameInfoManagerImpl::GetOtherGameInfoByOtherGameID(int id) const {
    auto it = info_dict_.find(id);
    return it == info_dict_.end() ? nullptr : it->second;
}

int OtherGameInfoManagerImpl::GetindexByOtherGameID(int id) const {
    for (size_t i = 0; i < info_list_.size(); ++i) {
        if (info_list_[i]->otherGameID() == id) return static_cast<int>(i);
    }
    return -1;
}

void OtherGameInfoManagerImpl::LoadImage() {
    for (const auto& info : info_list_) {
        // Checked first, so that LoadImage does not try a file that has gone from the cache.
        info->CheckCache();
        info->LoadImage();
    }
}

void OtherGameInfoManagerImpl::DownloadImage() {
    for (const auto& info : info_list_) {
        info->CheckCache();
        info->DownloadMissing();
    }
}

bool OtherGameInfoManagerImpl::CreateOtherGameInfoFromRemoteConfigData(const LoadedJson* list) {
    if (list == nullptr || !list->is_object()) return false;
    // The old entries go before the switch is read, so a switch that is off leaves an empty list
    // and still returns true. If the switch is absent, the previous showable_ decides.
    Clear();
    if (auto on = StrictJson::Switch(list, "Showable")) showable_ = *on;
    if (!showable_) return true;
    if (const LoadedJson* items = StrictJson::Array(list, "List")) {
        for (const auto& item : *items) {
            if (!item.is_object()) {
                engine::Log::Warn(kCategory, "an \"AppList\" element that is not an object is dropped");
                continue;
            }
            auto info = std::make_unique<OtherGameInfoImpl>(GenerateID());
            info->ReadRemote(item);
            Add(std::move(info));
        }
    }
    return true;
}

OtherGameInfoManagerImpl::SavedJson OtherGameInfoManagerImpl::SaveToJsonData() const {
    SavedJson json = SavedJson::object();
    json["id_count"] = id_count_;
    json["showable"] = showable_;
    // An empty list is left out of the record, and loading such a record leaves the current
    // entries in place.
    if (!info_list_.empty()) {
        SavedJson list = SavedJson::array();
        for (const auto& info : info_list_) list.push_back(info->SaveToJsonData());
        json["other_game_list"] = std::move(list);
    }
    return json;
}

bool OtherGameInfoManagerImpl::LoadFromJsonData(const LoadedJson* json) {
    if (json == nullptr || !json->is_object()) return false;
    if (auto v = StrictJson::Int(json, "id_count")) id_count_ = *v;
    if (auto v = StrictJson::Bool(json, "showable")) showable_ = *v;
    const LoadedJson* items = StrictJson::Array(json, "other_game_list");
    if (items == nullptr) return true;
    // Cleared only once a saved list is known to exist. Elements that are not objects are skipped,
    // and of two entries with the same id Add keeps the first.
    Clear();
    for (const auto& item : *items) {
        if (!item.is_object()) continue;
        auto info = std::make_unique<OtherGameInfoImpl>();
        info->LoadFromJsonData(item);
        Add(std::move(info));
    }
    return true;
}

}  // namespace Client::Info::User
