#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/base/mono_cache.h"
#include "core/data/definition_enums.h"
#include "engine/dropdown.h"
#include "engine/handle.h"
#include "engine/image.h"
#include "engine/toggle.h"

namespace Client::UI {

// An on/off row of the options. Init puts its switch to the value without raising a change; a flip
// by the player raises onOnToggle or onOffToggle, then onChangeToggle.
class Option_SwitchItemUI : public Base::MonoCache {
public:
    void Init(bool on_off);
    void OnChangedValue(bool changed);
    engine::Toggle* toggle() const { return toggle_.get(); }

    std::function<void()> onReadyOn;
    std::function<void()> OnReadyOff;
    std::function<void()> onOnToggle;
    std::function<void()> onOffToggle;
    std::function<void(bool)> onChangeToggle;

protected:
    void Awake() override;
    engine::Ref<engine::Toggle> toggle_;
};

class Option_BaseItemUI : public Option_SwitchItemUI {
public:
    static constexpr const char* kTypeName = "Option_BaseItemUI";
    static void DescribeFields(engine::ComponentTypeBuilder<Option_BaseItemUI>& type);
};

class Option_LocalizeNotificationUI : public Option_SwitchItemUI {
public:
    static constexpr const char* kTypeName = "Option_LocalizeNotificationUI";
    static void DescribeFields(engine::ComponentTypeBuilder<Option_LocalizeNotificationUI>& type);
};

// FreeCell's auto-move row.
class Option_AutoMoveUI : public Option_SwitchItemUI {
public:
    static constexpr const char* kTypeName = "Option_AutoMoveUI";
    static void DescribeFields(engine::ComponentTypeBuilder<Option_AutoMoveUI>& type);
    void Init();
};

// The three suit toggles, one exclusive group in the order one, two, four suits.
class Option_SuitUI : public Base::MonoCache {
public:
    static constexpr const char* kTypeName = "Option_SuitUI";
    static void DescribeFields(engine::ComponentTypeBuilder<Option_SuitUI>& type);

    void Init() { Refresh(); }
    // Switches on the toggle of the option record's suit count (Suit_1 0, Suit_2 1, Suit_4 2).
    void Refresh();
    void OnSelectSuit1Toggle(bool select);
    void OnSelectSuit2Toggle(bool select);
    void OnSelectSuit3Toggle(bool select);
    const std::vector<engine::Ref<engine::Toggle>>& toggles() const { return toggle_list_; }

    std::function<void(Data::Definition::SpiderSuitType)> onChangeSuitType;

protected:
    void Awake() override;

private:
    std::vector<engine::Ref<engine::Toggle>> toggle_list_;
};

// The language chooser: a drop-down of the languages, each under its own name, and the current
// language's flag and name.
class Option_LocalizeLanguageUI : public Base::MonoCache {
public:
    static constexpr const char* kTypeName = "Option_LocalizeLanguageUI";
    static void DescribeFields(engine::ComponentTypeBuilder<Option_LocalizeLanguageUI>& type);

    void Init();
    void Refresh();
    // Only an index inside the list raises onSelectEvent.
    void OnSelectLanguage(int index);
    engine::Dropdown* dropdown() const { return dropdown_.get(); }
    engine::Image* countryImage() const { return country_image_.get(); }
    engine::Text* countryText() const { return country_text_.get(); }
    const std::vector<std::string>& languageList() const { return language_list_; }

    std::function<void(const std::string&)> onSelectEvent;

protected:
    void Awake() override;

private:
    engine::Ref<engine::Dropdown> dropdown_;
    engine::Ref<engine::Image> country_image_;
    engine::Ref<engine::Text> country_text_;
    std::vector<std::string> language_list_{"English", "Korean", "Japanese"};
};

class Option_BaseUI : public Base::MonoCache {
public:
    static constexpr const char* kTypeName = "Option_BaseUI";
    static void DescribeFields(engine::ComponentTypeBuilder<Option_BaseUI>& type);
    // The four switches from the base options, then the language chooser.
    void Init();
    Option_BaseItemUI* music() const { return music_ui_.get(); }
    Option_BaseItemUI* soundEffect() const { return sound_effect_ui_.get(); }
    Option_BaseItemUI* vibration() const { return vibration_ui_.get(); }
    Option_BaseItemUI* leftHanded() const { return left_handed_ui_.get(); }
    Option_LocalizeLanguageUI* language() const { return language_ui_.get(); }

private:
    engine::Ref<Option_BaseItemUI> music_ui_;
    engine::Ref<Option_BaseItemUI> sound_effect_ui_;
    engine::Ref<Option_BaseItemUI> vibration_ui_;
    engine::Ref<Option_BaseItemUI> left_handed_ui_;
    engine::Ref<Option_LocalizeLanguageUI> language_ui_;
};

class Option_LocalizeUI : public Base::MonoCache {
public:
    static constexpr const char* kTypeName = "Option_LocalizeUI";
    static void DescribeFields(engine::ComponentTypeBuilder<Option_LocalizeUI>& type);
    void Init();
    void Refresh();
    Option_LocalizeLanguageUI* language() const { return language_ui_.get(); }
    Option_LocalizeNotificationUI* notification() const { return notification_ui_.get(); }

private:
    engine::Ref<Option_LocalizeLanguageUI> language_ui_;
    engine::Ref<Option_LocalizeNotificationUI> notification_ui_;
};

// The help group; its buttons go to the popup's handlers.
class Option_HelpUI : public Base::MonoCache {
public:
    static constexpr const char* kTypeName = "Option_HelpUI";
    void OnCustomerCenterClick() {}
    void OnPrivacyPolicyClick() {}
};

}  // namespace Client::UI
