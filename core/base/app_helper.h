#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Client::Base {

// The app helper as the title start-up uses it: its start, the ad test devices, the platform SDKs.
// Its start answers on a later frame, exactly once.
class AppHelper {
public:
    virtual ~AppHelper() = default;
    virtual void InitHelper(bool dev_mode, std::function<void()> callback) = 0;
    virtual bool DevMode() const = 0;
    virtual void Add_AdsTestDeviceIDs(const std::vector<std::string>& ids) = 0;
    virtual void LoadSDK() = 0;
    virtual bool LoadSdkComplete() const = 0;

    // The instance the program uses; none until the program sets one.
    static AppHelper* Current() { return current_; }
    static void SetCurrent(AppHelper* helper) { current_ = helper; }

private:
    static inline AppHelper* current_ = nullptr;
};

}  // namespace Client::Base
