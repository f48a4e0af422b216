/*
 * Turns the engine's layout answer into table objects, one group at a time. For each group the
 * settings of its type are looked up, the group is created, and its piles and cards are added
 * under the uids the engine gave them. Cards built face up are also collected in a list per group,
 * which the caller uses to turn them later. Orientation and hand side are applied once the group
 * is filled.
 */
#include "rule/spider/spider_table_builder.h"

#include <string>

#include "core/base/extend_method.h"
#include "core/data/card_data_manager.h"
#include "core/data/game_data_manager.h"
#include "core/info/option_infos.h"
#include "engine/base/log.h"
#include "records/theme_info_managers.h"
#include "table/card_manager.h"
#include "table/fan_layout.h"
#include "table/slot.h"
#include "table/slot_group_manager.h"
#include "table/table_screen.h"

namespace Client::Rule::Spider {

namespace {
using Object::SlotAlignment;
using Object::SlotAxis;
using Object::SlotGroupType;

constexpr const char* kLog = "rule";

struct GroupSettings {
    int start_order;
    bool ascending;
    bool show_bg;
    SlotAxis axis;
    SlotAlignment alignment;
    bool column;  // reversed alignment, disabled cards outside the run, resized to fit
    bool hide_cards;
    bool place_cards;
};

// Column cards are hidden and not placed, because the deal moves them in. Foundation cards are
// placed and stay visible. The stock takes the default branch: placed, but hidden until it is
// shown.
GroupSettings SettingsOf(SlotGroupType type) {
    switch (type) {
        case SlotGroupType::Play:
            return {100, false, true, SlotAxis::Vertical, SlotAlignment::Right, true, true, false};
        case SlotGroupType::Trash:
            return {200, true, false, SlotAxis::Horizontal, SlotAlignment::None, false, false, true};
        default:
            return {200, true, false, SlotAxis::Horizontal, SlotAlignment::None, false, true, true};
    }
}

int SelectedFrontSkinID() {
    // With no skin records the id falls back to 0, as it does for the back skin.
    auto* skins = Info::UserInfo<Info::User::CardFrontSkinInfoManager>::instance();
    return skins ? skins->selectedCardFrontSkinID() : 0;
}

int SelectedBackSkinID() {
    auto* skins = Info::UserInfo<Info::User::CardBackSkinInfoManager>::instance();
    return skins ? skins->selectedCardBackSkinID() : 0;
}

bool LeftMode() {
    auto* options = Info::GameOptionInfo<Info::BaseGameOptionInfo>::instance();
    return options && options->isLeftHand();
}
}  // namespace

OpenCardLists SpiderTableBuilder::Build(const Protocol::Spider::InitSlotAck& ack,
                                        const Data::Definition::GameData& game_data) {
    OpenCardLists open;
    // A pile list absent from the answer is read as empty, so its group is still created, just
    // without piles.
    BuildGroup(SlotGroupType::Deck, game_data.deckSlotGroupID(), game_data.slotID(), Protocol::ListOrEmpty(ack.deckDataList),
               open.deck);
    BuildGroup(SlotGroupType::Play, game_data.playSlotGroupID(), game_data.slotID(), Protocol::ListOrEmpty(ack.playDataList),
               open.play);
    BuildGroup(SlotGroupType::Trash, game_data.trashSlotGroupID(), game_data.slotID(),
               Protocol::ListOrEmpty(ack.trashDataList), open.trash);
    return open;
}

void SpiderTableBuilder::BuildGroup(SlotGroupType type, int group_id, int slot_id,
                                    const std::vector<Protocol::SlotData>& piles, std::vector<Object::Card*>& open_list) {
    auto* groups = Object::SlotGroupManager::instance();
    auto* cards = Object::CardManager::instance();
    auto* card_table = Data::DefinitionData<Data::Definition::CardDataManager>::instance();
    // The card table is not required here: without it cards are still created under their engine
    // uids, with card id 0.
    if (!groups || !cards) {
        engine::Log::Error(kLog, "SpiderTableBuilder: no pile-group or card registry");
        return;
    }
    Object::SlotGroupImpl* group = groups->CreateSlotGroup(group_id, type);
    if (!group) return;
    const GroupSettings settings = SettingsOf(type);
    group->SetStartOrder(settings.start_order);
    group->SetAscendingOrder(settings.ascending);
    const int front_skin_id = SelectedFrontSkinID();
    const int back_skin_id = SelectedBackSkinID();

    for (const Protocol::SlotData& pile : piles) {
        Object::Slot* slot = group->CreateSlot(pile.slotUID, slot_id);
        if (!slot) {
            engine::Log::Error(kLog, "SpiderTableBuilder: pile " + std::to_string(pile.slotUID) + " not created");
            // Only this pile and its cards are left out; the remaining piles are still built.
            continue;
        }
        slot->ShowSlotBg(settings.show_bg);
        slot->SetCardAlignmentAxis(settings.axis);
        slot->SetCardAlignment(settings.alignment);
        // These three switches apply to the columns alone, the one group whose settings set the
        // column flag.
        if (settings.column) {
            slot->SetCardAlignmnetReverse(true);
            slot->SetCheckDisableCard(true);
            slot->SetCheckResizeSlot(true);
        }
        for (const auto& [card_data, order] : Protocol::ListOrEmpty(pile.cardDataList)) {
            const int card_id =
                card_table ? card_table->GetCardIDByTypeAndNumber(ExtendMethod::ToCardType(card_data.cardKind),
                                                                  ExtendMethod::ToCardNumberType(card_data.cardNumber))
                           : 0;
            Object::Card* card = cards->CreateCard(card_data.cardUID, card_id, front_skin_id, back_skin_id);
            if (!card) continue;  // a repeated id, logged by the registry
            // The pile is assigned before Ready is called, so the card already has its slot when
            // it is readied.
            card->SetSlot(slot);
            card->SetOpen(card_data.cardFront);
            if (settings.hide_cards) card->SetShow(false);
            if (settings.place_cards) card->Ready();
            // The list grows pile by pile in the order of the answer. For the columns that order
            // sets the turning delay: two open cards in the first pile and one in the next get
            // indexes 0, 1 and 2.
            if (card_data.cardFront) open_list.push_back(card);
        }
    }
    const Object::TableScreen screen = Object::TableScreen::Current();
    // Applied after the loop, when the group holds all the piles created for it.
    group->ChangeOrientation(screen.orientation);
    group->ChangeLeftMode(LeftMode());
}

}  // namespace Client::Rule::Spider
