#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/screen_orientation.h"
#include "engine/handle.h"
#include "engine/singleton.h"
#include "table/slot.h"
#include "table/table_screen.h"
#include "table/table_templates.h"

namespace Client::Object {

// The table's piles: creates (for the groups), finds, ticks and destroys them, pushes screen
// changes to them and relays their input and the rules' disable answer. Owns every pile.
class SlotManager : public engine::Singleton<SlotManager> {
public:
    static constexpr const char* kTypeName = "Client::Object::SlotManager";

    SlotManager() = default;
    // A registry is never instantiated from a template: a copy carries nothing.
    SlotManager& operator=(const SlotManager&) { return *this; }

    engine::Event<Slot&> onCreateSlot;
    engine::Event<Slot&> onDestroySlot;
    // Pile unique id → the reverse index up to which cards stay enabled (one handler).
    engine::Event<int(int)> onDisableReverseIndex;
    engine::Event<Slot&, Card&> onDropCard;
    engine::Event<Slot&> onSelectSlot;

    void Init();
    void UnInit();
    void ReInit() {
        UnInit();
        Init();
    }
    void MoveFrame();
    bool isInited() const { return inited_; }

    int GetCountOfSlot() const { return static_cast<int>(slot_list_.size()); }
    Slot* GetSlotByIndex(int index) const;
    Slot* GetSlotByUniqueID(int slot_uid) const;
    Slot* GetSlotBySlotTypeAtFirst(SlotGroupType slot_type) const;
    void SetSlotSize(engine::Vector2 slot_size);
    void ChangeLeftMode(bool left_mode);
    void ChangeOrientation(engine::ScreenOrientation orientation);
    // Null (logged) for a unique id already on the table.
    SlotImpl* CreateSlot(int slot_uid, int slot_id, SlotGroupType slot_group_type);
    void DestroySlot(int unique_id);
    int GenerateID() { return ++id_count_; }

    // The screen values the piles lay out against; read from the screen model at Init.
    const TableScreen& screen() const { return screen_; }
    void SetScreen(const TableScreen& screen) { screen_ = screen; }
    engine::Object* gameRoot() const { return game_root_.get(); }

protected:
    void OnDestroy() override;

private:
    int DisableReverseIndex(int slot_uid) const;
    void OnSlotDrop(Slot& slot, Card& card) { onDropCard.Raise(slot, card); }
    void OnSlotSelect(Slot& slot) { onSelectSlot.Raise(slot); }
    void Unsubscribe(SlotImpl& slot);

    bool inited_ = false;
    int id_count_ = 0;
    int ticking_ = 0;
    mutable bool missing_handler_logged_ = false;
    TableScreen screen_;
    TableTemplates templates_;
    std::vector<std::unique_ptr<SlotImpl>> slot_list_;
    std::unordered_map<int, SlotImpl*> slot_dict_;
    std::vector<std::unique_ptr<SlotImpl>> graveyard_;
    engine::Ref<engine::Object> game_root_;
};

}  // namespace Client::Object
