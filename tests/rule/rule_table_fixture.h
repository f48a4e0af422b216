/*
 * Builds a small game scene for rule tests and takes it down again. The constructor makes the
 * resources current, loads the tables and hangs three registries on one object; InitTable then
 * resets those registries before a deal. DealLayout is separate: it fetches a Spider layout from
 * the logic engine and leaves the scene untouched.
 */
#pragma once

#include <gtest/gtest.h>

#include "core/data/definition_data_manager.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "logic/logic_manager.h"
#include "rule/protocol/spider/init_slot_ack.h"
#include "table/card_manager.h"
#include "table/records/game_info_manager.h"
#include "table/slot_group_manager.h"
#include "table/slot_manager.h"

namespace Client::Rule::Testing {

// A game scene with the shipped definition tables, a game record and the card, pile and
// pile-group registries, re-initialised as the scene does before a deal.
class RuleTableTest : public ::testing::Test {
protected:
    RuleTableTest() : resources_(SPIDER_RESOURCE_DIR), scene_(world_.CreateScene("game")) {
        engine::Resources::SetCurrent(&resources_);
        definitions_.Init();
        definitions_.Load();
        game_infos_.Init();
        engine::Object* root = world_.CreateObjectIn(scene_, "GameRoot");
        root->SetTag("GameRoot");
        engine::Object* registries = world_.CreateObjectIn(scene_, "Registries");
        cards_ = registries->AddComponent<Object::CardManager>();
        slots_ = registries->AddComponent<Object::SlotManager>();
        groups_ = registries->AddComponent<Object::SlotGroupManager>();
    }
    // The registries are shut down while the world that holds them still exists. The current
    // resources are cleared last, before the member they point to is destroyed.
    ~RuleTableTest() override {
        groups_->UnInit();
        cards_->UnInit();
        slots_->UnInit();
        world_.FreeDestroyed();
        game_infos_.UnInit();
        definitions_.UnInit();
        engine::Resources::SetCurrent(nullptr);
    }

    void InitTable() {
        cards_->ReInit();
        slots_->ReInit();
        groups_->Init();
    }

    // The engine's layout of a fresh 1-, 2- or 4-suit deal.
    static Protocol::Spider::InitSlotAck DealLayout(int seed, int suits) {
        // The shared instance holds one game, so each call replaces the last. A suit count other
        // than 4 or 2 deals one suit.
        auto& logic = PJ::Logic::LogicManager::Instance();
        const auto mode = suits == 4 ? PJ::GAME_MODE::SPIDER_FOUR_HARD
                          : suits == 2 ? PJ::GAME_MODE::SPIDER_TWO_NORMAL
                                       : PJ::GAME_MODE::SPIDER_ONE_EASY;
        EXPECT_TRUE(logic.Init(PJ::GAME_KIND::SPIDER, mode, 1, seed, 0));
        Protocol::Spider::InitSlotAck ack;
        logic.RequestInitSlot([&ack](const nlohmann::json& answer) { ack.LoadFromJsonData(&answer); });
        return ack;
    }

    engine::Resources resources_;
    engine::World world_;
    // A reference obtained from world_, so world_ must stay declared before it.
    engine::Scene& scene_;
    Data::DefinitionDataManager definitions_;
    Info::GameInfoManager game_infos_;
    // Borrowed pointers: the components belong to the scene's object, not to the fixture.
    Object::CardManager* cards_ = nullptr;
    Object::SlotManager* slots_ = nullptr;
    Object::SlotGroupManager* groups_ = nullptr;
};

}  // namespace Client::Rule::Testing
