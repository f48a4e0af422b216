/*
 * Reads slot group rows and files them under their group id, clearing them again on UnInit.
 */
#include "core/data/slot_group_data_manager.h"

namespace Client::Data::Definition {

SlotGroupDataImpl::SlotGroupDataImpl(const DefinitionRowReader& row) {
    slot_group_id_ = row.GetInt("slot_group_id");
    slot_group_object_path_ = row.GetString("slot_group_object_path");
}

void SlotGroupDataManagerImpl::UnInit() {
    rows_.Clear();
    DefinitionData::UnInit();
}

void SlotGroupDataManagerImpl::ParseItem(const DefinitionRowReader& row) {
    auto data = std::make_unique<SlotGroupDataImpl>(row);
    const int id = data->slotGroupID();
    // Add answers false for an id that is already in the list; that is logged and not treated as a
    // failure.
    if (!rows_.Add(std::move(data), id)) LogDuplicate("slot_group_id", std::to_string(id));
}

}  // namespace Client::Data::Definition
