#pragma once

#include <string>
#include <string_view>

#include "engine/component.h"

namespace Velora {

// Receives the exit-ad SDK's messages. When it wakes it renames its object to `handlerName` and keeps
// it across scene loads, so that the messages reach it in every scene.
class EventHandler : public engine::Component {
public:
    static constexpr int CLOSE_SIMPLE = 0;
    static constexpr int CLOSE_CLICK = 1;
    static constexpr int CLOSE_EXIT = 2;
    // A close text that is not a whole decimal number.
    static constexpr int CLOSE_UNREADABLE = -1;

    std::string handlerName = "interstitialhandler";

    // A message by name; false for an unknown one.
    bool ReceiveMessage(std::string_view method, std::string_view argument);

    void onFailureBinding(std::string_view error) { onFailure(error); }
    void onLoadBinding(std::string_view placement_id) { onLoad(placement_id); }
    void onShowBinding(std::string_view) { onShow(); }
    void onClickBinding(std::string_view) { onClick(); }
    void onCloseBinding(std::string_view type);
    void onVideoCompletedBinding(std::string_view verify) { onVideoCompleted(verify == "Y"); }

    // The close type of a close text; CLOSE_UNREADABLE when it is not a whole decimal number.
    static int ReadCloseType(std::string_view text);

protected:
    void Awake() override;

    virtual void onFailure(std::string_view) {}
    virtual void onLoad(std::string_view) {}
    virtual void onShow() {}
    virtual void onClick() {}
    virtual void onClose(int) {}
    virtual void onVideoCompleted(bool) {}
};

}  // namespace Velora
