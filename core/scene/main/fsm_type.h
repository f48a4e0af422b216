#pragma once

namespace Client::Scene::Main {

// States of the main machine. Load has no state object: a switch to it changes nothing.
enum class FSMType : int { CI = 0, Load = 1, Game = 2 };

}  // namespace Client::Scene::Main
