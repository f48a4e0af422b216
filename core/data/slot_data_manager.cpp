/*
 * Reads slot rows, files them under their slot id and reports an id that comes twice.
 */
#include "core/data/slot_data_manager.h"

namespace Client::Data::Definition {

SlotDataImpl::SlotDataImpl(const DefinitionRowReader& row) {
    slot_id_ = row.GetInt("slot_id");
    slot_object_path_ = row.GetString("slot_object_path");
}

void SlotDataManagerImpl::UnInit() {
    rows_.Clear();
    DefinitionData::UnInit();
}

void SlotDataManagerImpl::ParseItem(const DefinitionRowReader& row) {
    auto data = std::make_unique<SlotDataImpl>(row);
    // Taken before the move, since data no longer holds the row when the message is built.
    const int id = data->slotID();
    if (!rows_.Add(std::move(data), id)) LogDuplicate("slot_id", std::to_string(id));
}

}  // namespace Client::Data::Definition
