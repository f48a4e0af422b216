/*
 * Turns one theme's unlock rule and the player's progress into what the lock display shows. Set
 * does the whole job: it stores the rule and record, picks the count that matches the unlock type,
 * and either hides the display when the goal is met or passes count and goal to ShowProgress. The
 * template bodies live here, so the instantiations at the end are what make the four theme kinds
 * usable elsewhere.
 */
#include "ui/theme_unlock.h"

#include <string>

#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/sprite_json.h"
#include "records/game_manager.h"

namespace Halvane::UISystem {
namespace {

void Show(const engine::Ref<engine::Object>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// T is the concrete component class, so one list of field names serves the four theme kinds. The
// two bar sprites are plain optional values, while the other entries are references to objects or
// components.
template <class Record, Common::ThemeKind kKind>
template <class T>
void ThemeUnlock<Record, kKind>::DescribeUnlockFields(engine::ComponentTypeBuilder<T>& type) {
    using Sprite = std::optional<engine::Sprite>;
    type.template Reference<engine::Text>("unlock_text", &T::m_unlockText)
        .template Reference<engine::Object>("unlock_root", &T::m_unlockRoot)
        .template Reference<engine::Object>("ad_icon", &T::m_adIcon)
        .template Reference<engine::Object>("wins_text", &T::m_winsText)
        .template Reference<engine::Slider>("progress_slider", &T::m_progressSlider)
        .template Reference<engine::Object>("lock_icon", &T::m_lockIcon)
        .template Reference<engine::Image>("progress_bar_image", &T::m_progressBarImage)
        .template Field<Sprite>("ad_bar_sprite", &T::m_adBarSprite)
        .template Field<Sprite>("clear_bar_sprite", &T::m_clearBarSprite);
}

// The goal must not be zero, because it is the divisor. Set returns early on a zero goal before it
// can get here.
template <class Record, Common::ThemeKind kKind>
void ThemeUnlock<Record, kKind>::ShowProgress(int count, int goal) {
    if (m_unlockText) m_unlockText->SetText(std::to_string(count) + "/" + std::to_string(goal));
    // Both casts keep the division fractional: 3 of 10 gives 0.3, where whole numbers would give
    // 0.
    if (m_progressSlider) m_progressSlider->SetValue(static_cast<float>(count) / static_cast<float>(goal));
}

template <class Record, Common::ThemeKind kKind>
void ThemeUnlock<Record, kKind>::Set(const Common::UnlockData* unlock_data, Record* skin_info,
                                     engine::Object* notice_icon) {
    // The reset comes first so that a null row leaves unlockData() null instead of showing the
    // previous theme's rule. The row is copied, but the record is kept as a bare pointer and must
    // outlive its use here.
    m_unlockData.reset();
    if (unlock_data) m_unlockData = *unlock_data;
    m_skinInfo = skin_info;
    if (unlock_data == nullptr || unlock_data->Value == 0) {
        Show(m_unlockRoot, false);
        return;
    }
    Show(m_unlockRoot, true);
    const int goal = unlock_data->Value;
    switch (unlock_data->UnlockType()) {
        case Common::EUnlockType::Clear: {
            if (m_progressBarImage) m_progressBarImage->SetSprite(m_clearBarSprite);
            Show(m_adIcon, false);
            const int total = Common::GameManager::TotalClear();
            if (total >= goal) {
                if (notice_icon) {
                    // The new mark shows only for a theme whose goal is met and whose notice has
                    // not been clicked yet, that is, while the lookup by kind and index gives 0.
                    notice_icon->SetActive(Common::ThemeKinds::NoticeClicked(kKind, unlock_data->Index()) == 0);
                }
                Show(m_unlockRoot, false);
                return;
            }
            ShowProgress(total, goal);
            return;
        }
        case Common::EUnlockType::WatchAD: {
            if (m_progressBarImage) m_progressBarImage->SetSprite(m_adBarSprite);
            Show(m_lockIcon, false);
            Show(m_winsText, false);
            // A missing record counts as no ads watched, so a goal of 3 shows "0/3" and an empty
            // bar.
            const int watched = skin_info ? skin_info->WatchADCount() : 0;
            if (watched >= goal) {
                // Reaching the ad goal collects the theme from here, on each Set that finds enough
                // ads. The clear branch makes no such call.
                Common::ThemeKinds::Collect(kKind, unlock_data->Index());
                Show(m_unlockRoot, false);
                return;
            }
            ShowProgress(watched, goal);
            return;
        }
        default:
            return;
    }
}

template class ThemeUnlock<Client::Info::User::CardFrontSkinInfo, Common::ThemeKind::CardFront>;
template class ThemeUnlock<Client::Info::User::CardBackSkinInfo, Common::ThemeKind::CardBack>;
template class ThemeUnlock<Client::Info::User::GameBgSkinInfo, Common::ThemeKind::Background>;
template class ThemeUnlock<Client::Info::User::CardAnimationInfo, Common::ThemeKind::CardAnimation>;
// Instantiating the class does not instantiate its member templates, so each kind needs this
// second line naming its component class.
template void ThemeUnlock<Client::Info::User::CardFrontSkinInfo, Common::ThemeKind::CardFront>::DescribeUnlockFields(
    engine::ComponentTypeBuilder<CardThemeUnlock>&);
template void ThemeUnlock<Client::Info::User::CardBackSkinInfo, Common::ThemeKind::CardBack>::DescribeUnlockFields(
    engine::ComponentTypeBuilder<CardBackThemeUnlock>&);
template void ThemeUnlock<Client::Info::User::GameBgSkinInfo, Common::ThemeKind::Background>::DescribeUnlockFields(
    engine::ComponentTypeBuilder<BGThemeUnlock>&);
template void ThemeUnlock<Client::Info::User::CardAnimationInfo, Common::ThemeKind::CardAnimation>::DescribeUnlockFields(
    engine::ComponentTypeBuilder<AniThemeUnlock>&);

}  // namespace Halvane::UISystem
