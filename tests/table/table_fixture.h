#pragma once

#include <gtest/gtest.h>

#include "core/data/definition_data_manager.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "table/card_manager.h"
#include "table/slot_manager.h"

namespace Client::Object::Testing {

// A game scene with a "GameRoot", the shipped definition tables and the card and pile registries.
class TableTest : public ::testing::Test {
protected:
    TableTest() : resources_(SPIDER_RESOURCE_DIR), scene_(world_.CreateScene("game")) {
        engine::Resources::SetCurrent(&resources_);
        definitions_.Init();
        definitions_.Load();
        root_ = world_.CreateObjectIn(scene_, "GameRoot");
        root_->SetTag("GameRoot");
        engine::Object* registries = world_.CreateObjectIn(scene_, "Registries");
        cards_ = registries->AddComponent<CardManager>();
        slots_ = registries->AddComponent<SlotManager>();
    }
    ~TableTest() override {
        cards_->UnInit();
        slots_->UnInit();
        world_.FreeDestroyed();
        definitions_.UnInit();
        engine::Resources::SetCurrent(nullptr);
    }

    void InitTable() {
        cards_->Init();
        slots_->Init();
    }

    // One logic tick of the table: cards, then piles.
    void Tick() {
        cards_->MoveFrame();
        slots_->MoveFrame();
    }

    // A tableau column as the rules configure it, of size 130 × 180 with 20 / 60 px steps.
    SlotImpl* Column(int uid) {
        SlotImpl* slot = slots_->CreateSlot(uid, 1, SlotGroupType::Play);
        slot->SetCardAlignmentAxis(SlotAxis::Vertical);
        slot->SetCardAlignment(SlotAlignment::Right);
        slot->SetCardAlignmnetReverse(true);
        slot->slotObject()->SetIntervals({0, 20}, {0, 60}, {0, 20}, {0, 60});
        slot->SetSlotSize({130.f, 180.f});
        return slot;
    }

    // Cards `first`..`first + count - 1` (definition ids 1..), face up from `open_from`.
    void Deal(Slot& slot, int first, int count, int open_from) {
        for (int i = 0; i < count; ++i) {
            Card* card = cards_->CreateCard(first + i, 1 + (first + i) % 52, 1, 1);
            card->SetOpen(i >= open_from);
            slot.AttachCard(*card);
        }
    }

    engine::Resources resources_;
    engine::World world_;
    engine::Scene& scene_;
    Data::DefinitionDataManager definitions_;
    engine::Object* root_ = nullptr;
    CardManager* cards_ = nullptr;
    SlotManager* slots_ = nullptr;
};

}  // namespace Client::Object::Testing
