/*
 * Keeps the cards of one pile in order and turns them into a fan that fits the screen. Attaching
 * or detaching a card updates the list and the id map together and raises a changed flag.
 * MoveFrame later consumes that flag, brings disabled states, spacing and collider up to date as
 * the settings ask, and then has the cards restored. Positions and sizes are derived on request
 * from a fresh FanLayout, so they follow the current list, settings and stored offsets. The scene
 * object exists only between Init and UnInit, so code that needs it tests for null first.
 */
#include "table/slot.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/object.h"
#include "engine/world.h"
#include "table/card.h"
#include "table/shrink_to_fit.h"

namespace Client::Object {

namespace {
constexpr const char* kCategory = "Slot";
}

SlotImpl::~SlotImpl() = default;

void SlotImpl::SetIDs(int unique_id, int slot_id, SlotGroupType slot_group_type) {
    unique_id_ = unique_id;
    slot_id_ = slot_id;
    slot_group_type_ = slot_group_type;
}

// A second call does nothing while the scene object is alive. The current world is preferred, and
// the world of the root is used only when there is none.
void SlotImpl::Init(const engine::Object* slot_template, engine::Object* root) {
    if (slot_object_) return;
    engine::World* world = engine::World::Current();
    if (!world && root) world = &root->world();
    if (!world) {
        engine::Log::Error(kCategory, "no world to make pile " + std::to_string(unique_id_) + " in");
        return;
    }
    engine::Object* object = nullptr;
    if (slot_template) {
        object = world->Instantiate(*slot_template, root);
    } else {
        engine::Log::Error(kCategory, "pile " + std::to_string(unique_id_) + " has no template; made bare");
        object = world->CreateObject("Slot", root);
    }
    if (!object) return;
    SlotObject* slot_object = object->GetComponent<SlotObject>();
    if (!slot_object) slot_object = object->AddComponent<SlotObject>();
    // Copied here once, so the screen has to be set before Init for its scale to reach the scene
    // object.
    slot_object->SetPixelsPerUnit(PixelsPerUnit());
    slot_object_ = slot_object;
    // The handlers are bound to this pile, so its address must not change while the scene object
    // can raise these events.
    slot_object->onDropCard.Add(this, &SlotImpl::OnObjectDrop);
    slot_object->onSelectSlot.Add(this, &SlotImpl::OnObjectSelect);
    slot_object->Init(this, unique_id_);
}

void SlotImpl::UnInit() {
    // The cards are taken out first, so each one finds the pile already empty when SetSlot runs.
    // They are released from the pile, not destroyed.
    const std::vector<Card*> cards = std::move(card_list_);
    card_list_.clear();
    card_dict_.clear();
    for (Card* card : cards) card->SetSlot(nullptr);
    if (SlotObject* slot_object = slot_object_.get()) {
        slot_object->UnInit();
        slot_object->object().world().Destroy(&slot_object->object());
    }
    slot_object_.Reset();
}

// Does nothing until a change was flagged, so several attaches and detaches before one call cost a
// single pass.
void SlotImpl::MoveFrame() {
    if (!changed_card_count_) return;
    // Cleared before the work, so a change flagged during the pass is kept for the next call.
    changed_card_count_ = false;
    // The disable check runs first so that the shrink sees this change's flags.
    if (check_disable_card_) {
        // Without a handler the index is -1, and since every reverse index is above that, all
        // cards are disabled.
        DisableCardByReverseIndex(on_disable_reverse_index_ ? on_disable_reverse_index_(unique_id_) : -1);
    }
    bool resized = false;
    if (check_resize_slot_) {
        resized = card_alignment_axis_ == Axis::Vertical ? CalcExceedsScreenHeight() : CalcExceedsScreenWidth();
    }
    // Runs after the resize because the collider height is measured with the new offsets.
    if (check_disable_card_) RefreshSlotCollider();
    if (resized || visible_count_ > 0) {
        // A copy is walked, so a card that leaves or joins the pile during Restore cannot
        // invalidate the loop.
        const std::vector<Card*> cards = card_list_;
        for (Card* card : cards) card->Restore(visible_count_ > 0);
    }
}

// Built anew on each call, with a scan of the cards for each of the two start indexes. A caller
// that needs several values should take one layout and reuse it.
FanLayout SlotImpl::Layout() const {
    FanLayout l;
    l.axis = card_alignment_axis_;
    l.alignment = card_alignment_;
    l.reverse = card_alignment_reverse_;
    if (const SlotObject* o = slot_object_.get()) {
        l.close_interval = o->closeInterval();
        l.open_interval = o->openInterval();
    }
    l.close_offset = close_offset_;
    l.disable_offset = disable_offset_;
    l.open_offset = open_offset_;
    l.visible_count = visible_count_;
    l.count = GetCountOfCard();
    l.opened_start = GetIndexOfOpenedStartCard();
    l.enable_start = GetIndexOfEnableStartCard();
    l.pixels_per_unit = PixelsPerUnit();
    return l;
}

// Calc changes only the local copy of the layout, so the offsets are stored back here for later
// layouts to pick up. With a height of 1280, a pile at y 100 and a size of 200, the room is 640 +
// 100 + 100 = 840, which leaves 640 for the fan beyond the first card.
bool SlotImpl::CalcExceedsScreenHeight() {
    FanLayout l = Layout();
    l.axis = Axis::Vertical;
    const float size = slotSize().y;
    const float room = ShrinkToFit::Room(screen_ ? screen_->real_height : 1280.f, screenPosition().y, size);
    const bool changed = ShrinkToFit::Calc(l, size, room);
    close_offset_ = l.close_offset;
    disable_offset_ = l.disable_offset;
    open_offset_ = l.open_offset;
    return changed;
}

// Same steps along the other axis. With a width of 720, a pile at x -200 and a size of 100, the
// room is 360 - 200 + 50 = 210.
bool SlotImpl::CalcExceedsScreenWidth() {
    FanLayout l = Layout();
    l.axis = Axis::Horizontal;
    const float size = slotSize().x;
    const float room = ShrinkToFit::Room(screen_ ? screen_->real_width : 720.f, screenPosition().x, size);
    const bool changed = ShrinkToFit::Calc(l, size, room);
    close_offset_ = l.close_offset;
    disable_offset_ = l.disable_offset;
    open_offset_ = l.open_offset;
    return changed;
}

void SlotImpl::ChangeLeftMode(bool left_mode) {
    if (SlotObject* o = slot_object_.get()) o->ChangeLeftMode(left_mode);
    // A new pass is requested only when a visible count or the resize check makes the pass move
    // cards.
    if (visible_count_ > 0 || check_resize_slot_) changed_card_count_ = true;
}

void SlotImpl::RefreshSlotCollider() {
    // Index count + 1 lies two past the top card: for 5 cards it is 6, while the top card is at 4.
    // The absolute value is needed because the fan can run towards negative y.
    const float height = std::abs(GetCardLocalPositionByIndex(GetCountOfCard() + 1).y);
    if (SlotObject* o = slot_object_.get()) o->SetHeightOfCollider(height);
}

// World units become design pixels: at 100 pixels per unit, x 1.5 gives 150.
engine::Vector3 SlotImpl::screenPosition() const { return position() * PixelsPerUnit(); }

bool SlotImpl::isSelectable() const {
    return std::all_of(card_list_.begin(), card_list_.end(),
                       [](const Card* c) { return c->IsCurrStateType(CardStateType::Idle); });
}

engine::Object* SlotImpl::transformObject() const {
    const SlotObject* o = slot_object_.get();
    return o ? &o->object() : nullptr;
}

engine::Vector3 SlotImpl::position() const {
    const SlotObject* o = slot_object_.get();
    return o ? o->position() : engine::Vector3{};
}

engine::Vector2 SlotImpl::slotSize() const {
    const SlotObject* o = slot_object_.get();
    return o ? o->slotSize() : engine::Vector2{};
}

const Data::Definition::SlotData* SlotImpl::slotData() const {
    // The cached row is looked up again after the slot id changes, and a failed lookup is retried
    // on every call. The check reads the old row, so rows must stay alive while they are cached.
    if (!slot_data_ || slot_data_->slotID() != slot_id_) {
        const auto* rows = Data::Definition::SlotDataManagerImpl::instance();
        slot_data_ = rows ? rows->GetSlotDataBySlotID(slot_id_) : nullptr;
    }
    return slot_data_;
}

Card* SlotImpl::GetCardByIndex(int index) const {
    if (index < 0 || index >= GetCountOfCard()) return nullptr;
    return card_list_[static_cast<size_t>(index)];
}

Card* SlotImpl::GetCardByReverseIndex(int reverse_index) const {
    if (reverse_index < 0) return nullptr;
    // Reverse index 0 is the top card; in a pile of 5, reverse index 1 is index 3.
    return GetCardByIndex(GetCountOfCard() - 1 - reverse_index);
}

Card* SlotImpl::GetCardByUniqueID(int unique_id) const {
    const auto it = card_dict_.find(unique_id);
    return it == card_dict_.end() ? nullptr : it->second;
}

Card* SlotImpl::GetCardOfNext(const Card& card) const {
    // For the top card the index equals the count, which GetCardByIndex answers with null.
    return GetCardByIndex(GetIndexOfCard(card) + 1);
}

std::vector<Card*> SlotImpl::GetCardListOfChildCard(const Card& card) const {
    const int index = GetIndexOfCard(card);
    if (index < 0) return {};
    // The card itself comes first: index 2 in a pile of 5 gives the cards at 2, 3 and 4.
    return {card_list_.begin() + index, card_list_.end()};
}

std::vector<Card*> SlotImpl::GetCardListByOpened() const {
    std::vector<Card*> out;
    for (Card* c : card_list_) {
        if (c->isOpened()) out.push_back(c);
    }
    return out;
}

bool SlotImpl::IsExistCardByCardID(int card_id) const {
    return std::any_of(card_list_.begin(), card_list_.end(), [card_id](const Card* c) { return c->cardID() == card_id; });
}

bool SlotImpl::IsExistCardByCardNmberType(Data::Definition::CardNumberType number_type) const {
    return std::any_of(card_list_.begin(), card_list_.end(),
                       [number_type](const Card* c) { return c->cardNumberType() == number_type; });
}

int SlotImpl::GetIndexOfCard(const Card& card) const {
    // Compares addresses, not ids, and walks the list from the bottom.
    const auto it = std::find(card_list_.begin(), card_list_.end(), &card);
    return it == card_list_.end() ? -1 : static_cast<int>(it - card_list_.begin());
}

int SlotImpl::GetIndexOfOpenedStartCard() const {
    for (size_t i = 0; i < card_list_.size(); ++i) {
        if (card_list_[i]->isOpened()) return static_cast<int>(i);
    }
    // With no opened card the count is returned, so the whole pile belongs to the face-down
    // segment.
    return GetCountOfCard();
}

int SlotImpl::GetIndexOfEnableStartCard() const {
    for (size_t i = 0; i < card_list_.size(); ++i) {
        // Being opened is required too, so this index is never below the opened start and the
        // segments stay in order.
        if (card_list_[i]->isOpened() && !card_list_[i]->isDisable()) return static_cast<int>(i);
    }
    return GetCountOfCard();
}

float SlotImpl::GetSlotWidth() const { return slotSize().x + GetSlotAddWidthByIndex(GetCountOfCard() - 1); }

float SlotImpl::GetSlotHeight() const { return slotSize().y + GetSlotAddHeightByIndex(GetCountOfCard() - 1); }

float SlotImpl::GetSlotWidthByRange(int start_index, int end_index) const {
    // Both ends are read from one layout, which also avoids scanning the cards twice.
    const FanLayout l = Layout();
    return l.AddWidthByIndex(end_index) - l.AddWidthByIndex(start_index);
}

float SlotImpl::GetSlotHeightByRange(int start_index, int end_index) const {
    const FanLayout l = Layout();
    return l.AddHeightByIndex(end_index) - l.AddHeightByIndex(start_index);
}

engine::Vector3 SlotImpl::GetCardLocalPositionByIndex(int index) const { return Layout().LocalPositionByIndex(index); }

engine::Vector3 SlotImpl::GetCardPositionByindex(int index) const {
    return position() + GetCardLocalPositionByIndex(index);
}

engine::Vector3 SlotImpl::GetCardLocalPositionByCard(const Card& card) const {
    return GetCardLocalPositionByIndex(GetIndexOfCard(card));
}

engine::Vector3 SlotImpl::GetCardPositionByCard(const Card& card) const {
    return GetCardPositionByindex(GetIndexOfCard(card));
}

void SlotImpl::ShowSlotBg(bool show) {
    if (SlotObject* o = slot_object_.get()) o->ShowBg(show);
}

void SlotImpl::SetParent(engine::Object* parent) {
    SlotObject* o = slot_object_.get();
    // An unchanged parent leaves the position alone. A new parent resets it, so SetPosition has to
    // come after this call.
    if (!o || o->parent() == parent) return;
    o->object().SetParent(parent, false);
    o->SetLocalPosition({});
}

void SlotImpl::SetPosition(engine::Vector3 local_position) {
    if (SlotObject* o = slot_object_.get()) o->SetLocalPosition(local_position);
}

void SlotImpl::SetSlotSize(engine::Vector2 size) {
    if (SlotObject* o = slot_object_.get()) o->SetSlotSize(size);
    for (Card* c : card_list_) c->SetCardSize({size.x, size.y, 0.f});
}

void SlotImpl::SetSlotOrder(int order) {
    slot_order_ = order;
    // Cards higher in the pile get higher orders: a base of 100 gives 100, 101 and 102 to three
    // cards.
    for (size_t i = 0; i < card_list_.size(); ++i) card_list_[i]->SetSortingOrder(order + static_cast<int>(i));
}

void SlotImpl::AttachCard(Card& card) {
    // A second card with the same unique id is ignored, which keeps the list and the map at the
    // same size.
    if (card_dict_.contains(card.uniqueID())) return;
    const engine::Vector2 size = slotSize();
    card.SetCardSize({size.x, size.y, 0.f});
    card_list_.push_back(&card);
    card_dict_.emplace(card.uniqueID(), &card);
    card.SetSlot(this);
    card.SetSortingOrder(slot_order_ + GetCountOfCard());
    changed_card_count_ = true;
}

void SlotImpl::DetachCard(int unique_id) {
    const auto it = card_dict_.find(unique_id);
    // An unknown id changes nothing and does not request a layout pass.
    if (it == card_dict_.end()) return;
    Card* card = it->second;
    // Out of the list and the map before the card is told, so its SetSlot sees it gone.
    card_dict_.erase(it);
    std::erase(card_list_, card);
    card->SetSlot(nullptr);
    changed_card_count_ = true;
}

void SlotImpl::DisableCardByReverseIndex(int reverse_index) {
    const int n = GetCountOfCard();
    for (int i = 0; i < n; ++i) {
        const int reverse = n - 1 - i;
        // Cards at most reverse_index below the top stay enabled. With 5 cards and an index of 2,
        // the bottom two have reverse indexes 4 and 3 and are disabled.
        card_list_[static_cast<size_t>(i)]->SetDisable(reverse > reverse_index);
    }
}

void SlotImpl::PlayFadeOut() {
    if (SlotObject* o = slot_object_.get()) o->PlayFadeOut();
}

void SlotImpl::PlayFadeIn() {
    if (SlotObject* o = slot_object_.get()) o->PlayFadeIn();
}

void SlotImpl::ChangeOrientation(engine::ScreenOrientation orientation) {
    if (SlotObject* o = slot_object_.get()) o->ChangeOrientation(orientation);
    if (check_resize_slot_) changed_card_count_ = true;
}

}  // namespace Client::Object
