/*
 * Holds a two-level table of spider settings, by suit type and then by level. The manager owns a
 * group for each suit type seen, and a group owns its rows and remembers the one with the highest
 * level. Rows come in through ParseItem and are read as const pointers through the base classes.
 * Those pointers are good until UnInit, which drops the groups. The numbers in a row are stored
 * and returned as they are.
 */
#pragma once

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "core/data/definition_data.h"
#include "core/data/definition_row_list.h"

namespace Client::Data::Definition {

// One adaptive level of one suit count.
class SpiderLevelData {
public:
    SpiderSuitType spiderSuitType() const { return spider_suit_type_; }
    int level() const { return level_; }
    int winningStreak() const { return winning_streak_; }
    int loseStreak() const { return lose_streak_; }
    int downLevel() const { return down_level_; }
    int startPlayCount() const { return start_play_count_; }
    int bestScoreLevel() const { return best_score_level_; }
    int difficultLevel() const { return difficult_level_; }

protected:
    SpiderSuitType spider_suit_type_ = SpiderSuitType::Suit_1;
    int level_ = 0;
    int winning_streak_ = 0;
    int lose_streak_ = 0;
    int down_level_ = 0;
    int start_play_count_ = 0;
    int best_score_level_ = 0;
    int difficult_level_ = 0;
};

class SpiderLevelDataImpl final : public SpiderLevelData {
public:
    // The constructor reads these same eight columns. Only suit_type differs in name from its
    // field, spider_suit_type_.
    static constexpr std::array<std::string_view, 8> kAttributes{
        "suit_type", "level", "winning_streak", "lose_streak", "down_level", "start_play_count", "best_score_level",
        "difficult_level"};
    explicit SpiderLevelDataImpl(const DefinitionRowReader& row);
};

// The levels of one suit count.
class SpiderLevelDataGroup {
public:
    virtual ~SpiderLevelDataGroup() = default;
    virtual SpiderSuitType spiderSuitType() const = 0;
    // 0 when the group has no rows. A real level 0 looks the same, but maxLevelData is null only
    // for the empty group.
    virtual int maxLevel() const = 0;
    virtual const SpiderLevelData* maxLevelData() const = 0;
    virtual int GetCountOfSpiderLevelData() const = 0;
    virtual const SpiderLevelData* GetSpiderLevelDataByIndex(int index) const = 0;
    // Matches the level exactly; a level above the maximum does not fall back to the highest row.
    virtual const SpiderLevelData* GetSpiderLeveldataByLevel(int level) const = 0;
};

class SpiderLevelDataGroupImpl final : public SpiderLevelDataGroup {
public:
    explicit SpiderLevelDataGroupImpl(SpiderSuitType suit) : spider_suit_type_(suit) {}
    SpiderSuitType spiderSuitType() const override { return spider_suit_type_; }
    int maxLevel() const override { return max_level_data_ ? max_level_data_->level() : 0; }
    const SpiderLevelData* maxLevelData() const override { return max_level_data_; }
    int GetCountOfSpiderLevelData() const override { return rows_.count(); }
    const SpiderLevelData* GetSpiderLevelDataByIndex(int index) const override { return rows_.ByIndex(index); }
    const SpiderLevelData* GetSpiderLeveldataByLevel(int level) const override { return rows_.ByKey(level); }
    // False when the level was already in the group.
    bool Add(std::unique_ptr<SpiderLevelDataImpl> row);

private:
    SpiderSuitType spider_suit_type_;
    DefinitionRowList<SpiderLevelDataImpl> rows_;
    // Not owned: refers to a row in rows_. Null until the first Add, which sets it whatever the
    // level, even a negative one.
    const SpiderLevelDataImpl* max_level_data_ = nullptr;
};

class SpiderLevelDataManager {
public:
    virtual ~SpiderLevelDataManager() = default;
    // Number of groups (suit counts present), not of rows.
    virtual int GetCountOfSpiderLevelData() const = 0;
    // Returns a group of spider levels. Groups are numbered in the order their suits first
    // appeared, and an index out of range gives null.
    virtual const SpiderLevelDataGroup* GetSlotGroupDataGroupByIndex(int index) const = 0;
    virtual const SpiderLevelDataGroup* GetSpiderLevelDataGroupBySuitType(SpiderSuitType suit_type) const = 0;
    virtual const SpiderLevelData* GetSpdierLevelDataBySuitTypeAndLevel(SpiderSuitType suit_type, int level) const = 0;
    virtual int GetMaxLevelBySuitType(SpiderSuitType suit_type) const = 0;
};

class SpiderLevelDataManagerImpl final : public DefinitionData<SpiderLevelDataManager> {
public:
    DefinitionDataKindType type() const override { return DefinitionDataKindType::SpiderLevel; }
    std::span<const std::string_view> attributeNames() const override { return SpiderLevelDataImpl::kAttributes; }
    // Counts the rows of all groups: 10 levels for one suit and 5 for another give 15, where
    // GetCountOfSpiderLevelData gives 2.
    int GetCountOfRows() const override;
    void UnInit() override;

    int GetCountOfSpiderLevelData() const override { return static_cast<int>(group_list_.size()); }
    const SpiderLevelDataGroup* GetSlotGroupDataGroupByIndex(int index) const override;
    const SpiderLevelDataGroup* GetSpiderLevelDataGroupBySuitType(SpiderSuitType suit_type) const override;
    const SpiderLevelData* GetSpdierLevelDataBySuitTypeAndLevel(SpiderSuitType suit_type, int level) const override;
    int GetMaxLevelBySuitType(SpiderSuitType suit_type) const override;

protected:
    void ParseItem(const DefinitionRowReader& row) override;

private:
    // Owns the groups. Each sits behind a unique_ptr so that its address stays fixed when the
    // vector grows, which group_dict_ relies on.
    std::vector<std::unique_ptr<SpiderLevelDataGroupImpl>> group_list_;
    std::map<SpiderSuitType, SpiderLevelDataGroupImpl*> group_dict_;
};

}  // namespace Client::Data::Definition
