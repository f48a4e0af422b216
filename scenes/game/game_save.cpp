/*
 * Writes a trace line, then passes the save and its result through.
 */
#include "scenes/game/game_save.h"

#include "core/base/trace.h"
#include "records/game_manager.h"

namespace Client::Scene::Game {

bool SaveGame() {
    Base::Trace::Write("game save");
    return Halvane::Common::GameManager::Save();
}

}  // namespace Client::Scene::Game
