#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace PJ::Helper {

// The native side of the device: the launch intent, the vibrator, local notifications, the task and
// the relaunch. Synchronous calls (the UI-thread hops of the platform run on the main thread here).
class AndroidBridge {
public:
    // Lets an implementation be deleted through a pointer to this interface.
    virtual ~AndroidBridge() = default;
    virtual std::optional<int> LaunchExtraInt(const std::string& key) = 0;
    virtual void RemoveLaunchExtra(const std::string& key) = 0;
    virtual void Vibrate(int64_t ms) = 0;
    virtual void VibrateOneShot(int64_t ms, int amplitude) = 0;
    virtual void VibratePredefined(int effect) = 0;
    virtual void VibratePattern(const std::vector<int64_t>& pattern, int repeat) = 0;
    virtual void VibrateCancel() = 0;
    virtual void LocalPushSend(int64_t after_seconds, int id, const std::string& message, const std::string& title) = 0;
    virtual void LocalPushCancel(int id) = 0;
    virtual void LocalPushCancelAll() = 0;
    virtual void MoveTaskToBack() = 0;
    virtual void Relaunch() = 0;
};

// Records each call as one line ("vibrate 100", "cancel-all", ...); launch extras are scripted.
class AndroidBridgeStandIn final : public AndroidBridge {
public:
    std::map<std::string, int> launch_extras;
    const std::vector<std::string>& calls() const { return calls_; }
    // Clears the record only; launch_extras keeps its values.
    void ClearCalls() { calls_.clear(); }

    // No value means the key is absent, which differs from a stored 0. Reading does not consume
    // the extra; RemoveLaunchExtra does.
    std::optional<int> LaunchExtraInt(const std::string& key) override;
    void RemoveLaunchExtra(const std::string& key) override;
    void Vibrate(int64_t ms) override { Record("vibrate " + std::to_string(ms)); }
    void VibrateOneShot(int64_t ms, int amplitude) override {
        Record("one-shot " + std::to_string(ms) + "/" + std::to_string(amplitude));
    }
    void VibratePredefined(int effect) override { Record("predefined " + std::to_string(effect)); }
    void VibratePattern(const std::vector<int64_t>& pattern, int repeat) override {
        // Only the length is kept: {0, 100, 50} with repeat -1 gives "pattern 3 repeat -1".
        Record("pattern " + std::to_string(pattern.size()) + " repeat " + std::to_string(repeat));
    }
    void VibrateCancel() override { Record("vibrate-cancel"); }
    void LocalPushSend(int64_t after_seconds, int id, const std::string&, const std::string&) override {
        // Message and title are left out, and the id comes first: id 7 in an hour gives "push 7
        // after 3600".
        Record("push " + std::to_string(id) + " after " + std::to_string(after_seconds));
    }
    void LocalPushCancel(int id) override { Record("push-cancel " + std::to_string(id)); }
    void LocalPushCancelAll() override { Record("cancel-all"); }
    void MoveTaskToBack() override { Record("task-to-back"); }
    void Relaunch() override { Record("relaunch"); }

private:
    void Record(std::string line);
    std::vector<std::string> calls_;
};

}  // namespace PJ::Helper
