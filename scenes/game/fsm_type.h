/*
 * Numbers the states that the game machine moves between.
 */
#pragma once

namespace Client::Scene::Game {

enum class FSMType : int { Title = 0, GamePlay = 1, GameResult = 2 };

}  // namespace Client::Scene::Game
