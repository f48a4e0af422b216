/*
 * Keeps a table from slot ids to object paths. ParseItem fills rows_ one row at a time, and the
 * manager interface answers from it by position or by id. The path is stored as text and nothing
 * is loaded from it here. Returned pointers are borrowed from rows_, so they must not be kept past
 * UnInit.
 */
#pragma once

#include <array>
#include <string>

#include "core/data/definition_data.h"
#include "core/data/definition_row_list.h"

namespace Client::Data::Definition {

class SlotData {
public:
    int slotID() const { return slot_id_; }
    const std::string& slotObjectPath() const { return slot_object_path_; }

protected:
    int slot_id_ = 0;
    std::string slot_object_path_;
};

class SlotDataImpl final : public SlotData {
public:
    // Must list the same columns the constructor reads, in the same spelling.
    static constexpr std::array<std::string_view, 2> kAttributes{
        "slot_id", "slot_object_path"};
    explicit SlotDataImpl(const DefinitionRowReader& row);
};

class SlotDataManager {
public:
    virtual ~SlotDataManager() = default;
    virtual int GetCountOfSlotData() const = 0;
    virtual const SlotData* GetSlotDataByIndex(int index) const = 0;
    virtual const SlotData* GetSlotDataBySlotID(int slot_id) const = 0;
};

class SlotDataManagerImpl final : public DefinitionData<SlotDataManager> {
public:
    DefinitionDataKindType type() const override { return DefinitionDataKindType::Slot; }
    std::span<const std::string_view> attributeNames() const override { return SlotDataImpl::kAttributes; }
    int GetCountOfRows() const override { return rows_.count(); }
    void UnInit() override;

    // Equals GetCountOfRows, as one row is one slot in this table.
    int GetCountOfSlotData() const override { return rows_.count(); }
    const SlotData* GetSlotDataByIndex(int index) const override { return rows_.ByIndex(index); }
    const SlotData* GetSlotDataBySlotID(int slot_id) const override { return rows_.ByKey(slot_id); }

protected:
    void ParseItem(const DefinitionRowReader& row) override;

private:
    DefinitionRowList<SlotDataImpl> rows_;
};

}  // namespace Client::Data::Definition
