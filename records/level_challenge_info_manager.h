/*
 * Describes the level-challenge ladder through three abstract interfaces, for a level, a chapter
 * and the manager, with one implementation of each. The manager holds the chapters and each
 * chapter holds its levels; callers get plain pointers into that tree. Those pointers die with
 * UnInit, which Init also runs first, so they must not be kept across either call.
 */
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/data/level_challenge_data_manager.h"
#include "core/info/user_info.h"

namespace Client::Info::User {

// One level of the ladder.
class LevelChallengeLevelInfo {
public:
    virtual ~LevelChallengeLevelInfo() = default;
    virtual int chapterID() const = 0;
    virtual int level() const = 0;
    virtual bool isClear() const = 0;
    // False when already won.
    virtual bool Clear() = 0;
};

// The ids are set at construction and only the won flag changes afterwards. Clear reports whether
// it changed anything, while SetClear overwrites the flag in either direction and is what loading
// uses.
class LevelChallengeLevelInfoImpl final : public LevelChallengeLevelInfo {
public:
    LevelChallengeLevelInfoImpl(int chapter_id, int level) : chapter_id_(chapter_id), level_(level) {}
    int chapterID() const override { return chapter_id_; }
    int level() const override { return level_; }
    bool isClear() const override { return cleared_; }
    bool Clear() override;
    void SetClear(bool cleared) { cleared_ = cleared; }

private:
    int chapter_id_;
    int level_;
    bool cleared_ = false;
};

// The levels of one table row.
class LevelChallengeChapterInfo {
public:
    virtual ~LevelChallengeChapterInfo() = default;
    virtual int chpaterID() const = 0;
    // True when no level is unwon; a chapter without levels counts as won.
    virtual bool isClear() const = 0;
    // Empty without a table row.
    virtual std::string name() const = 0;
    // Taken from the table row, not from the levels created for the chapter; 0 without a row.
    virtual int beginLevel() const = 0;
    virtual int endLevel() const = 0;
    // Null when there is no table, or no row for this chapter.
    virtual const Data::Definition::LevelChallengeData* levelChallengeData() const = 0;
    virtual int GetCountOfLevelChallengeLevelInfo() const = 0;
    // Null outside 0 to count - 1.
    virtual LevelChallengeLevelInfo* GetLevelChallengeLevelInfoByIndex(int index) const = 0;
    virtual LevelChallengeLevelInfo* GetLevelChallengeLevelInfoByLevel(int level) const = 0;
    // The first unwon level in list order; null once all are won or when there are none.
    virtual LevelChallengeLevelInfo* GetLevelChallengeLevelInfoAtLastPlay() const = 0;
    // The end of the unbroken run of wins from the start, so null while the first level is unwon,
    // whatever is won further on.
    virtual LevelChallengeLevelInfo* GetLevelChallengeLevelInfoAtLastClear() const = 0;
    // Counts wins behind a gap too: with 1, 2 and 4 won it is 3, though the last clear is level 2.
    virtual int GetCountOfClearedLevel() const = 0;
};

class LevelChallengeChapterInfoImpl final : public LevelChallengeChapterInfo {
public:
    explicit LevelChallengeChapterInfoImpl(int chapter_id) : chapter_id_(chapter_id) {}
    int chpaterID() const override { return chapter_id_; }
    bool isClear() const override;
    std::string name() const override;
    int beginLevel() const override;
    int endLevel() const override;
    const Data::Definition::LevelChallengeData* levelChallengeData() const override;
    int GetCountOfLevelChallengeLevelInfo() const override { return static_cast<int>(info_list_.size()); }
    LevelChallengeLevelInfoImpl* GetLevelChallengeLevelInfoByIndex(int index) const override;
    LevelChallengeLevelInfoImpl* GetLevelChallengeLevelInfoByLevel(int level) const override;
    LevelChallengeLevelInfo* GetLevelChallengeLevelInfoAtLastPlay() const override;
    LevelChallengeLevelInfo* GetLevelChallengeLevelInfoAtLastClear() const override;
    int GetCountOfClearedLevel() const override;

    // The chapter keeps ownership; the manager puts the returned pointer into its own list and
    // map.
    LevelChallengeLevelInfoImpl* CreateLevelChallengeLevelInfo(int level);
    void AllClear();

private:
    int chapter_id_;
    std::vector<std::unique_ptr<LevelChallengeLevelInfoImpl>> info_list_;
    // Unset means not looked up yet, null means looked up without a result. Mutable because the
    // const getter fills it.
    mutable std::optional<const Data::Definition::LevelChallengeData*> level_challenge_data_;
};

// Access to the whole ladder across chapters. The four selection getters are not const because
// asking for the selection can choose and store a level.
class LevelChallengeInfoManager {
public:
    virtual ~LevelChallengeInfoManager() = default;
    // The selection: the first unwon level, else the last; 0 and none with an empty ladder.
    virtual int selectedLevel() = 0;
    virtual int selectedChapterID() = 0;
    virtual LevelChallengeLevelInfo* selectedLevelInfo() = 0;
    virtual LevelChallengeChapterInfo* selectedChapterInfo() = 0;
    virtual int GetCountOfLevelChallengeChapterInfo() const = 0;
    virtual LevelChallengeChapterInfo* GetLevelChallengeChapterInfoByIndex(int index) const = 0;
    virtual LevelChallengeChapterInfo* GetLevelChallengeChapterInfoByChapterID(int chapter_id) const = 0;
    // Levels of all chapters together, repeated numbers included.
    virtual int GetCountOfLevelChallengeLevelInfo() const = 0;
    virtual LevelChallengeLevelInfo* GetLevelChallengeLevelInfoByIndex(int index) const = 0;
    virtual LevelChallengeLevelInfo* GetLevelChallengeLevelInfoByLevel(int level) const = 0;
    virtual LevelChallengeLevelInfo* GetLevelChallengeNextLevelInfoByLevel(int level) const = 0;
    virtual LevelChallengeLevelInfo* GetLevelChallengeLevelInfoAtLastPlay() const = 0;
    virtual LevelChallengeLevelInfo* GetLevelChallengeLevelInfoAtLastClear() const = 0;
    // A number outside the ladder leaves the selection unchanged.
    virtual void SelectLevel(int level) = 0;
    virtual void SelectNextLevel(int level) = 0;
    // True only when the level exists and was unwon until now.
    virtual bool ClearLevel(int level) = 0;
    virtual bool IsClearedLevel(int level) const = 0;
    // Also true when no level has the number level - 1.
    virtual bool IsClearedPrevLevel(int level) const = 0;
    virtual bool IsExistPrevChapter(int chapter_id) const = 0;
    virtual bool IsExistNextChapter(int chapter_id) const = 0;
    // 0 with no chapters.
    virtual int GetPrevChapterID(int chapter_id) const = 0;
    virtual int GetNextChapterID(int chapter_id) const = 0;
};

// The ladder of the level-challenge table, its won levels saved under "LevelChallenge". Nothing in
// the game plays it.
class LevelChallengeInfoManagerImpl final : public UserInfo<LevelChallengeInfoManager> {
public:
    UserInfoType userInfoType() const override { return UserInfoType::LevelChallenge; }
    void Init() override;
    void UnInit() override;
    std::optional<SavedJson> SaveToJsonData() const override;
    bool LoadFromJsonData(const LoadedJson* json) override;

    int selectedLevel() override;
    int selectedChapterID() override;
    LevelChallengeLevelInfo* selectedLevelInfo() override;
    LevelChallengeChapterInfo* selectedChapterInfo() override;
    int GetCountOfLevelChallengeChapterInfo() const override { return static_cast<int>(chapter_info_list_.size()); }
    LevelChallengeChapterInfo* GetLevelChallengeChapterInfoByIndex(int index) const override;
    LevelChallengeChapterInfo* GetLevelChallengeChapterInfoByChapterID(int chapter_id) const override;
    int GetCountOfLevelChallengeLevelInfo() const override { return static_cast<int>(level_info_list_.size()); }
    LevelChallengeLevelInfo* GetLevelChallengeLevelInfoByIndex(int index) const override;
    LevelChallengeLevelInfoImpl* GetLevelChallengeLevelInfoByLevel(int level) const override;
    LevelChallengeLevelInfo* GetLevelChallengeNextLevelInfoByLevel(int level) const override;
    LevelChallengeLevelInfo* GetLevelChallengeLevelInfoAtLastPlay() const override;
    LevelChallengeLevelInfo* GetLevelChallengeLevelInfoAtLastClear() const override;
    void SelectLevel(int level) override;
    void SelectNextLevel(int level) override;
    bool ClearLevel(int level) override;
    bool IsClearedLevel(int level) const override;
    bool IsClearedPrevLevel(int level) const override;
    bool IsExistPrevChapter(int chapter_id) const override;
    bool IsExistNextChapter(int chapter_id) const override;
    int GetPrevChapterID(int chapter_id) const override;
    int GetNextChapterID(int chapter_id) const override;

private:
    // Position in table order, or -1 for an unknown id; the previous and next chapter methods do
    // their arithmetic on that -1.
    int ChapterPosition(int chapter_id) const;

    // Owns the chapters and, through them, the levels; the members below only point into it.
    std::vector<std::unique_ptr<LevelChallengeChapterInfoImpl>> chapter_info_list_;
    std::vector<LevelChallengeLevelInfoImpl*> level_info_list_;
    // The first level with a number holds it, so with repeats this has fewer entries than the
    // list.
    std::map<int, LevelChallengeLevelInfoImpl*> level_info_dict_;
    // Null until the selection is first asked for or set; UnInit resets it before its target is
    // destroyed.
    LevelChallengeLevelInfo* selected_level_info_ = nullptr;
};

}  // namespace Client::Info::User
