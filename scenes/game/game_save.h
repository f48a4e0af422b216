#pragma once

namespace Client::Scene::Game {

// The game-wide save (options, player records and game texts, then the slot list), with a trace
// line so that the flow's saves can be counted. False when nothing was written.
bool SaveGame();

}  // namespace Client::Scene::Game
