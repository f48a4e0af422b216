#pragma once

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/screen_orientation.h"
#include "engine/handle.h"
#include "engine/singleton.h"
#include "table/slot_group.h"
#include "table/table_templates.h"

namespace Client::Object {

// The table's pile groups, one per type. Owns every group; a group's piles are the pile
// registry's and are reached by id, so either registry may be torn down first.
class SlotGroupManager : public engine::Singleton<SlotGroupManager> {
public:
    static constexpr const char* kTypeName = "Client::Object::SlotGroupManager";

    SlotGroupManager() = default;
    // A registry is never instantiated from a template: a copy carries nothing.
    SlotGroupManager& operator=(const SlotGroupManager&) { return *this; }

    engine::Event<SlotGroup&> onCreateSlotGroup;

    void Init();
    void UnInit();
    void MoveFrame();
    bool isInited() const { return inited_; }

    int GetCountOfSlotGroup() const { return static_cast<int>(slot_group_list_.size()); }
    SlotGroup* GetSlotGroupByIndex(int index) const;
    SlotGroup* GetSlotGroupByUniqueID(int unique_id) const;
    SlotGroup* GetSlotGroupBySlotGroupType(SlotGroupType slot_group_type) const;
    std::vector<Card*> GetCardListBySlotGroupType(SlotGroupType slot_group_type) const;
    void ChangeLeftMode(bool left_mode);
    void ChangeOrientation(engine::ScreenOrientation orientation);
    // Null (logged) for a second group of a type.
    SlotGroupImpl* CreateSlotGroup(int slot_group_id, SlotGroupType slot_group_type);
    int GenerateID() { return ++id_count_; }

protected:
    void OnDestroy() override;

private:
    bool inited_ = false;
    int id_count_ = 0;
    TableTemplates templates_;
    std::vector<std::unique_ptr<SlotGroupImpl>> slot_group_list_;
    std::unordered_map<int, SlotGroupImpl*> slot_group_dict_;
    std::map<SlotGroupType, SlotGroupImpl*> slot_group_type_dict_;
    engine::Ref<engine::Object> game_root_;
};

}  // namespace Client::Object
