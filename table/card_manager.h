#pragma once

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/screen_orientation.h"
#include "engine/handle.h"
#include "engine/singleton.h"
#include "table/card.h"
#include "table/card_win_path.h"
#include "table/table_templates.h"

namespace Client::Object {

// The table's cards: creates, finds, ticks and destroys them and relays their input and state
// changes. Owns every card; a destroyed card leaves the list and the map at once and is freed at
// the next tick, so a handler may destroy the card that is raising its event.
class CardManager : public engine::Singleton<CardManager> {
public:
    static constexpr const char* kTypeName = "Client::Object::CardManager";

    CardManager() = default;
    // A registry is never instantiated from a template: a copy carries nothing.
    CardManager& operator=(const CardManager&) { return *this; }

    engine::Event<Card&> onSelect;
    engine::Event<Card&> onDragBegin;
    engine::Event<Card&> onDragStay;
    engine::Event<Card&> onDragEnd;
    engine::Event<Card&, CardStateType> onChangeState;

    void Init();
    void UnInit();
    void ReInit() {
        UnInit();
        Init();
    }
    void MoveFrame();
    bool isInited() const { return ininted_; }

    int GetCountOfCard() const { return static_cast<int>(card_list_.size()); }
    Card* GetCardByIndex(int index) const;
    Card* GetCardByUniqueID(int card_uid) const;
    Card* GetCardByCardID(int card_id) const;
    bool IsAllStateType(CardStateType card_state_type) const;
    int busyCount() const { return busy_count_; }
    void SetCheatOpen(bool open);
    void RefreshCardSkinAll(int front_skin_id, int back_skin_id);
    void SetCardSize(engine::Vector2 slot_size);
    // Null (logged) for a unique id already on the table.
    Card* CreateCard(int unique_id, int card_id, int front_skin_id, int back_skin_id);
    Card* CreateCard(int card_id, int front_skin_id, int back_skin_id);
    int GenerateID() { return ++id_count_; }
    void DestroyCard(int unique_id);
    void ChangeOrientation(engine::ScreenOrientation orientation);

    // A template of the caller's in place of the built-in one.
    void SetCardTemplate(const engine::Object* card_template) { card_template_ = card_template; }
    engine::Object* gameRoot() const { return game_root_.get(); }
    // The flight of the win animation; without one a card told to fly stays where it is.
    void SetWinPath(std::optional<CardWinPath> win_path) { win_path_ = std::move(win_path); }
    const CardWinPath* winPath() const { return win_path_ ? &*win_path_ : nullptr; }
    size_t pendingFreeCount() const { return graveyard_.size(); }

protected:
    void OnDestroy() override;

private:
    void Subscribe(CardImpl& card);
    void Unsubscribe(CardImpl& card);
    void OnCardSelect(Card& card) { onSelect.Raise(card); }
    void OnCardDragBegin(Card& card) { onDragBegin.Raise(card); }
    void OnCardDragStay(Card& card) { onDragStay.Raise(card); }
    void OnCardDragEnd(Card& card) { onDragEnd.Raise(card); }
    void OnCardChangeState(Card& card, CardStateType state_type);
    void CountBusy(CardImpl& card);
    void Compact();

    bool ininted_ = false;
    int id_count_ = 0;
    int ticking_ = 0;
    // Cards whose state is not Idle, so that the per-frame wait for a resting table is O(1).
    int busy_count_ = 0;
    const engine::Object* card_template_ = nullptr;
    TableTemplates templates_;
    std::vector<std::unique_ptr<CardImpl>> card_list_;
    std::unordered_map<int, CardImpl*> card_dict_;
    std::vector<std::unique_ptr<CardImpl>> graveyard_;
    engine::Ref<engine::Object> game_root_;
    std::optional<CardWinPath> win_path_;
};

}  // namespace Client::Object
