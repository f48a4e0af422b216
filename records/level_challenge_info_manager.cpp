/*
 * Builds the ladder of levels from the level-challenge table, records which levels are won and
 * works out where the player stands. Init makes one chapter per table row and also lists the
 * levels of all chapters in table order; the chapters own the levels, while that list, the number
 * map and the selection only point at them. Init has to run before LoadFromJsonData, which puts
 * saved wins on existing levels and creates none. Progress is read from the won flags on each
 * call, but a selection, once found, is kept until SelectLevel or UnInit changes it.
 */
#include "records/level_challenge_info_manager.h"

#include <algorithm>

#include "engine/base/log.h"
#include "records/record_reader.h"

namespace Client::Info::User {
namespace {

using Data::Definition::LevelChallengeDataManager;

const LevelChallengeDataManager* Table() { return Data::DefinitionData<LevelChallengeDataManager>::instance(); }

// Serves both the owning list of a chapter and the raw-pointer list of the manager, since &**it
// turns either kind of element into a plain pointer. Null means nothing is unwon, which includes
// an empty list.
template <class List>
auto* FirstUnwon(const List& levels) {
    auto it = std::find_if(levels.begin(), levels.end(), [](const auto& l) { return !l->isClear(); });
    return it == levels.end() ? nullptr : &**it;
}

template <class List>
auto* LastOfLeadingWins(const List& levels) {
    // The type is taken from front() without evaluating it, so an empty list is fine here and
    // gives null.
    decltype(&*levels.front()) last = nullptr;
    for (const auto& level : levels) {
        // Stops at the first gap: with 1, 2 and 4 won and 3 unwon, the answer is 2, not 4.
        if (!level->isClear()) break;
        last = &*level;
    }
    return last;
}

}  // namespace

bool LevelChallengeLevelInfoImpl::Clear() {
    if (cleared_) return false;
    cleared_ = true;
    return true;
}

const Data::Definition::LevelChallengeData* LevelChallengeChapterInfoImpl::levelChallengeData() const {
    // Looks the row up on first use, and again if the kept row now carries another chapter id. A
    // failed lookup is kept too, as a set optional holding null, and is not retried.
    if (!level_challenge_data_ || (*level_challenge_data_ && (*level_challenge_data_)->chapterID() != chapter_id_)) {
        level_challenge_data_ = Table() ? Table()->GetLevelChallengeDataByChapterID(chapter_id_) : nullptr;
    }
    return *level_challenge_data_;
}

std::string LevelChallengeChapterInfoImpl::name() const {
    const auto* row = levelChallengeData();
    return row ? row->name() : std::string();
}
int LevelChallengeChapterInfoImpl::beginLevel() const {
    const auto* row = levelChallengeData();
    return row ? row->beginLevel() : 0;
}
int LevelChallengeChapterInfoImpl::endLevel() const {
    const auto* row = levelChallengeData();
    return row ? row->endLevel() : 0;
}

bool LevelChallengeChapterInfoImpl::isClear() const { return FirstUnwon(info_list_) == nullptr; }

LevelChallengeLevelInfoImpl* LevelChallengeChapterInfoImpl::GetLevelChallengeLevelInfoByIndex(int index) const {
    return index >= 0 && index < GetCountOfLevelChallengeLevelInfo() ? info_list_[static_cast<size_t>(index)].get()
                                                                     : nullptr;
}

LevelChallengeLevelInfoImpl* LevelChallengeChapterInfoImpl::GetLevelChallengeLevelInfoByLevel(int level) const {
    auto it = std::find_if(info_list_.begin(), info_list_.end(), [level](const auto& l) { return l->level() == level; });
    return it == info_list_.end() ? nullptr : it->get();
}

LevelChallengeLevelInfo* LevelChallengeChapterInfoImpl::GetLevelChallengeLevelInfoAtLastPlay() const {
    return FirstUnwon(info_list_);
}

LevelChallengeLevelInfo* LevelChallengeChapterInfoImpl::GetLevelChallengeLevelInfoAtLastClear() const {
    return LastOfLeadingWins(info_list_);
}

int LevelChallengeChapterInfoImpl::GetCountOfClearedLevel() const {
    return static_cast<int>(std::count_if(info_list_.begin(), info_list_.end(), [](const auto& l) { return l->isClear(); }));
}

LevelChallengeLevelInfoImpl* LevelChallengeChapterInfoImpl::CreateLevelChallengeLevelInfo(int level) {
    // Growing the vector moves the unique_ptrs but not the levels on the heap, so pointers handed
    // out earlier stay valid.
    info_list_.push_back(std::make_unique<LevelChallengeLevelInfoImpl>(chapter_id_, level));
    return info_list_.back().get();
}

void LevelChallengeChapterInfoImpl::AllClear() {
    for (const auto& level : info_list_) level->SetClear(true);
}

void LevelChallengeInfoManagerImpl::Init() {
    // Starting empty makes a second Init rebuild the ladder instead of appending a copy; the won
    // flags go with the old levels.
    UnInit();
    const auto* table = Table();
    for (int i = 0; table && i < table->GetCountOfLevelChallengeData(); ++i) {
        const auto* row = table->GetLevelChallengeDataByIndex(i);
        auto chapter = std::make_unique<LevelChallengeChapterInfoImpl>(row->chapterID());
        for (int index = 0; index < row->GetCountOfLevel(); ++index) {
            auto* level = chapter->CreateLevelChallengeLevelInfo(row->GetLevelByIndex(index));
            level_info_list_.push_back(level);
            // emplace keeps the first entry of a number. A repeated level still stands in its
            // chapter and in the flat list and counts there, but the map does not lead to it.
            if (!level_info_dict_.emplace(level->level(), level).second) {
                engine::Log::Warn("LevelChallenge", "level " + std::to_string(level->level()) +
                                                        " repeated in the table; the first keeps the number");
            }
        }
        chapter_info_list_.push_back(std::move(chapter));
    }
}

void LevelChallengeInfoManagerImpl::UnInit() {
    selected_level_info_ = nullptr;
    level_info_dict_.clear();
    level_info_list_.clear();
    chapter_info_list_.clear();
}

std::optional<UserInfo<>::SavedJson> LevelChallengeInfoManagerImpl::SaveToJsonData() const {
    SavedJson json = SavedJson::object();
    for (const auto* level : level_info_list_) {
        // Only wins are written: with levels 1 and 2 of 5 won, the object holds level_1 and
        // level_2. With no wins there is no record at all.
        if (level->isClear()) json["level_" + std::to_string(level->level())] = SavedJson{{"cleared", true}};
    }
    if (json.empty()) return std::nullopt;
    return json;
}

bool LevelChallengeInfoManagerImpl::LoadFromJsonData(const LoadedJson* json) {
    if (json == nullptr) return false;
    const RecordReader member(*json, "LevelChallenge");
    const LevelChallengeLevelInfoImpl* highest = nullptr;
    for (auto* level : level_info_list_) {
        const auto name = "level_" + std::to_string(level->level());
        if (const auto* object = member.Object(name)) {
            // The present flag is passed as the fallback, and a level without an entry is not
            // touched.
            level->SetClear(RecordReader(*object, "LevelChallenge." + name).Bool("cleared", level->isClear()));
            if (level->isClear()) highest = level;
        }
    }
    // Fills the gaps below the furthest saved win: with entries for 1 and 4, levels 2 and 3 become
    // won too. The furthest one is the last in list order, while the comparison goes by level
    // number.
    if (highest) {
        for (auto* level : level_info_list_) {
            if (level->level() < highest->level()) level->SetClear(true);
        }
    }
    return true;
}

LevelChallengeLevelInfo* LevelChallengeInfoManagerImpl::selectedLevelInfo() {
    // The choice sticks: winning the selected level does not move it on. When everything is won,
    // the run of wins ends at the last level, so that one is chosen. An empty ladder leaves null,
    // and the next call tries again.
    if (selected_level_info_ == nullptr) {
        selected_level_info_ = GetLevelChallengeLevelInfoAtLastPlay();
        if (selected_level_info_ == nullptr) selected_level_info_ = GetLevelChallengeLevelInfoAtLastClear();
    }
    return selected_level_info_;
}

LevelChallengeChapterInfo* LevelChallengeInfoManagerImpl::selectedChapterInfo() {
    const auto* level = selectedLevelInfo();
    return level ? GetLevelChallengeChapterInfoByChapterID(level->chapterID()) : nullptr;
}

int LevelChallengeInfoManagerImpl::selectedChapterID() {
    const auto* chapter = selectedChapterInfo();
    return chapter ? chapter->chpaterID() : 0;
}

int LevelChallengeInfoManagerImpl::selectedLevel() {
    const auto* level = selectedLevelInfo();
    return level ? level->level() : 0;
}

LevelChallengeChapterInfo* LevelChallengeInfoManagerImpl::GetLevelChallengeChapterInfoByIndex(int index) const {
    return index >= 0 && index < GetCountOfLevelChallengeChapterInfo() ? chapter_info_list_[static_cast<size_t>(index)].get()
                                                                       : nullptr;
}

LevelChallengeChapterInfo* LevelChallengeInfoManagerImpl::GetLevelChallengeChapterInfoByChapterID(int chapter_id) const {
    const int position = ChapterPosition(chapter_id);
    return position < 0 ? nullptr : chapter_info_list_[static_cast<size_t>(position)].get();
}

LevelChallengeLevelInfo* LevelChallengeInfoManagerImpl::GetLevelChallengeLevelInfoByIndex(int index) const {
    return index >= 0 && index < GetCountOfLevelChallengeLevelInfo() ? level_info_list_[static_cast<size_t>(index)]
                                                                     : nullptr;
}

LevelChallengeLevelInfoImpl* LevelChallengeInfoManagerImpl::GetLevelChallengeLevelInfoByLevel(int level) const {
    auto it = level_info_dict_.find(level);
    return it == level_info_dict_.end() ? nullptr : it->second;
}

LevelChallengeLevelInfo* LevelChallengeInfoManagerImpl::GetLevelChallengeNextLevelInfoByLevel(int level) const {
    // Next means next in table order, not number + 1: with levels 10, 20 and 30, asking for 10
    // gives 20. After the last level the result is null.
    auto it = std::find_if(level_info_list_.begin(), level_info_list_.end(), [level](const auto* l) { return l->level() == level; });
    // A number no level has counts as position -1, so the next is the first level.
    const auto next = it == level_info_list_.end() ? 0 : static_cast<size_t>(it - level_info_list_.begin()) + 1;
    return next < level_info_list_.size() ? level_info_list_[next] : nullptr;
}

LevelChallengeLevelInfo* LevelChallengeInfoManagerImpl::GetLevelChallengeLevelInfoAtLastPlay() const {
    return FirstUnwon(level_info_list_);
}

LevelChallengeLevelInfo* LevelChallengeInfoManagerImpl::GetLevelChallengeLevelInfoAtLastClear() const {
    return LastOfLeadingWins(level_info_list_);
}

void LevelChallengeInfoManagerImpl::SelectLevel(int level) {
    if (auto* info = GetLevelChallengeLevelInfoByLevel(level)) selected_level_info_ = info;
}

// Goes by number, unlike GetLevelChallengeNextLevelInfoByLevel; if no level is numbered level + 1,
// the selection stays where it is.
void LevelChallengeInfoManagerImpl::SelectNextLevel(int level) { SelectLevel(level + 1); }

bool LevelChallengeInfoManagerImpl::ClearLevel(int level) {
    auto* info = GetLevelChallengeLevelInfoByLevel(level);
    return info && info->Clear();
}

bool LevelChallengeInfoManagerImpl::IsClearedLevel(int level) const {
    const auto* info = GetLevelChallengeLevelInfoByLevel(level);
    return info && info->isClear();
}

bool LevelChallengeInfoManagerImpl::IsClearedPrevLevel(int level) const {
    const auto* prev = GetLevelChallengeLevelInfoByLevel(level - 1);
    // A missing predecessor counts as won, so the start of the ladder is not held back by a level
    // that does not exist.
    return prev == nullptr || prev->isClear();
}

int LevelChallengeInfoManagerImpl::ChapterPosition(int chapter_id) const {
    for (size_t i = 0; i < chapter_info_list_.size(); ++i) {
        if (chapter_info_list_[i]->chpaterID() == chapter_id) return static_cast<int>(i);
    }
    return -1;
}

bool LevelChallengeInfoManagerImpl::IsExistPrevChapter(int chapter_id) const { return ChapterPosition(chapter_id) > 0; }

bool LevelChallengeInfoManagerImpl::IsExistNextChapter(int chapter_id) const {
    // An unknown id sits at -1, before the first chapter, so the answer is true for it once a
    // chapter exists; with none, -1 < -1 is false.
    return ChapterPosition(chapter_id) < GetCountOfLevelChallengeChapterInfo() - 1;
}

int LevelChallengeInfoManagerImpl::GetPrevChapterID(int chapter_id) const {
    if (chapter_info_list_.empty()) return 0;
    // Clamped at the start: position 2 gives 1, while position 0 and an unknown id both give 0.
    const int position = std::max(0, ChapterPosition(chapter_id) - 1);
    return chapter_info_list_[static_cast<size_t>(position)]->chpaterID();
}

int LevelChallengeInfoManagerImpl::GetNextChapterID(int chapter_id) const {
    if (chapter_info_list_.empty()) return 0;
    // With three chapters, position 1 gives 2 and position 2 stays at 2; an unknown id gives -1 +
    // 1 = 0, the first chapter.
    const int position = std::min(GetCountOfLevelChallengeChapterInfo() - 1, ChapterPosition(chapter_id) + 1);
    return chapter_info_list_[static_cast<size_t>(position)]->chpaterID();
}

}  // namespace Client::Info::User
