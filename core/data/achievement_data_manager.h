/*
 * Holds the achievement table read from definition data and gives read-only access to it.
 * AchievementData is the view callers see, and AchievementDataImpl adds the constructor that fills
 * its protected fields. AchievementDataManager is the lookup interface; AchievementDataManagerImpl
 * implements it on top of the DefinitionData base, with one row list behind both.
 */
#pragma once

#include <array>
#include <string>

#include "core/data/definition_data.h"
#include "core/data/definition_row_list.h"

namespace Client::Data::Definition {

class AchievementData {
public:
    int achievementID() const { return achievement_id_; }
    const std::string& name() const { return name_; }
    const std::string& description() const { return description_; }
    AchievementType achievementType() const { return achievement_type_; }
    AchievementCompareType compareType() const { return compare_type_; }
    int compareValue() const { return compare_value_; }
    int achieveCount() const { return achieve_count_; }
    const std::string& gpgsID() const { return gpgs_id_; }
    const std::string& gameCenterID() const { return game_center_id_; }
    // -1 accepts any value; otherwise compareValue is compared with value by compareType.
    bool IsSatisfiedCompareValue(int value) const;

protected:
    int achievement_id_ = 0;
    std::string name_;
    std::string description_;
    AchievementType achievement_type_ = AchievementType{};
    AchievementCompareType compare_type_ = AchievementCompareType{};
    // 0 is an ordinary value to compare with; only -1 turns the comparison off.
    int compare_value_ = 0;
    int achieve_count_ = 0;
    std::string gpgs_id_;
    std::string game_center_id_;
};

class AchievementDataImpl final : public AchievementData {
public:
    // These names match the ones the constructor reads, so a new column needs a field, a read
    // there and an entry here, with the array size raised.
    static constexpr std::array<std::string_view, 9> kAttributes{
        "achievement_id", "name", "description", "achievement_type", "compare_type", "compare_value", "achieve_count", "gpgs_id", "game_center_id"};
    explicit AchievementDataImpl(const DefinitionRowReader& row);
};

class AchievementDataManager {
public:
    virtual ~AchievementDataManager() = default;
    virtual int GetCountOfAchievementData() const = 0;
    virtual const AchievementData* GetAchievementDataByIndex(int index) const = 0;
    virtual const AchievementData* GetAchievementDataByAchievementID(int achievement_id) const = 0;
};

class AchievementDataManagerImpl final : public DefinitionData<AchievementDataManager> {
public:
    DefinitionDataKindType type() const override { return DefinitionDataKindType::Achievement; }
    std::span<const std::string_view> attributeNames() const override { return AchievementDataImpl::kAttributes; }
    // Gives the base the same count that GetCountOfAchievementData gives to callers.
    int GetCountOfRows() const override { return rows_.count(); }
    void UnInit() override;

    int GetCountOfAchievementData() const override { return rows_.count(); }
    // The manager's list owns the rows; callers borrow the pointer and must not delete it.
    const AchievementData* GetAchievementDataByIndex(int index) const override { return rows_.ByIndex(index); }
    const AchievementData* GetAchievementDataByAchievementID(int achievement_id) const override { return rows_.ByKey(achievement_id); }

protected:
    void ParseItem(const DefinitionRowReader& row) override;

private:
    DefinitionRowList<AchievementDataImpl> rows_;
};

}  // namespace Client::Data::Definition
