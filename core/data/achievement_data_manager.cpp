/*
 * Builds achievement rows from definition data and tests a value against a row's rule. Each row
 * handed to ParseItem becomes one AchievementDataImpl, stored under its achievement ID.
 */
#include "core/data/achievement_data_manager.h"

namespace Client::Data::Definition {

AchievementDataImpl::AchievementDataImpl(const DefinitionRowReader& row) {
    achievement_id_ = row.GetInt("achievement_id");
    name_ = row.GetString("name");
    description_ = row.GetString("description");
    achievement_type_ = row.GetEnum<AchievementType>("achievement_type");
    compare_type_ = row.GetEnum<AchievementCompareType>("compare_type");
    compare_value_ = row.GetInt("compare_value");
    achieve_count_ = row.GetInt("achieve_count");
    gpgs_id_ = row.GetString("gpgs_id");
    game_center_id_ = row.GetString("game_center_id");
}

bool AchievementData::IsSatisfiedCompareValue(int value) const {
    if (compare_value_ == -1) return true;
    // The row's value is the left operand: with a compare value of 10, EqualLess accepts 10 and 12
    // but not 9, while Greater accepts 9 but not 10.
    switch (compare_type_) {
        case AchievementCompareType::Equal: return compare_value_ == value;
        case AchievementCompareType::EqualLess: return compare_value_ <= value;
        case AchievementCompareType::EqualGreater: return compare_value_ >= value;
        case AchievementCompareType::Less: return compare_value_ < value;
        case AchievementCompareType::Greater: return compare_value_ > value;
        // A compare type without a case is satisfied by no value.
        default: return false;
    }
}

void AchievementDataManagerImpl::UnInit() {
    rows_.Clear();
    DefinitionData::UnInit();
}

void AchievementDataManagerImpl::ParseItem(const DefinitionRowReader& row) {
    auto data = std::make_unique<AchievementDataImpl>(row);
    // Taken before the move, because data may no longer hold the row when the ID is needed for the
    // log.
    const int id = data->achievementID();
    if (!rows_.Add(std::move(data), id)) LogDuplicate("achievement_id", std::to_string(id));
}

}  // namespace Client::Data::Definition
