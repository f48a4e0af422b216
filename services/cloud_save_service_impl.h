#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/info/cloud_save_service.h"

namespace PJ::Helper {

// Stand-in for the platform's cloud save and game services. Its cloud copy is one JSON file
// {"variables": {key: value}, "achievements": {id: percent}, "leaderboards": {id: {"best", "last"}}},
// kept under the data folder and written atomically at the frame after it changed; without a file it
// keeps the copy in memory. Answers come after a scripted number of frames, exactly once per request.
// Until a successful load the variables hold their initial values, as a real cloud copy would.
class CloudSaveServiceImpl final : public Client::Info::CloudSaveService {
public:
    enum class Answer { Success, Failure, Never };
    struct Script {
        Answer sign_in = Answer::Success;
        Answer load = Answer::Success;
        int frames = 1;              // frames before an answer; at least 1
        bool upload_fails = false;   // SaveAll then writes nothing
    };
    struct Declaration {
        std::string key;
        Client::Info::CloudConflictRule rule;
        Client::Info::CloudValue initial;
    };

    static constexpr const char* kFileName = "cloud_save.json";

    CloudSaveServiceImpl() = default;
    // Reads the cloud copy from the file; an unreadable file is set aside as ".bad" and the copy
    // starts empty, with one error line.
    explicit CloudSaveServiceImpl(std::filesystem::path file);

    void SetScript(Script script);
    const Script& script() const { return script_; }

    bool DeclareVariable(std::string key, Client::Info::CloudConflictRule rule,
                         Client::Info::CloudValue initial) override;
    std::optional<Client::Info::CloudValue> GetVariable(std::string_view key) const override;
    bool SetVariable(std::string_view key, Client::Info::CloudValue value) override;

    bool IsSignedIn() const override { return signed_in_; }
    RequestId SignIn(bool auto_load, Done done) override;
    RequestId Load(Done done) override;
    void SaveAll() override;
    void DeleteAll() override;
    void IncrementAchievement(std::string_view id, double percent) override;
    void SubmitScore(std::string_view board, int64_t score) override;
    void Cancel(RequestId id) override;
    void MoveFrame() override;

    // For tests.
    const std::vector<std::string>& callLog() const { return call_log_; }
    void ClearCallLog() { call_log_.clear(); }
    const std::vector<Declaration>& declarations() const { return declarations_; }
    size_t pendingCount() const { return pending_.size(); }
    bool isLoaded() const { return loaded_; }
    // The cloud copy as the file holds it (or would).
    const nlohmann::ordered_json& cloudCopy() const { return cloud_; }
    const std::optional<std::filesystem::path>& file() const { return file_; }

private:
    enum class Kind { SignIn, Load };
    struct Pending {
        RequestId id;
        Kind kind;
        bool auto_load;
        Answer answer;
        int frames_left;
        Done done;
    };

    void ReadFile();
    void WriteFile();
    void ApplyCloudCopy();
    bool Finish(const Pending& request);
    RequestId Queue(Kind kind, bool auto_load, Answer answer, Done done);
    void Log(std::string call) { call_log_.push_back(std::move(call)); }

    Script script_;
    std::optional<std::filesystem::path> file_;
    nlohmann::ordered_json cloud_ = nlohmann::ordered_json::object();
    std::vector<Declaration> declarations_;
    std::map<std::string, Client::Info::CloudValue, std::less<>> values_;
    std::vector<Pending> pending_;
    std::vector<std::string> call_log_;
    RequestId next_id_ = 1;
    bool signed_in_ = false;
    bool loaded_ = false;
    bool dirty_ = false;
};

}  // namespace PJ::Helper
