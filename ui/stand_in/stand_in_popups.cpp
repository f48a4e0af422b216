#include "ui/stand_in/stand_in_popups.h"

#include "core/info/time_span.h"
#include "engine/object.h"
#include "engine/world.h"
#include "table/records/game_result.h"

namespace Client::UI {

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

void BuildStandInPopups(engine::Object& parent, std::vector<engine::Ref<PopupUI>>& list, engine::Color blocker) {
    using T = PopupUIType;
    Maker m{parent, list, blocker};
    struct Closing {
        const char* name;
        T type;
        const char* title;
    };
    m.Make<DailyChallengePopupUI>("DailyChallengePopupUI", T::DailyChallenge, {"KEY_CODE_DAILY_CHALLENGE_TITLE", {"KEY_CODE_CLOSE"}});
    const Closing closing[] = {{"CollectionPopupUI", T::Collection, "KEY_CODE_COLLECTION_TITLE"}};
    for (const Closing& c : closing) m.Make<ClosingPopupUI>(c.name, c.type, {c.title, {"KEY_CODE_CLOSE"}});
}

}  // namespace Client::UI
