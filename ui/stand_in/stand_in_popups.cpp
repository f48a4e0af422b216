#include "ui/stand_in/stand_in_popups.h"

#include "core/info/time_span.h"
#include "engine/object.h"
#include "engine/world.h"
#include "rule/hint_result.h"
#include "table/records/game_result.h"

namespace Client::UI {

void StandInTermsPopupUI::OnButton(int index) {
    const std::function<void()>* handler = index == 0 ? &onOpenTerms : index == 1 ? &onOpenPrivacy : &onAgreeTerms;
    if (*handler) (*handler)();
}

void StandInGamesPopupUI::OnButton(int index) {
    switch (index) {
        case 0:
            if (onNewGame) onNewGame();
            break;
        case 1:
            if (onRetry) onRetry();
            break;
        default: RaiseClose(); break;
    }
}

void HintPopupUI::OnActive(const Base::Params& param) {
    const auto hints = param.TryGet<std::vector<Rule::HintResult>>("hint_list");
    SetLines({"hints: " + std::to_string(hints ? hints->size() : 0)});
}

void StandInGameResultPopupUI::OnActive(const Base::Params& param) {
    const int uid = param.Get<int>("result_uid");
    const Object::GameResultManager* results = Object::GameResultManager::instance();
    const Object::GameResult* result = results ? results->GetGameResultByUniqueID(uid) : nullptr;
    if (!result) {
        SetLines({});
        return;
    }
    SetLines({"score " + std::to_string(result->score()), "time " + result->playTime().ToText(),
              "moves " + std::to_string(result->moveCount())});
}

void StandInGameResultPopupUI::OnButton(int index) {
    if (index == 0) {
        if (onConfirm) onConfirm();
    } else {
        RaiseClose();
    }
}

namespace {
struct Maker {
    engine::Object& parent;
    std::vector<engine::Ref<PopupUI>>& list;
    engine::Color blocker;

    template <class T>
    void Make(const char* name, PopupUIType type, StandInPopupUI::Look look) {
        for (const auto& ref : list) {
            if (const PopupUI* popup = ref.get(); popup && popup->Type() == type) return;
        }
        engine::Object* object = parent.world().CreateObject(name, &parent);
        T* popup = object->AddComponent<T>();
        popup->Build(type, std::move(look), blocker);
        list.emplace_back(popup);
    }
};
}  // namespace

void BuildStandInPopups(engine::Object& parent, std::vector<engine::Ref<PopupUI>>& list, engine::Color blocker,
                        const StandInPopupTimes& times) {
    using T = PopupUIType;
    Maker m{parent, list, blocker};
    m.Make<StandInTermsPopupUI>("TermsPopupUI", T::Terms, {"KEY_CODE_TERMS_TITLE", {"KEY_CODE_TERMS", "KEY_CODE_PRIVACY", "KEY_CODE_AGREE"}});
    m.Make<StandInGamesPopupUI>("GamesPopupUI", T::Games, {"KEY_CODE_GAMES_TITLE", {"KEY_CODE_NEW_GAME", "KEY_CODE_RETRY", "KEY_CODE_CLOSE"}});
    m.Make<HintPopupUI>("HintPopupUI", T::Hint, {"KEY_CODE_HINT_TITLE", {"KEY_CODE_CLOSE"}});
    m.Make<StandInAllClearPopupUI>("AllClearPopupUI", T::AllClear, {"KEY_CODE_ALL_CLEAR", {}, times.all_clear});
    m.Make<StandInGameResultPopupUI>("GameResultPopupUI", T::Result, {"KEY_CODE_RESULT_TITLE", {"KEY_CODE_NEW_GAME", "KEY_CODE_CLOSE"}});
    m.Make<StandInGainTrophyPopupUI>("GainTrophyPopupUI", T::GainTrophy, {"KEY_CODE_GAIN_TROPHY", {}, times.gain_trophy});
    m.Make<DailyResultPopupUI>("DailyResultPopupUI", T::DailyResult, {"KEY_CODE_DAILY_RESULT", {}, times.daily_result});
    struct Closing {
        const char* name;
        T type;
        const char* title;
    };
    m.Make<StandInOptionPopupUI>("OptionPopupUI", T::Option, {"KEY_CODE_OPTION_TITLE", {"KEY_CODE_CLOSE"}});
    m.Make<DailyChallengePopupUI>("DailyChallengePopupUI", T::DailyChallenge, {"KEY_CODE_DAILY_CHALLENGE_TITLE", {"KEY_CODE_CLOSE"}});
    const Closing closing[] = {{"ThemePopupUI", T::Theme, "KEY_CODE_THEME_TITLE"},
                               {"HelpPopupUI", T::Help, "KEY_CODE_HELP_TITLE"},
                               {"StatisticsPopupUI", T::Statistics, "KEY_CODE_STATISTICS_TITLE"},
                               {"CollectionPopupUI", T::Collection, "KEY_CODE_COLLECTION_TITLE"},
                               {"OtherGamePopupUI", T::OtherGame, "KEY_CODE_OTHER_GAME_TITLE"}};
    for (const Closing& c : closing) m.Make<ClosingPopupUI>(c.name, c.type, {c.title, {"KEY_CODE_CLOSE"}});
}

}  // namespace Client::UI
