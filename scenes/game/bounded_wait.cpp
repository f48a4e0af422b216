/*
 * Measures waits on the unscaled clock, with 1e-9 seconds of tolerance so rounding cannot cost an
 * extra frame.
 */
#include "scenes/game/bounded_wait.h"

#include "engine/world.h"

namespace Client::Scene::Game {

double UnscaledNow() {
    const engine::World* world = engine::World::Current();
    return world ? world->time().unscaledTime() : 0.0;
}

bool Expired(double started, double seconds) { return UnscaledNow() - started >= seconds - 1e-9; }

}  // namespace Client::Scene::Game
