#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Texture;
}

namespace Client::Info {

// What the platform's game services tell and do beyond the cloud save (CloudSaveService): the
// signed-in user's id, name and picture, progress and step reports, score loads, the two screens and
// sign-out. Queries are synchronous; a score load answers once, on a later frame.
class GameUserService {
public:
    using Done = std::function<void(bool success)>;

    virtual ~GameUserService() = default;
    // Empty while no user is signed in.
    virtual std::string UserId() const = 0;
    // Empty until the platform has it (it may arrive late).
    virtual std::string UserName() const = 0;
    // None until the platform has it.
    virtual std::shared_ptr<const engine::Texture> UserPicture() const = 0;
    virtual void ReportProgress(std::string_view achievement_id, double percent) = 0;
    virtual void IncrementSteps(std::string_view achievement_id, int steps) = 0;
    virtual void LoadScores(std::string_view board, int from, int count, Done done) = 0;
    virtual void ShowAchievementUI() = 0;
    // All leaderboards for an empty id.
    virtual void ShowLeaderboardUI(std::string_view board) = 0;
    virtual void SignOut() = 0;
    virtual void MoveFrame() = 0;

    static GameUserService* Current() { return current_; }
    static void SetCurrent(GameUserService* service) { current_ = service; }

private:
    static inline GameUserService* current_ = nullptr;
};

}  // namespace Client::Info
