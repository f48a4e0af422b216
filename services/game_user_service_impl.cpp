/*
 * Plays a scripted user on top of the cloud service's sign-in state. The id and name are given
 * only while that service is signed in and SignOut() has not been called here. Score requests wait
 * in pending_ until MoveFrame(), which must run each frame, counts them down and answers.
 */
#include "services/game_user_service_impl.h"

#include <algorithm>

#include "core/info/cloud_save_service.h"
#include "engine/world.h"
#include "services/due_entries.h"

namespace PJ::Helper {
namespace {

bool SignedIn() {
    const auto* cloud = Client::Info::CloudSaveService::Current();
    return cloud && cloud->IsSignedIn();
}

}  // namespace

std::string GameUserServiceImpl::UserId() const { return SignedIn() && !signed_out_ ? script_.user_id : ""; }

std::string GameUserServiceImpl::UserName() const {
    if (!SignedIn() || signed_out_ || script_.name_after_seconds < 0.0) return "";
    return elapsed_ >= script_.name_after_seconds ? script_.user_name : "";
}

void GameUserServiceImpl::ReportProgress(std::string_view achievement_id, double percent) {
    // The cast drops the fraction, so 99.9 is recorded as 99.
    calls_.push_back("ReportProgress " + std::string(achievement_id) + " " + std::to_string(static_cast<int>(percent)));
}

void GameUserServiceImpl::IncrementSteps(std::string_view achievement_id, int steps) {
    calls_.push_back("IncrementSteps " + std::string(achievement_id) + " " + std::to_string(steps));
}

void GameUserServiceImpl::LoadScores(std::string_view board, int from, int count, Done done) {
    calls_.push_back("LoadScores " + std::string(board) + " " + std::to_string(from) + " " + std::to_string(count));
    // The outcome is fixed when the request is queued, so a later SetScript() does not change it.
    // A frame count of 0 becomes 1, answered at the next MoveFrame().
    pending_.push_back({std::max(1, script_.frames), script_.scores_load, std::move(done)});
}

void GameUserServiceImpl::SignOut() {
    calls_.push_back("SignOut");
    signed_out_ = true;
}

void GameUserServiceImpl::MoveFrame() {
    if (auto* world = engine::World::Current()) elapsed_ += world->time().deltaTime();
    std::vector<Pending> due = TakeDue(pending_);
    for (Pending& p : due) {
        if (p.done) p.done(p.ok);
    }
}

}  // namespace PJ::Helper
