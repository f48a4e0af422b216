/*
 * Shows the picture and name of the trophy it is given, then opens the popup. Active turns the
 * trophy into one index used for both lists, so AdoptLayout has to fill them first.
 */
#include "ui/gain_trophy_popup_ui.h"

#include <string>

#include "core/info/daily_challenge_trophy_type.h"
#include "engine/base/log.h"
#include "engine/object.h"

namespace Client::UI {

namespace {

void ShowOnly(const std::vector<engine::Ref<engine::Object>>& list, int index) {
    for (const auto& ref : list) {
        if (engine::Object* o = ref.get()) o->SetActive(false);
    }
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    if (engine::Object* o = list[static_cast<size_t>(index)].get()) o->SetActive(true);
}

}  // namespace

void GainTrophyPopupUI::Active(const Base::Params& param) {
    SetActive(true);
    using Trophy = Info::User::DailyChallengeTrophyType;
    Trophy trophy = Trophy::None;
    if (auto value = param.TryGet<Trophy>("TROPHY_TYPE")) {
        trophy = *value;
    } else {
        engine::Log::Error("ui", "GainTrophyPopupUI: no trophy under \"TROPHY_TYPE\"; none shown");
    }
    // Trophy value 1 gives index 0, the Bronze entry; value 0 gives -1, which ShowOnly takes as
    // "hide them all".
    const int index = static_cast<int>(trophy) - 1;
    ShowOnly(trophy_image_list_, index);
    ShowOnly(name_text_list_, index);
    Open();
}

bool GainTrophyPopupUI::AdoptLayout(engine::Object& root) {
    if (!AdoptRoot(root)) return false;
    for (const char* name : {"Bronze", "Silver", "Gold"}) {
        // Both lists grow in the same order, so one index picks a matching picture and name.
        // Reordering the names would shift which trophy value shows which.
        trophy_image_list_.emplace_back(root.FindChild(std::string("Root/Panel/Trophies/") + name));
        name_text_list_.emplace_back(root.FindChild(std::string("Root/Panel/Names/") + name));
    }
    return true;
}

}  // namespace Client::UI
