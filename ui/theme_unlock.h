#pragma once

#include <optional>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/image.h"
#include "engine/slider.h"
#include "engine/sprite.h"
#include "records/theme_info_managers.h"
#include "records/theme_kind.h"
#include "records/unlock_data.h"

namespace engine {
template <class T>
class ComponentTypeBuilder;
class Object;
}  // namespace engine

namespace Halvane::UISystem {

// The lock display of one theme list cell: a bar and a "{won}/{goal}" or "{ads}/{goal}" count, with
// a padlock or an ad icon. Setting it from the cell's unlock row and theme record also completes an
// ad unlock once enough ads were watched. It keeps no state beyond the two references.
template <class Record, Common::ThemeKind kKind>
class ThemeUnlock : public engine::Component {
public:
    // `notice_icon` is the cell's new-theme mark. A record without an unlock row has no rule: the
    // lock display hides and nothing else changes.
    void Set(const Common::UnlockData* unlock_data, Record* skin_info, engine::Object* notice_icon);

    const Common::UnlockData* unlockData() const { return m_unlockData ? &*m_unlockData : nullptr; }
    Record* skinInfo() const { return m_skinInfo; }

    engine::Ref<engine::Text> m_unlockText;
    engine::Ref<engine::Object> m_unlockRoot;
    engine::Ref<engine::Object> m_adIcon;
    engine::Ref<engine::Object> m_winsText;
    engine::Ref<engine::Slider> m_progressSlider;
    engine::Ref<engine::Object> m_lockIcon;
    engine::Ref<engine::Image> m_progressBarImage;
    std::optional<engine::Sprite> m_adBarSprite;
    std::optional<engine::Sprite> m_clearBarSprite;

protected:
    template <class T>
    static void DescribeUnlockFields(engine::ComponentTypeBuilder<T>& type);

private:
    void ShowProgress(int count, int goal);

    std::optional<Common::UnlockData> m_unlockData;
    Record* m_skinInfo = nullptr;
};

class CardThemeUnlock final : public ThemeUnlock<Client::Info::User::CardFrontSkinInfo, Common::ThemeKind::CardFront> {
public:
    static constexpr const char* kTypeName = "CardThemeUnlock";
    static void DescribeFields(engine::ComponentTypeBuilder<CardThemeUnlock>& type) { DescribeUnlockFields(type); }
};
class CardBackThemeUnlock final : public ThemeUnlock<Client::Info::User::CardBackSkinInfo, Common::ThemeKind::CardBack> {
public:
    static constexpr const char* kTypeName = "CardBackThemeUnlock";
    static void DescribeFields(engine::ComponentTypeBuilder<CardBackThemeUnlock>& type) { DescribeUnlockFields(type); }
};
class BGThemeUnlock final : public ThemeUnlock<Client::Info::User::GameBgSkinInfo, Common::ThemeKind::Background> {
public:
    static constexpr const char* kTypeName = "BGThemeUnlock";
    static void DescribeFields(engine::ComponentTypeBuilder<BGThemeUnlock>& type) { DescribeUnlockFields(type); }
};
class AniThemeUnlock final : public ThemeUnlock<Client::Info::User::CardAnimationInfo, Common::ThemeKind::CardAnimation> {
public:
    static constexpr const char* kTypeName = "AniThemeUnlock";
    static void DescribeFields(engine::ComponentTypeBuilder<AniThemeUnlock>& type) { DescribeUnlockFields(type); }
};

}  // namespace Halvane::UISystem
