#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/base/invoker_manager.h"
#include "core/data/definition_data_manager.h"
#include "engine/component.h"
#include "engine/graphics.h"
#include "engine/headless/harness.h"
#include "engine/world.h"
#include "table/card_manager.h"
#include "table/card_object.h"
#include "table/slot.h"
#include "table/slot_manager.h"

namespace Client::Object::Testing {

// Ticks the table in the update phase, as the play state does.
class TableTicker : public engine::Component {
public:
    CardManager* cards = nullptr;
    SlotManager* slots = nullptr;

protected:
    void Update() override {
        if (cards) cards->MoveFrame();
        if (slots) slots->MoveFrame();
    }
};

// The table on the headless engine with a stepped clock: the card and pile registries ticked in
// the update phase, delayed calls in the routine phase, tweens in the output phase.
class CardTimelineTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit CardTimelineTest(std::vector<double> delta_script = {}) {
        engine::headless::Harness::Config config;
        config.width = 64;
        config.height = 64;
        config.trace_updates = false;
        config.resources_root = SPIDER_RESOURCE_DIR;
        config.delta_script = std::move(delta_script);
        harness_ = std::make_unique<engine::headless::Harness>(config);
        graphics_ = std::make_unique<engine::Graphics>(harness_->engine(), harness_->resources());
        engine::World& world = harness_->world();
        scene_ = &world.CreateScene("game");
        world.SetActiveScene(scene_);
        definitions_.Init();
        definitions_.Load();
        root_ = world.CreateObjectIn(*scene_, "GameRoot");
        root_->SetTag("GameRoot");
        engine::Object* registries = world.CreateObjectIn(*scene_, "Registries");
        invoker_ = registries->AddComponent<Client::Base::InvokerManager>();
        cards_ = registries->AddComponent<CardManager>();
        slots_ = registries->AddComponent<SlotManager>();
        auto* ticker = registries->AddComponent<TableTicker>();
        ticker->cards = cards_;
        ticker->slots = slots_;
        cards_->Init();
        slots_->Init();
    }
    ~CardTimelineTest() override {
        cards_->UnInit();
        slots_->UnInit();
        harness_->world().FreeDestroyed();
        graphics_.reset();
        harness_.reset();
        definitions_.UnInit();
    }

    engine::World& world() { return harness_->world(); }
    double now() const { return harness_->world().time().time(); }
    engine::TweenManager& tweens() { return graphics_->tweens(); }
    void Step(int frames = 1) { harness_->Step(frames); }
    // Steps until `seconds` of game time have passed from now.
    void Run(double seconds) {
        const double end = now() + seconds - 1e-9;
        while (now() < end) Step();
    }
    // Steps until the card is in Idle; the game time it took, or a negative value.
    double RunUntilIdle(const Card& card, double max_seconds) {
        const double start = now();
        while (now() - start < max_seconds) {
            Step();
            if (card.IsCurrStateType(CardStateType::Idle)) return now() - start;
        }
        return -1.0;
    }

    // A tableau column at the origin, 130 × 180 with 20 / 60 px steps.
    SlotImpl* Column(int uid, engine::Vector3 at = {}) {
        SlotImpl* slot = slots_->CreateSlot(uid, 1, SlotGroupType::Play);
        slot->SetCardAlignmentAxis(SlotAxis::Vertical);
        slot->SetCardAlignment(SlotAlignment::Right);
        slot->SetCardAlignmnetReverse(true);
        slot->slotObject()->SetIntervals({0, 20}, {0, 60}, {0, 20}, {0, 60});
        slot->SetSlotSize({130.f, 180.f});
        slot->SetPosition(at);
        return slot;
    }

    CardImpl* NewCard(int uid, bool open = false) {
        auto* card = static_cast<CardImpl*>(cards_->CreateCard(uid, 1 + (uid - 1) % 52, 1, 1));
        if (open) {
            card->SetOpen(true);
            card->cardObject()->ShowFace(true);
        }
        return card;
    }

    // A card at rest at the top of `slot`.
    CardImpl* CardInSlot(Slot& slot, int uid, bool open = true) {
        CardImpl* card = NewCard(uid, open);
        slot.AttachCard(*card);
        card->Ready();
        return card;
    }

    std::unique_ptr<engine::headless::Harness> harness_;
    std::unique_ptr<engine::Graphics> graphics_;
    engine::Scene* scene_ = nullptr;
    Data::DefinitionDataManager definitions_;
    engine::Object* root_ = nullptr;
    Client::Base::InvokerManager* invoker_ = nullptr;
    CardManager* cards_ = nullptr;
    SlotManager* slots_ = nullptr;
};

}  // namespace Client::Object::Testing
