/*
 * Keeps one score board per ranking kind, with the player's own entry among the others, sorted and
 * ranked. Entries come from the built-in table on first read, from server JSON, or from a saved
 * record. The own entry is shared by my_ranking_info_ and the filled list, so a score change shows
 * in both, but Refresh must follow to restore order and ranks. A board not marked as loaded is
 * filled from the table when read. The manager creates the boards in Init, which must precede
 * loading, because a load walks only existing boards.
 */
#include "records/ranking_info_manager.h"

#include <algorithm>

#include "core/base/extend_method.h"
#include "engine/base/log.h"
#include "records/record_reader.h"

namespace Client::Info::User {
namespace {

using Data::Definition::RankingType;

constexpr std::string_view kLog = "Ranking";

// Saving and loading both take the member name from here, so the two cannot drift apart.
std::string MemberName(RankingType type) { return "ranking_" + ExtendMethod::EnumText(type); }

}  // namespace

// The rank is left out because Refresh works it out again from the order.
nlohmann::ordered_json RankingInfoImpl::SaveToJsonData() const {
    return nlohmann::ordered_json{{"user_id", user_id_}, {"name", name_}, {"score", score_}};
}

// Each present value is passed to the reader as the fallback for its own field.
void RankingInfoImpl::LoadFromJsonData(const nlohmann::json& json, const std::string& path) {
    const RecordReader reader(json, path);
    user_id_ = reader.Text("user_id", user_id_);
    name_ = reader.Text("name", name_);
    score_ = reader.Int("score", score_);
}

void RankingInfoImpl::Set(std::string user_id, std::string name, int score) {
    user_id_ = std::move(user_id);
    name_ = std::move(name);
    score_ = score;
}

// The own entry exists from the start, so a score can be booked before the board is filled.
RankingInfoGroupImpl::RankingInfoGroupImpl(RankingType type)
    : ranking_type_(type), my_ranking_info_(std::make_shared<RankingInfoImpl>(type, true)) {}

// On the move boards a smaller number is better; this picks the sort order and the meaning of a
// better score.
bool RankingInfoGroupImpl::isAscending() const {
    return ranking_type_ == RankingType::BestMove_normal || ranking_type_ == RankingType::BestMove_Daily;
}

// Leaves the own entry alone. With the loaded flag down, the next read fills the board from the
// table.
void RankingInfoGroupImpl::Clear() {
    info_list_.clear();
    local_ranking_ = true;
    loaded_ranking_ = false;
}

// The own entry is replaced by a new object, so Clear has to follow: the list may still hold the
// old one.
void RankingInfoGroupImpl::ResetOwn() {
    my_ranking_info_ = std::make_shared<RankingInfoImpl>(ranking_type_, true);
    Clear();
}

bool RankingInfoGroupImpl::Add(std::shared_ptr<RankingInfoImpl> info, const std::string& path) {
    const auto same = [&](const auto& other) { return other->userID() == info->userID(); };
    if (std::any_of(info_list_.begin(), info_list_.end(), same)) {
        engine::Log::Warn(kLog, path + ": user id \"" + info->userID() + "\" repeated; the first entry kept");
        return false;
    }
    info_list_.push_back(std::move(info));
    return true;
}

void RankingInfoGroupImpl::FillLocal() {
    info_list_.clear();
    // The own entry goes in first, so a table row with the same id would be the one Add refuses.
    // The stable sort also leaves the player ahead of rows with an equal score after a fill.
    my_ranking_info_->SetUserID(std::string(kUnknownUserID));
    info_list_.push_back(my_ranking_info_);
    const auto* table = Data::DefinitionData<Data::Definition::RankingDataManager>::instance();
    const auto* rows = table ? table->GetRankingDataGroupByRankingType(ranking_type_) : nullptr;
    for (int i = 0; rows && i < rows->GetCountOfRankingData(); ++i) {
        const auto* row = rows->GetRankingDataByIndex(i);
        auto info = std::make_shared<RankingInfoImpl>(ranking_type_, false);
        // The row index serves as user id, "0" for the first row, which keeps the rows distinct
        // for Add.
        info->Set(std::to_string(i), row->playerName(), row->score());
        Add(std::move(info), "ranking table " + ExtendMethod::EnumText(ranking_type_));
    }
    local_ranking_ = true;
    loaded_ranking_ = true;
    Refresh();
}

void RankingInfoGroupImpl::EnsureFilled() {
    if (!loaded_ranking_) FillLocal();
}

void RankingInfoGroupImpl::Refresh() {
    if (isAscending()) {
        // Invalid entries go last whatever their number: 90, invalid, 70 becomes 70, 90, invalid.
        // Two invalid entries compare as equal both ways, which the strict weak ordering required
        // by the sort depends on.
        std::stable_sort(info_list_.begin(), info_list_.end(), [](const auto& a, const auto& b) {
            if (a->isInvalid() != b->isInvalid()) return b->isInvalid();
            return !a->isInvalid() && a->storedScore() < b->storedScore();
        });
    } else {
        std::stable_sort(info_list_.begin(), info_list_.end(),
                         [](const auto& a, const auto& b) { return a->score() > b->score(); });
    }
    for (size_t i = 0; i < info_list_.size(); ++i) {
        // The rank is the position counted from 1, so ties get different ranks; an entry without a
        // positive stored score gets 0. Sorted stored scores 300, 200, 200, 0 give ranks 1, 2, 3,
        // 0.
        info_list_[i]->SetRank(info_list_[i]->storedScore() > 0 ? static_cast<int>(i) + 1 : 0);
    }
}

// Reading may fill the board first, which is why the getters are not const.
int RankingInfoGroupImpl::GetCountOfRankingInfo() {
    EnsureFilled();
    return static_cast<int>(info_list_.size());
}

// The pointer is borrowed: a later fill, server load or reset can release the entry.
const RankingInfo* RankingInfoGroupImpl::GetRankingInfoByIndex(int index) {
    EnsureFilled();
    return index >= 0 && index < static_cast<int>(info_list_.size()) ? info_list_[static_cast<size_t>(index)].get()
                                                                     : nullptr;
}

const RankingInfo* RankingInfoGroupImpl::GetRankingInfoByUserID(std::string_view user_id) {
    EnsureFilled();
    auto it = std::find_if(info_list_.begin(), info_list_.end(), [&](const auto& i) { return i->userID() == user_id; });
    return it == info_list_.end() ? nullptr : it->get();
}

// An own score of 0 or less counts as none and is replaced by any score. On a move board with 120
// stored, 110 replaces it and 130 is ignored. On an unfilled board Refresh has nothing to sort,
// and the score joins the list with the own entry later.
void RankingInfoGroupImpl::UpdateMyScore(int score) {
    const int own = my_ranking_info_->score();
    const bool better = isAscending() ? score < own : score > own;
    if (own <= 0 || better) my_ranking_info_->SetScore(score);
    Refresh();
}

void RankingInfoGroupImpl::ResetMyScore() {
    // Only a board filled from the table, or not yet filled, loses the score; one holding server
    // entries keeps it.
    if (local_ranking_) my_ranking_info_->SetScore(0);
    Refresh();
}

void RankingInfoGroupImpl::LoadFromServerData(std::string_view text) {
    if (text.empty()) return;
    // The last argument turns exceptions off, so malformed text yields a discarded value, which is
    // caught before the list is cleared.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    const std::string path = "server ranking " + ExtendMethod::EnumText(ranking_type_);
    if (json.is_discarded() || !json.is_object()) {
        engine::Log::Error(kLog, path + ": not a JSON object; the board is kept");
        return;
    }
    info_list_.clear();
    // Holds on to the former own entry, whose score is still needed after my_ranking_info_ moves
    // to a server entry.
    auto own = my_ranking_info_;
    own->SetUserID(std::string(kUnknownUserID));
    bool found_own = false;
    for (const auto& [user_id, value] : json.items()) {
        if (!value.is_object()) {
            engine::Log::Warn(kLog, path + "." + user_id + ": not an object; dropped");
            continue;
        }
        // A structured binding cannot be captured by every compiler the fuzz build uses.
        const std::string& id = user_id;
        auto it = std::find_if(info_list_.begin(), info_list_.end(), [&](const auto& i) { return i->userID() == id; });
        std::shared_ptr<RankingInfoImpl> entry;
        if (it != info_list_.end()) {
            entry = *it;
        } else {
            entry = std::make_shared<RankingInfoImpl>(ranking_type_, false);
            entry->SetUserID(user_id);
            info_list_.push_back(entry);
        }
        if (auto name = value.find("nick_name"); name != value.end() && name->is_string()) entry->SetName(*name);
        if (auto score = value.find("score"); score != value.end() && score->is_number_integer()) {
            entry->SetScore(RecordReader(value, path + "." + user_id).Int("score", entry->storedScore()));
        }
        // The presence of the member marks the player's entry; its value is not read.
        if (value.contains("myrank")) {
            entry->SetScore(std::max(entry->score(), own->score()));
            entry->SetMine(true);
            // With several marked entries the last one visited becomes the own entry, and the one
            // before it loses its mark.
            if (found_own && my_ranking_info_ != entry) my_ranking_info_->SetMine(false);
            my_ranking_info_ = entry;
            found_own = true;
        }
    }
    // With no marked entry the former own entry joins the list, so the player stays on the board.
    if (!found_own) info_list_.push_back(my_ranking_info_);
    local_ranking_ = false;
    loaded_ranking_ = true;
    Refresh();
}

nlohmann::ordered_json RankingInfoGroupImpl::SaveToJsonData() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["my_ranking_info"] = my_ranking_info_->SaveToJsonData();
    // Table entries are not saved, since they can be filled in again. A server list includes the
    // own entry, so a size above 1 means there are others to write.
    if (!local_ranking_ && info_list_.size() > 1) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const auto& info : info_list_) {
            // Compared by pointer; the own entry has its own member, and loading appends it to the
            // list again.
            if (info != my_ranking_info_) list.push_back(info->SaveToJsonData());
        }
        json["info_list"] = std::move(list);
    }
    return json;
}

void RankingInfoGroupImpl::LoadFromJsonData(const nlohmann::json& json, const std::string& path) {
    const RecordReader reader(json, path);
    // The own entry is read before the list, because the loop below compares each user id with it.
    if (const auto* own = reader.Object("my_ranking_info")) {
        my_ranking_info_->SetMine(true);
        my_ranking_info_->LoadFromJsonData(*own, path + ".my_ranking_info");
    }
    // Without a saved list the flags stay as they are, so a new board is still filled from the
    // table on first read.
    if (const auto* list = reader.Array("info_list")) {
        info_list_.clear();
        for (size_t i = 0; i < list->size(); ++i) {
            const auto element_path = path + ".info_list[" + std::to_string(i) + "]";
            if (!(*list)[i].is_object()) {
                engine::Log::Warn(kLog, element_path + ": not an object; dropped");
                continue;
            }
            auto info = std::make_shared<RankingInfoImpl>(ranking_type_, false);
            info->LoadFromJsonData((*list)[i], element_path);
            // The own entry is appended after the loop, so a second entry with its id would put
            // the player on the board twice.
            if (info->userID() == my_ranking_info_->userID()) {
                engine::Log::Warn(kLog, element_path + ": the player's own user id; dropped");
                continue;
            }
            Add(std::move(info), element_path);
        }
        info_list_.push_back(my_ranking_info_);
        local_ranking_ = false;
        loaded_ranking_ = true;
    }
    Refresh();
}

// Relies on the ranking kinds having consecutive values from Tier up to, but not including, Max.
// Boards from an earlier call are destroyed, along with pointers to them.
void RankingInfoManagerImpl::Init() {
    group_list_.clear();
    for (int t = static_cast<int>(RankingType::Tier); t < static_cast<int>(RankingType::Max); ++t) {
        group_list_.push_back(std::make_unique<RankingInfoGroupImpl>(static_cast<RankingType>(t)));
    }
}

std::optional<UserInfo<>::SavedJson> RankingInfoManagerImpl::SaveToJsonData() const {
    SavedJson json = SavedJson::object();
    json["first_open"] = first_open_;
    for (const auto& group : group_list_) json[MemberName(group->rankingType())] = group->SaveToJsonData();
    return json;
}

bool RankingInfoManagerImpl::LoadFromJsonData(const LoadedJson* json) {
    if (json == nullptr) return false;
    const RecordReader member(*json, "Ranking");
    first_open_ = member.Bool("first_open", first_open_);
    for (const auto& group : group_list_) {
        const auto name = MemberName(group->rankingType());
        if (const auto* object = member.Object(name)) {
            group->LoadFromJsonData(*object, "Ranking." + name);
        } else {
            // A board missing from the record is reset, so nothing from a previously loaded record
            // stays on it.
            group->ResetOwn();
        }
    }
    return true;
}

// The board objects stay and only their contents are reset, so group pointers remain valid;
// first_open_ is untouched.
void RankingInfoManagerImpl::DefaultSetting() {
    for (const auto& group : group_list_) group->ResetOwn();
}

RankingInfoGroupImpl* RankingInfoManagerImpl::GetRankingInfoGroupByIndex(int index) const {
    return index >= 0 && index < GetCountOfRankingInfoGroup() ? group_list_[static_cast<size_t>(index)].get() : nullptr;
}

// Gives null for a kind without a board, including any kind before Init; the methods below then do
// nothing.
RankingInfoGroupImpl* RankingInfoManagerImpl::GetRankingInfoGroupByRankingType(RankingType type) const {
    for (const auto& group : group_list_) {
        if (group->rankingType() == type) return group.get();
    }
    return nullptr;
}

void RankingInfoManagerImpl::UpdateMyScore(RankingType type, int score) {
    if (auto* group = GetRankingInfoGroupByRankingType(type)) group->UpdateMyScore(score);
}

void RankingInfoManagerImpl::LoadRankingInfoFromServerData(RankingType type, std::string_view server_data) {
    if (auto* group = GetRankingInfoGroupByRankingType(type)) group->LoadFromServerData(server_data);
}

void RankingInfoManagerImpl::ResetMyScore(RankingType type) {
    if (auto* group = GetRankingInfoGroupByRankingType(type)) group->ResetMyScore();
}

void RankingInfoManagerImpl::ResetMyScoreAll() {
    for (const auto& group : group_list_) group->ResetMyScore();
}

}  // namespace Client::Info::User
