/*
 * Forwards both requests to the installed service; each hook is tested separately, so a service
 * with only one still answers false for the other.
 */
#include "scenes/game/cloud_sign_in.h"

namespace Client::Scene::Game {

void CloudSignIn::SetService(Service service) { service_ = std::move(service); }

void CloudSignIn::SignIn(Done done) {
    if (service_.sign_in) {
        service_.sign_in(std::move(done));
    } else if (done) {
        done(false);
    }
}

void CloudSignIn::Load(Done done) {
    if (service_.load) {
        service_.load(std::move(done));
    } else if (done) {
        done(false);
    }
}

}  // namespace Client::Scene::Game
