/*
 * Declares the options popup and the layout type it switches between. The popup owns the events
 * and the set of layouts, while a layout only holds references to its control groups and fills
 * them on request. The screen's lifecycle calls reach the active layout through layouts_, so
 * Refresh and RefreshSuit do nothing while no layout is active.
 */
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/data/definition_enums.h"
#include "engine/handle.h"
#include "ui/layout_owner.h"
#include "ui/option_groups_ui.h"
#include "ui/orientation_ui.h"
#include "ui/screen_ui.h"

namespace Client::UI {

// One layout of the options. The suit group and the auto-move row are optional.
class Option_OrientationUI : public OrientationUI {
public:
    static constexpr const char* kTypeName = "Option_OrientationUI";
    static void DescribeFields(engine::ComponentTypeBuilder<Option_OrientationUI>& type);

    // Reads every option into the controls.
    void Active();
    // Reads only the suit and language groups again. The base switches and the auto-move row keep
    // what Active last gave them.
    void Refresh();
    void RefreshSuit();

    // The group getters return null for a group the layout lacks, so callers test the result.
    Option_BaseUI* baseUI() const { return base_ui_.get(); }
    Option_SuitUI* suitUI() const { return suit_ui_.get(); }
    Option_AutoMoveUI* autoMoveUI() const { return auto_move_ui_.get(); }
    Option_LocalizeUI* localizeUI() const { return localize_ui_.get(); }

private:
    engine::Ref<Option_BaseUI> base_ui_;
    engine::Ref<Option_SuitUI> suit_ui_;
    engine::Ref<Option_AutoMoveUI> auto_move_ui_;
    engine::Ref<Option_LocalizeUI> localize_ui_;
    engine::Ref<Option_HelpUI> help_ui_;
};

// The settings: it shows the option values and raises one event per control; it writes nothing.
class OptionPopupUI : public PopupUI, public LayoutOwner {
public:
    static constexpr const char* kTypeName = "OptionPopupUI";
    using SpiderSuitType = Data::Definition::SpiderSuitType;

    PopupUIType Type() const override { return PopupUIType::Option; }
    void Init() override;
    // Clear empties the orientation map and the active layout but keeps the list of adopted
    // layouts, so a later Init can register them again.
    void UnInit() override { layouts_.Clear(); }
    void Active(const Base::Params& param) override;
    void Deactive() override;
    void Refresh() override;
    void RefreshSuit();
    // A turn goes through the same path as opening, so the new layout shows current values.
    void ChangedOrientation(engine::ScreenOrientation orientation) override { ActiveUI(orientation); }
    // Only raises onClose; the popup stays visible until Deactive is called.
    void CloseEvent() override { OnCloseClick(); }
    void ActiveUI(engine::ScreenOrientation orientation);

    void OnChangeMusicToggle(bool enable);
    void OnChangeSoundEffectToggle(bool enable);
    void OnChangeVibrationToggle(bool enable);
    void OnChangeLeftHandToggle(bool enable);
    void OnChangeAutoMoveToggle(bool enable);
    void OnChangeSuitTypeToggle(SpiderSuitType suit_type);
    void OnSelectLanguage(const std::string& language);
    void OnChangeNotificationToggle(bool enable);
    void OnCustomerCenterClick();
    void OnPrivacyPolicyClick();
    void OnCloseClick();

    // Each event holds one listener: a new assignment replaces the old one, and an unset event is
    // skipped.
    std::function<void(bool)> onChangeMusic;
    std::function<void(bool)> onChangeSoundEffect;
    std::function<void(bool)> onChangeVibaration;
    std::function<void(bool)> onChangeLeftHand;
    std::function<void(bool)> onChangeAutoMove;
    std::function<void(SpiderSuitType)> onChangeSuitType;
    std::function<void(const std::string&)> onSelectLanguage;
    std::function<void(bool)> onChangeNotification;
    std::function<void()> onCustomerCenter;
    std::function<void()> onPrivacyPolicy;
    std::function<void()> onClose;

    // Null before the first ActiveUI and again after Deactive.
    Option_OrientationUI* activedUI() const { return layouts_.active(); }

    // A layout without its base or language group is left out (logged).
    bool AdoptLayout(engine::Object& root) override;
    std::function<void()> FindHandler(std::string_view name) override;

private:
    // Called by AdoptLayout once the required groups are known to be present.
    void Connect(Option_OrientationUI& layout);

    OrientationLayouts<Option_OrientationUI> layouts_;
};

}  // namespace Client::UI
