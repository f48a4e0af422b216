#pragma once

#include "scenes/game/fsm/play/fsm_type.h"
#include "scenes/game/state_machine_holder.h"

namespace Client::Scene::Game::FSM::Play {

// The machine of one deal: ready, play, result.
class PlayFSM final : public Game::StateMachineHolder<PlayFSM, FSMType> {};

}  // namespace Client::Scene::Game::FSM::Play
