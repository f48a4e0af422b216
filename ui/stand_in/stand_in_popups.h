#pragma once

#include <functional>
#include <string>

#include "core/data/definition_enums.h"
#include "ui/stand_in/stand_in_popup_ui.h"

// The popups the game flow opens, as stand-ins until their own screens are built. Each keeps the
// events its opener binds; the labels are localisation keys where one exists.
namespace Client::UI {

class HintPopupUI final : public StandInPopupUI {
protected:
    void OnActive(const Base::Params& param) override;
    void OnButton(int) override { RaiseClose(); }
};

class DailyResultPopupUI final : public StandInPopupUI {};

// The seconds each timed stand-in stays before it raises its close.
struct StandInPopupTimes {
    float daily_result = 2.f;
};

// Creates every stand-in popup under `parent` and gives them to the popup manager's list.
// Types already in the list are left out. `blocker` colours each popup's full-screen blocker.
void BuildStandInPopups(engine::Object& parent, std::vector<engine::Ref<PopupUI>>& list, engine::Color blocker,
                        const StandInPopupTimes& times = {});

}  // namespace Client::UI
