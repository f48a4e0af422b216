/*
 * Keeps a table from slot group ids to object paths, filled row by row through ParseItem and read
 * through the manager interface. Both lookups go to rows_: one takes a position, the other the id
 * from the table, and the two numbers need not agree. Callers get const pointers that the list
 * still owns, so they must let go of them before UnInit.
 */
#pragma once

#include <array>
#include <string>

#include "core/data/definition_data.h"
#include "core/data/definition_row_list.h"

namespace Client::Data::Definition {

// Not to be deleted through this type, as the destructor is not virtual; the list owns the rows as
// SlotGroupDataImpl.
class SlotGroupData {
public:
    int slotGroupID() const { return slot_group_id_; }
    const std::string& slotGroupObjectPath() const { return slot_group_object_path_; }

protected:
    int slot_group_id_ = 0;
    std::string slot_group_object_path_;
};

class SlotGroupDataImpl final : public SlotGroupData {
public:
    // The constructor looks its values up by these names, so both must be changed together.
    static constexpr std::array<std::string_view, 2> kAttributes{
        "slot_group_id", "slot_group_object_path"};
    explicit SlotGroupDataImpl(const DefinitionRowReader& row);
};

class SlotGroupDataManager {
public:
    virtual ~SlotGroupDataManager() = default;
    virtual int GetCountOfSlotGroupData() const = 0;
    virtual const SlotGroupData* GetSlotGroupDataByIndex(int index) const = 0;
    virtual const SlotGroupData* GetSlotGroupDataBySlotGroupID(int slot_group_id) const = 0;
};

class SlotGroupDataManagerImpl final : public DefinitionData<SlotGroupDataManager> {
public:
    DefinitionDataKindType type() const override { return DefinitionDataKindType::SlotGroup; }
    std::span<const std::string_view> attributeNames() const override { return SlotGroupDataImpl::kAttributes; }
    int GetCountOfRows() const override { return rows_.count(); }
    void UnInit() override;

    int GetCountOfSlotGroupData() const override { return rows_.count(); }
    const SlotGroupData* GetSlotGroupDataByIndex(int index) const override { return rows_.ByIndex(index); }
    const SlotGroupData* GetSlotGroupDataBySlotGroupID(int slot_group_id) const override { return rows_.ByKey(slot_group_id); }

protected:
    void ParseItem(const DefinitionRowReader& row) override;

private:
    DefinitionRowList<SlotGroupDataImpl> rows_;
};

}  // namespace Client::Data::Definition
