/*
 * Builds a card table inside a real engine world so that Spider rule checks can be tested without
 * a running game. The constructor loads the definitions and adds the registries but does not
 * initialise them, so a test calls InitTable() for the piles and InitRules() for the rule
 * registries first. Lay(), PutAll() and Put() then turn short card texts into cards attached to
 * piles, drawing uids from one shared counter. Play(), SlotByUid() and PlayIndex() find piles
 * again when results are checked.
 */
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/data/card_data_manager.h"
#include "core/data/definition_data.h"
#include "core/data/definition_data_manager.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "rule/card_attach_checker_manager.h"
#include "rule/card_attach_hinter_manager.h"
#include "rule/card_auto_move_checker_manager.h"
#include "rule/card_link_checker_manager.h"
#include "table/card_manager.h"
#include "table/slot_group_manager.h"
#include "table/slot_manager.h"

namespace Client::Rule::Testing {

using Data::Definition::CardNumberType;
using Data::Definition::CardType;

// A table with the shipped definition tables, the card, pile and pile-group registries and the four
// rule registries, initialised as a Spider deal leaves them (Spider active in all four).
class SpiderRulesTest : public ::testing::Test {
public:
    static constexpr int kColumns = 10;
    // Follows on from the play piles' uids 1 to 10, so no two piles of a default table share a
    // uid.
    static constexpr int kStockUid = 11;
    static constexpr int kTrashUid = 12;

protected:
    SpiderRulesTest() : resources_(SPIDER_RESOURCE_DIR), scene_(world_.CreateScene("game")) {
        // Set before Load() and cleared last in the destructor, so the definitions have current
        // resources from their first call to their UnInit().
        engine::Resources::SetCurrent(&resources_);
        definitions_.Init();
        definitions_.Load();
        engine::Object* root = world_.CreateObjectIn(scene_, "GameRoot");
        root->SetTag("GameRoot");
        engine::Object* registries = world_.CreateObjectIn(scene_, "Registries");
        cards_ = registries->AddComponent<Object::CardManager>();
        slots_ = registries->AddComponent<Object::SlotManager>();
        groups_ = registries->AddComponent<Object::SlotGroupManager>();
        links_ = registries->AddComponent<CardLinkCheckerManager>();
        attach_ = registries->AddComponent<CardAttachCheckerManager>();
        hints_ = registries->AddComponent<CardAttachHinterManager>();
        auto_moves_ = registries->AddComponent<CardAutoMoveCheckerManager>();
    }
    ~SpiderRulesTest() override {
        // The table is emptied first, so FreeDestroyed() runs while the definitions and the
        // resources are still in place.
        groups_->UnInit();
        cards_->UnInit();
        slots_->UnInit();
        world_.FreeDestroyed();
        definitions_.UnInit();
        engine::Resources::SetCurrent(nullptr);
    }

    // Fresh registries, then type Spider in the order the ready state uses.
    void InitRules(bool activate = true) {
        links_->Init();
        attach_->Init();
        hints_->Init();
        auto_moves_->Init();
        // With `activate` false the four registries stay initialised with no type chosen.
        if (!activate) return;
        links_->ActiveCardLinkChecker(CardLinkCheckerType::Spider);
        attach_->ActiveCardAttachChecker(CardAttachCheckerType::Spider);
        hints_->ActiveCardAttachHinter(CardAttachHintType::Spider);
        auto_moves_->ActiveCardAutoMoveChecker(CardAutoMoveCheckerType::Spider);
    }

    // A new table: play piles 1..`columns` in order, one stock pile and one foundation.
    void InitTable(int columns = kColumns) {
        cards_->ReInit();
        slots_->ReInit();
        groups_->UnInit();
        groups_->Init();
        // Restarting the counter makes uids repeatable: the first card put on each new table
        // without its own uid is 100.
        next_card_uid_ = 100;
        Object::SlotGroup* play = groups_->CreateSlotGroup(2, Object::SlotGroupType::Play);
        // Uids start at 1 and indexes at 0, so Play(0) is the pile with uid 1. More than 10
        // columns would run into the stock's uid 11.
        for (int i = 0; i < columns; ++i) play->CreateSlot(1 + i, 1);
        groups_->CreateSlotGroup(1, Object::SlotGroupType::Deck)->CreateSlot(kStockUid, 2);
        groups_->CreateSlotGroup(3, Object::SlotGroupType::Trash)->CreateSlot(kTrashUid, 3);
    }

    Object::Slot* Play(int index) const {
        return groups_->GetSlotGroupBySlotGroupType(Object::SlotGroupType::Play)->GetSlotByIndex(index);
    }
    Object::Slot* SlotByUid(int uid) const { return slots_->GetSlotByUniqueID(uid); }
    int PlayIndex(const Object::Slot* slot) const {
        // A null slot gives -1, so a missing pile can be compared like an index.
        return slot == nullptr ? -1
                               : groups_->GetSlotGroupBySlotGroupType(Object::SlotGroupType::Play)->GetIndexOfSlot(*slot);
    }

    static int CardID(CardType type, CardNumberType number) {
        using Data::Definition::CardDataManager;
        return Data::DefinitionData<CardDataManager>::instance()->GetCardIDByTypeAndNumber(type, number);
    }

    // "QS*" is the queen of spades face up, "KS" the king face down; ranks A 2-9 T J Q K, suits S C H D.
    Object::Card* Put(Object::Slot& slot, const std::string& text, int uid = 0) {
        // The position in each string is cast straight to the enum, so both strings must keep the
        // enum's order. "QS*" gives rank 11 and suit 0.
        static const std::string kRanks = "A23456789TJQK";
        static const std::string kSuits = "SCHD";
        const auto rank = kRanks.find(text.at(0));
        const auto suit = kSuits.find(text.at(1));
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_NE(rank, std::string::npos) << text;
        EXPECT_NE(suit, std::string::npos) << text;
        const int card_id = CardID(static_cast<CardType>(suit), static_cast<CardNumberType>(rank));
        // Uid 0 means "take the next one". A uid passed in does not move the counter, so it must
        // not be one the counter hands out.
        Object::Card* card = cards_->CreateCard(uid != 0 ? uid : next_card_uid_++, card_id, 1, 1);
        card->SetOpen(text.size() > 2 && text[2] == '*');
        slot.AttachCard(*card);
        return card;
    }
    // Space-separated cards, bottom first.
    void PutAll(Object::Slot& slot, const std::string& cards) {
        std::istringstream in(cards);
        for (std::string text; in >> text;) Put(slot, text);
    }
    // One text per play pile; "" leaves it empty.
    void Lay(const std::vector<std::string>& piles) {
        // Piles beyond the end of the list are left untouched; the list must not be longer than
        // the number of columns.
        for (size_t i = 0; i < piles.size(); ++i) PutAll(*Play(static_cast<int>(i)), piles[i]);
    }

    engine::Resources resources_;
    engine::World world_;
    engine::Scene& scene_;
    Data::DefinitionDataManager definitions_;
    Object::CardManager* cards_ = nullptr;
    Object::SlotManager* slots_ = nullptr;
    Object::SlotGroupManager* groups_ = nullptr;
    CardLinkCheckerManager* links_ = nullptr;
    CardAttachCheckerManager* attach_ = nullptr;
    CardAttachHinterManager* hints_ = nullptr;
    CardAutoMoveCheckerManager* auto_moves_ = nullptr;
    int next_card_uid_ = 100;
};

}  // namespace Client::Rule::Testing
