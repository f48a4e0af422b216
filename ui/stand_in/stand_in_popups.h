#pragma once

#include <functional>
#include <string>

#include "core/data/definition_enums.h"
#include "ui/stand_in/stand_in_popup_ui.h"

// The popups the game flow opens, as stand-ins until their own screens are built. Each keeps the
// events its opener binds; the labels are localisation keys where one exists.
namespace Client::UI {

class StandInGamesPopupUI final : public StandInPopupUI {
public:
    std::function<void()> onNewGame;
    std::function<void()> onRetry;
    std::function<void()> onDailyChallenge;
    std::function<void()> onStatistics;
    std::function<void()> onHowToPlay;
    std::function<void()> onOtherGames;

protected:
    void OnButton(int index) override;
};

class HintPopupUI final : public StandInPopupUI {
protected:
    void OnActive(const Base::Params& param) override;
    void OnButton(int) override { RaiseClose(); }
};

class DailyResultPopupUI final : public StandInPopupUI {};

// The options: the suit count for the next deal (confirmed by the opener at close) and a close.
class StandInOptionPopupUI final : public StandInPopupUI {
public:
    std::function<void(Data::Definition::SpiderSuitType)> onChangeSuitType;
    // Shows the stored suit count again.
    void RefreshSuit() { ++refresh_suit_count_; }
    int refreshSuitCount() const { return refresh_suit_count_; }

protected:
    void OnButton(int) override { RaiseClose(); }

private:
    int refresh_suit_count_ = 0;
};

// Theme, help, statistics and other games: a close button.
class ClosingPopupUI final : public StandInPopupUI {
protected:
    void OnButton(int) override { RaiseClose(); }
};

// The seconds each timed stand-in stays before it raises its close.
struct StandInPopupTimes {
    float daily_result = 2.f;
};

// Creates every stand-in popup under `parent` and gives them to the popup manager's list.
// Types already in the list are left out. `blocker` colours each popup's full-screen blocker.
void BuildStandInPopups(engine::Object& parent, std::vector<engine::Ref<PopupUI>>& list, engine::Color blocker,
                        const StandInPopupTimes& times = {});

}  // namespace Client::UI
