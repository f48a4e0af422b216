#pragma once

#include <optional>
#include <string>

#include "core/base/resolution.h"
#include "core/base/scene_loader.h"
#include "core/data/card_seq_time_data.h"
#include "scenes/game/fsm/game_title_state.h"

namespace engine {
class Object;
class Scene;
class World;
}  // namespace engine

namespace Client::Base {
class MonoStateMachine;
}
namespace Client::Object {
class CardManager;
class SlotManager;
class SlotGroupManager;
}  // namespace Client::Object
namespace Client::Rule {
class CardPicker;
class SlotPicker;
class CardDragController;
class CardActionSystem;
class CardLinkCheckerManager;
class CardAttachCheckerManager;
class CardAttachHinterManager;
class CardAutoMoveCheckerManager;
class GameRuleManager;
namespace Spider {
class GameRule_Spider;
class ReadyState;
}  // namespace Spider
}  // namespace Client::Rule

namespace Client::Scene::Game {

// Editor values of the "Game" sub-scene.
struct GameSceneValues {
    std::string scene_name = "Game";
    bool use_mono_update = false;  // the machines are ticked by GameManager and the game-play state
    // Screen model: the ten columns always span the width; the visible height varies.
    float design_width = 720.f;
    float design_height = 1280.f;
    float pixels_per_unit = 100.f;
    Base::ScaleType scale_type = Base::ScaleType::Width;
    bool fixed_orientation = false;
    // The card timings; none reads the shipped "Data/card_seq_time_data".
    std::optional<Data::CardSeqTimeData> card_seq_time_data;
    FSM::GameTitleValues title;
};

// The card table and its rule objects, as the game scene holds them.
struct GameTable {
    Object::CardManager* cards = nullptr;
    Object::SlotManager* slots = nullptr;
    Object::SlotGroupManager* groups = nullptr;
    Rule::CardPicker* card_picker = nullptr;
    Rule::SlotPicker* slot_picker = nullptr;
    Rule::CardDragController* drag = nullptr;
    Rule::CardActionSystem* actions = nullptr;
    Rule::CardLinkCheckerManager* links = nullptr;
    Rule::CardAttachCheckerManager* attach = nullptr;
    Rule::CardAttachHinterManager* hints = nullptr;
    Rule::CardAutoMoveCheckerManager* auto_moves = nullptr;
    Rule::GameRuleManager* rule_manager = nullptr;
    Rule::Spider::GameRule_Spider* rule = nullptr;
    Rule::Spider::ReadyState* ready = nullptr;

    // Every card animation's timings, from the next deal on.
    void SetCardSeqTimeData(const Data::CardSeqTimeData& timings) const;
};

// The game sub-scene: the screen model, "GameRoot", the card table with its rule objects, and
// GameManager with the game machine (title, game play) and the play machine (ready, play, result).
class GameSceneBuilder {
public:
    static void Build(engine::World& world, engine::Scene& scene, const GameSceneValues& values = {});
    static void Register(Base::SceneLoader& loader, const GameSceneValues& values = {});

    // "GameRoot", the table registries, the Spider card actions, the rule manager with the Spider
    // rule and its states, all with `timings`.
    static GameTable BuildTable(engine::World& world, engine::Scene& scene, const Data::CardSeqTimeData& timings);
};

}  // namespace Client::Scene::Game
