#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/info/game_user_service.h"

namespace PJ::Helper {

// Stand-in for the game services' user side: a scripted user whose name arrives after a number of
// seconds of real time since the stand-in was made (or never), without a picture unless one is set.
// Records every call.
class GameUserServiceImpl final : public Client::Info::GameUserService {
public:
    struct Script {
        std::string user_id = "G:stand-in-user";
        std::string user_name = "Player";
        double name_after_seconds = 0.0;  // below 0: never
        std::shared_ptr<const engine::Texture> picture;
        bool scores_load = true;
        int frames = 1;
    };

    void SetScript(Script script) { script_ = std::move(script); }
    const std::vector<std::string>& calls() const { return calls_; }
    // Seconds of frame time the stand-in has seen (its name clock).
    void Advance(double seconds) { elapsed_ += seconds; }

    std::string UserId() const override;
    std::string UserName() const override;
    std::shared_ptr<const engine::Texture> UserPicture() const override { return script_.picture; }
    void ReportProgress(std::string_view achievement_id, double percent) override;
    void IncrementSteps(std::string_view achievement_id, int steps) override;
    void LoadScores(std::string_view board, int from, int count, Done done) override;
    void ShowAchievementUI() override { calls_.push_back("ShowAchievementUI"); }
    void ShowLeaderboardUI(std::string_view board) override { calls_.push_back("ShowLeaderboardUI " + std::string(board)); }
    void SignOut() override;
    void MoveFrame() override;

private:
    struct Pending {
        int frames_left;
        bool ok;
        Done done;
    };
    Script script_;
    std::vector<std::string> calls_;
    std::vector<Pending> pending_;
    double elapsed_ = 0.0;
    bool signed_out_ = false;
};

}  // namespace PJ::Helper
