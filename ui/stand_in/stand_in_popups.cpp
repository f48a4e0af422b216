#include "ui/stand_in/stand_in_popups.h"

#include "core/info/time_span.h"
#include "engine/object.h"
#include "engine/world.h"
#include "rule/hint_result.h"
#include "table/records/game_result.h"

namespace Client::UI {

void HintPopupUI::OnActive(const Base::Params& param) {
    const auto hints = param.TryGet<std::vector<Rule::HintResult>>("hint_list");
    // A missing hint list reads as zero hints, and SetLines blanks the other lines.
    SetLines({"hints: " + std::to_string(hints ? hints->size() : 0)});
}

namespace {
struct Maker {
    engine::Object& parent;
    std::vector<engine::Ref<PopupUI>>& list;
    engine::Color blocker;

    template <class T>
    void Make(const char* name, PopupUIType type, StandInPopupUI::Look look) {
        // The first popup of a type wins, so one already in the list is kept and a second call
        // adds no duplicate. Empty references are passed over.
        for (const auto& ref : list) {
            if (const PopupUI* popup = ref.get(); popup && popup->Type() == type) return;
        }
        engine::Object* object = parent.world().CreateObject(name, &parent);
        T* popup = object->AddComponent<T>();
        popup->Build(type, std::move(look), blocker);
        // Added only after Build, so the list never receives a popup without its nodes.
        list.emplace_back(popup);
    }
};
}  // namespace

void BuildStandInPopups(engine::Object& parent, std::vector<engine::Ref<PopupUI>>& list, engine::Color blocker,
                        const StandInPopupTimes& times) {
    using T = PopupUIType;
    Maker m{parent, list, blocker};
    m.Make<HintPopupUI>("HintPopupUI", T::Hint, {"KEY_CODE_HINT_TITLE", {"KEY_CODE_CLOSE"}});
    m.Make<DailyResultPopupUI>("DailyResultPopupUI", T::DailyResult, {"KEY_CODE_DAILY_RESULT", {}, times.daily_result});
}

}  // namespace Client::UI
