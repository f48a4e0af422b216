/*
 * Builds quest records from definition rows, files them by quest id, and drops them on UnInit.
 */
#include "core/data/quest_data_manager.h"

namespace Client::Data::Definition {

QuestDataImpl::QuestDataImpl(const DefinitionRowReader& row) {
    quest_id_ = row.GetInt("quest_id");
    name_ = row.GetString("name");
    description_ = row.GetString("description");
    quest_type_ = row.GetEnum<QuestType>("quest_type");
    compare_type_ = row.GetEnum<QuestCompareType>("compare_type");
    compare_value_ = row.GetInt("compare_value");
    achieve_count_ = row.GetInt("achieve_count");
}

void QuestDataManagerImpl::UnInit() {
    rows_.Clear();
    DefinitionData::UnInit();
}

void QuestDataManagerImpl::ParseItem(const DefinitionRowReader& row) {
    auto data = std::make_unique<QuestDataImpl>(row);
    // The id is read before the move, because data gives up its row to the list and the duplicate
    // message still needs the number.
    const int id = data->questID();
    if (!rows_.Add(std::move(data), id)) LogDuplicate("quest_id", std::to_string(id));
}

}  // namespace Client::Data::Definition
