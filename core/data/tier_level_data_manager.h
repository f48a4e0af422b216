/*
 * Describes a ladder of experience tiers, in which a row gives only its upper bound and the lower
 * bound comes from the tier before. The manager owns the rows, finds them by position, level or
 * experience, and keeps a pointer to the highest. Callers get the records as const; the setters on
 * TierLevelDataImpl serve the manager while it parses. Pointers handed out are borrowed until
 * UnInit.
 */
#pragma once

#include <array>
#include <string>

#include "core/data/definition_data.h"
#include "core/data/definition_row_list.h"
#include "core/data/row_resources.h"

namespace Client::Data::Definition {

// One experience tier: [absoluteMinExp, absoluteMaxExp).
class TierLevelData {
public:
    int level() const { return level_; }
    const std::string& name() const { return name_; }
    int subLevel() const { return sub_level_; }
    int absoluteMaxExp() const { return absolute_max_exp_; }
    const std::string& iconPath() const { return icon_path_; }
    // Loads on each call; the record keeps only the path.
    std::optional<engine::Sprite> iconTexture() const { return RowResources::TexturePicture(icon_path_); }
    int absoluteMinExp() const { return absolute_min_exp_; }
    bool isMaxLevel() const { return max_level_; }
    int relativeMinExp() const { return 0; }
    // The width of the tier: bounds 100 and 250 give 150.
    int relativeMaxExp() const { return absolute_max_exp_ - absolute_min_exp_; }
    int relativeExp() const { return absolute_max_exp_ - absolute_min_exp_; }

    bool ContainExp(int absolute_exp) const {
        // With tiers 0 to 100 and 100 to 250, a value of 100 belongs to the second alone, so
        // neighbouring tiers do not overlap.
        return absolute_min_exp_ <= absolute_exp && absolute_exp < absolute_max_exp_;
    }
    float GetRelativeExpRate(int absoulte_exp) const;

protected:
    int level_ = 0;
    std::string name_;
    int sub_level_ = 0;
    int absolute_max_exp_ = 0;
    std::string icon_path_;
    int absolute_min_exp_ = 0;
    bool max_level_ = false;
};

class TierLevelDataImpl final : public TierLevelData {
public:
    static constexpr std::array<std::string_view, 5> kAttributes{"level", "name", "sub_level", "absolute_max_exp",
                                                                  "icon_path"};
    explicit TierLevelDataImpl(const DefinitionRowReader& row);
    // The max exp of the tier one below, as far as the table has loaded.
    void SetAbsoluteMinExp(int exp) { absolute_min_exp_ = exp; }
    void SetMaxLevel(bool max) { max_level_ = max; }
};

class TierLevelDataManager {
public:
    virtual ~TierLevelDataManager() = default;
    // 0 for an empty table.
    virtual int maxLevel() const = 0;
    // Null for an empty table.
    virtual const TierLevelData* maxLevelData() const = 0;
    // False for an empty table.
    virtual bool IsMaxLevel(int level) const = 0;
    virtual bool IsMaxLevelByExp(int exp) const = 0;
    virtual int GetCountOfTierLevelData() const = 0;
    virtual const TierLevelData* GetTierLevelDataByIndex(int index) const = 0;
    virtual const TierLevelData* GetTierLevelDataByLevel(int level) const = 0;
    virtual const TierLevelData* GetTierLevelDataByExp(int absolute_exp) const = 0;
    virtual const TierLevelData* GetNextTierLevelDataByLevel(int level) const = 0;
    // -1 when no row has this level.
    virtual int GetIndexByLevel(int level) const = 0;
    // 0 when the level below is missing, which is also how the first tier gets its lower bound.
    virtual int GetAbsoluteMaxExpOfPrevLevel(int level) const = 0;
};

class TierLevelDataManagerImpl final : public DefinitionData<TierLevelDataManager> {
public:
    DefinitionDataKindType type() const override { return DefinitionDataKindType::TierLevel; }
    std::span<const std::string_view> attributeNames() const override { return TierLevelDataImpl::kAttributes; }
    int GetCountOfRows() const override { return rows_.count(); }
    void UnInit() override;

    int maxLevel() const override { return max_level_data_ ? max_level_data_->level() : 0; }
    const TierLevelData* maxLevelData() const override { return max_level_data_; }
    // True above the top level as well, in step with GetTierLevelDataByLevel, which answers with
    // the top row there.
    bool IsMaxLevel(int level) const override { return max_level_data_ != nullptr && level >= maxLevel(); }
    bool IsMaxLevelByExp(int exp) const override {
        // Reaching the upper bound is enough, because ContainExp already excludes that value from
        // the top tier.
        return max_level_data_ != nullptr && exp >= max_level_data_->absoluteMaxExp();
    }
    int GetCountOfTierLevelData() const override { return rows_.count(); }
    const TierLevelData* GetTierLevelDataByIndex(int index) const override { return rows_.ByIndex(index); }
    const TierLevelData* GetTierLevelDataByLevel(int level) const override;
    const TierLevelData* GetTierLevelDataByExp(int absolute_exp) const override;
    const TierLevelData* GetNextTierLevelDataByLevel(int level) const override;
    int GetIndexByLevel(int level) const override;
    int GetAbsoluteMaxExpOfPrevLevel(int level) const override;

protected:
    void ParseItem(const DefinitionRowReader& row) override;

private:
    DefinitionRowList<TierLevelDataImpl> rows_;
    // Not owned. It is not const because ParseItem takes the mark off this row when a higher level
    // arrives.
    TierLevelDataImpl* max_level_data_ = nullptr;
};

}  // namespace Client::Data::Definition
