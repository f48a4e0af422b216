#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace Client::Info {

// A cloud variable's value: a signed or unsigned 32-bit integer, or text. The kind is fixed when the
// variable is declared.
using CloudValue = std::variant<int32_t, uint32_t, std::string>;

// Conflict rules of the cloud-save service; the records use only the first.
enum class CloudConflictRule { LatestWins = 0 };

// The platform's cloud save and game services as the records use them: named typed variables
// mirrored to the cloud, sign-in, achievement progress and leaderboard scores. Every answer comes
// through the callback on a later frame, exactly once per request, never inside the call.
class CloudSaveService {
public:
    using Done = std::function<void(bool success)>;
    using RequestId = uint64_t;

    virtual ~CloudSaveService() = default;

    // Declares a variable with its kind (from the initial value), conflict rule and initial value.
    // A key declared again keeps its first declaration and answers false.
    virtual bool DeclareVariable(std::string key, CloudConflictRule rule, CloudValue initial) = 0;
    // The local value of a declared variable; none for an undeclared key.
    virtual std::optional<CloudValue> GetVariable(std::string_view key) const = 0;
    // Stores a new local value, uploaded by the next SaveAll. False (with an error line) for an
    // undeclared key or a value of another kind.
    virtual bool SetVariable(std::string_view key, CloudValue value) = 0;

    virtual bool IsSignedIn() const = 0;
    // With auto_load, a successful sign-in also loads the cloud copy before answering.
    virtual RequestId SignIn(bool auto_load, Done done) = 0;
    // Loads the cloud copy into the variables; answers false when not signed in or when it fails.
    virtual RequestId Load(Done done) = 0;
    // Uploads every variable; failures are not reported.
    virtual void SaveAll() = 0;
    // Every local value goes back to its initial value and the cloud copy of the variables is removed.
    // Achievements and leaderboards stay.
    virtual void DeleteAll() = 0;
    // Raises an achievement's progress, capped at 100 per cent; only while signed in.
    virtual void IncrementAchievement(std::string_view id, double percent) = 0;
    virtual void SubmitScore(std::string_view board, int64_t score) = 0;
    // The answer of a request whose receiver has gone is dropped.
    virtual void Cancel(RequestId id) = 0;
    // Once per frame: delivers the answers that are due.
    virtual void MoveFrame() = 0;

    // The instance the program uses; set by the application or a test, none until then.
    static CloudSaveService* Current() { return current_; }
    static void SetCurrent(CloudSaveService* service) { current_ = service; }

private:
    static inline CloudSaveService* current_ = nullptr;
};

// A typed handle on one declared variable of the current service. Without a service, or for a key
// of another kind, it reads its initial value and writes nothing.
template <class T>
class CloudVariable {
public:
    CloudVariable(std::string key, T initial) : key_(std::move(key)), initial_(std::move(initial)) {}

    const std::string& key() const { return key_; }
    const T& initial() const { return initial_; }

    void Declare(CloudConflictRule rule = CloudConflictRule::LatestWins) const {
        if (auto* service = CloudSaveService::Current()) service->DeclareVariable(key_, rule, CloudValue(initial_));
    }
    T value() const {
        const auto* service = CloudSaveService::Current();
        const auto value = service ? service->GetVariable(key_) : std::nullopt;
        if (!value) return initial_;
        const T* typed = std::get_if<T>(&*value);
        return typed ? *typed : initial_;
    }
    void Set(T value) const {
        if (auto* service = CloudSaveService::Current()) service->SetVariable(key_, CloudValue(std::move(value)));
    }

private:
    std::string key_;
    T initial_;
};

}  // namespace Client::Info
