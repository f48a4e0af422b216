#pragma once

#include "scenes/game/fsm_type.h"
#include "scenes/game/state_machine_holder.h"

namespace Client::Scene::Game {

// The game machine: the title start-up, then game play for the rest of the run.
class GameFSM final : public StateMachineHolder<GameFSM, FSMType> {};

}  // namespace Client::Scene::Game
