#include "scenes/game/store_review.h"

#include "core/base/trace.h"

namespace Client::Scene::Game {

void StoreReview::SetService(Service service) { service_ = std::move(service); }

void StoreReview::IOSReview() {
    Base::Trace::Write("review iOS");
    if (service_.ios_review) service_.ios_review();
}

// Without a service the routine has nothing to wait for: it ends at once.
void StoreReview::AOSReview(std::function<void()> on_done) {
    Base::Trace::Write("review Android");
    if (service_.aos_review) {
        service_.aos_review(std::move(on_done));
    } else if (on_done) {
        on_done();
    }
}

}  // namespace Client::Scene::Game
