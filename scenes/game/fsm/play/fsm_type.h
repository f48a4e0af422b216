/*
 * Numbers the three states that one deal's machine moves between.
 */
#pragma once

namespace Client::Scene::Game::FSM::Play {

enum class FSMType : int { Ready = 0, Play = 1, Result = 2 };

}  // namespace Client::Scene::Game::FSM::Play
