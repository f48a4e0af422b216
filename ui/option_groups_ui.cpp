/*
 * Fills the rows of the option screens from the stored game options and reports the player's
 * changes through callbacks. Group Init calls pass each option's value to its row, and the rows'
 * Awake hooks turn widget events into those callbacks. Nothing here writes an option back; that is
 * left to whoever sets the callbacks. Missing widgets or option data are skipped or read as off.
 */
#include "ui/option_groups_ui.h"

#include "core/info/option_infos.h"
#include "engine/base/log.h"
#include "engine/component_registry.h"
#include "engine/localization.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/sprite.h"

namespace Client::UI {


void Option_SwitchItemUI::Awake() {
    if (engine::Toggle* t = toggle_.get()) t->onValueChanged.Add([this](bool on) { OnChangedValue(on); });
}

// Sets the starting state without raising the toggle's change event, so loading an option is not
// reported as a player's change. The ready hooks run instead, and they must be assigned before
// this call to be noticed.
void Option_SwitchItemUI::Init(bool on_off) {
    if (engine::Toggle* t = toggle_.get()) t->SetIsOnWithoutNotify(on_off);
    if (on_off && onReadyOn) onReadyOn();
    if (!on_off && OnReadyOff) OnReadyOff();
}

// The hook for the specific state runs before the general one, so onChangeToggle sees whatever
// onOnToggle or onOffToggle has already done.
void Option_SwitchItemUI::OnChangedValue(bool changed) {
    if (changed && onOnToggle) onOnToggle();
    if (!changed && onOffToggle) onOffToggle();
    if (onChangeToggle) onChangeToggle(changed);
}

void Option_BaseItemUI::DescribeFields(engine::ComponentTypeBuilder<Option_BaseItemUI>& type) {
    type.Reference<engine::Toggle>("toggle", &Option_BaseItemUI::toggle_);
}

void Option_LocalizeNotificationUI::DescribeFields(engine::ComponentTypeBuilder<Option_LocalizeNotificationUI>& type) {
    type.Reference<engine::Toggle>("toggle", &Option_LocalizeNotificationUI::toggle_);
}

void Option_AutoMoveUI::DescribeFields(engine::ComponentTypeBuilder<Option_AutoMoveUI>& type) {
    type.Reference<engine::Toggle>("toggle", &Option_AutoMoveUI::toggle_);
}

void Option_AutoMoveUI::Init() {
    const auto* freecell = Info::GameOptionInfo<Info::FreeCellOptionInfo>::instance();
    // Without the FreeCell options the switch starts as off.
    Option_SwitchItemUI::Init(freecell && freecell->isAutoMovable());
}

void Option_SuitUI::DescribeFields(engine::ComponentTypeBuilder<Option_SuitUI>& type) {
    type.References("toggle_list", &Option_SuitUI::toggle_list_);
}

void Option_SuitUI::Awake() {
    const std::function<void(bool)> handlers[] = {[this](bool on) { OnSelectSuit1Toggle(on); },
                                                  [this](bool on) { OnSelectSuit2Toggle(on); },
                                                  [this](bool on) { OnSelectSuit3Toggle(on); }};
    // Stops at the shorter of the list and the three handlers, so a layout with fewer toggles
    // works and extra ones stay unconnected.
    for (size_t i = 0; i < toggle_list_.size() && i < 3; ++i) {
        if (engine::Toggle* t = toggle_list_[i].get()) t->onValueChanged.Add(handlers[i]);
    }
}

void Option_SuitUI::Refresh() {
    const auto* spider = Info::GameOptionInfo<Info::SpiderOptionInfo>::instance();
    if (!spider) return;
    // The suit type's numeric value is used as the position in toggle_list_, so the authored order
    // of the toggles has to follow the enum's values. A value outside the list selects nothing.
    const int index = static_cast<int>(spider->spiderSuitType());
    if (index < 0 || index >= static_cast<int>(toggle_list_.size())) return;
    if (engine::Toggle* t = toggle_list_[static_cast<size_t>(index)].get()) t->SetIsOn(true);
}

// Reacts only to a toggle being switched on; the one going off in the same change is ignored, so a
// switch between suits is reported once.
void Option_SuitUI::OnSelectSuit1Toggle(bool select) {
    if (select && onChangeSuitType) onChangeSuitType(Data::Definition::SpiderSuitType::Suit_1);
}

void Option_SuitUI::OnSelectSuit2Toggle(bool select) {
    if (select && onChangeSuitType) onChangeSuitType(Data::Definition::SpiderSuitType::Suit_2);
}

void Option_SuitUI::OnSelectSuit3Toggle(bool select) {
    // The third toggle stands for four suits; there is no three-suit choice.
    if (select && onChangeSuitType) onChangeSuitType(Data::Definition::SpiderSuitType::Suit_4);
}

void Option_LocalizeLanguageUI::DescribeFields(engine::ComponentTypeBuilder<Option_LocalizeLanguageUI>& type) {
    type.Reference("dropdown", &Option_LocalizeLanguageUI::dropdown_)
        .Reference("country_image", &Option_LocalizeLanguageUI::country_image_)
        .Reference("country_text", &Option_LocalizeLanguageUI::country_text_)
        .Field("language_list", &Option_LocalizeLanguageUI::language_list_);
}

void Option_LocalizeLanguageUI::Awake() {
    if (engine::Dropdown* d = dropdown_.get()) d->onValueChanged.Add([this](int index) { OnSelectLanguage(index); });
}

// Refresh comes first so that the name and flag are set even when the row has no dropdown.
void Option_LocalizeLanguageUI::Init() {
    Refresh();
    const engine::Localization* localization = engine::Localization::Current();
    engine::Dropdown* d = dropdown_.get();
    if (!localization || !d) return;
    std::vector<std::string> entries;
    // Stays -1 when the current language is not in the list, leaving no entry selected. If the
    // language is listed twice, the first match wins.
    int selected = -1;
    for (size_t i = 0; i < language_list_.size(); ++i) {
        // One entry is added per language in the same order, because OnSelectLanguage uses the
        // dropdown index directly on language_list_.
        entries.push_back(localization->Text("KEY_LANGUAGE", language_list_[i]));
        if (selected < 0 && language_list_[i] == localization->CurrentLanguage()) selected = static_cast<int>(i);
    }
    d->SetOptions(std::move(entries));
    // Set without notifying, so filling the dropdown does not call onSelectEvent as if the player
    // had picked a language.
    d->SetValueWithoutNotify(selected);
}

void Option_LocalizeLanguageUI::Refresh() {
    const engine::Localization* localization = engine::Localization::Current();
    if (!localization) return;
    if (engine::Text* name = country_text_.get()) name->SetText(localization->Text("KEY_LANGUAGE"));
    engine::Image* flag = country_image_.get();
    engine::Resources* resources = engine::Resources::Current();
    if (!flag || !resources) return;
    const auto sprite = localization->Sprite("KEY_COUNTRY_FLAG");
    // A language without a flag entry clears the image, so the previous language's flag does not
    // remain.
    flag->SetSprite(sprite ? engine::Sprite::FromAtlas(*resources, sprite->atlas, sprite->sprite) : std::nullopt);
}

void Option_LocalizeLanguageUI::OnSelectLanguage(int index) {
    // Rejects -1, the value for no selection, as well as an index past the list.
    if (index < 0 || index >= static_cast<int>(language_list_.size())) return;
    if (onSelectEvent) onSelectEvent(language_list_[static_cast<size_t>(index)]);
}

void Option_BaseUI::DescribeFields(engine::ComponentTypeBuilder<Option_BaseUI>& type) {
    type.Reference("music_ui", &Option_BaseUI::music_ui_)
        .Reference("sound_effect_ui", &Option_BaseUI::sound_effect_ui_)
        .Reference("vibration_ui", &Option_BaseUI::vibration_ui_)
        .Reference("left_handed_ui", &Option_BaseUI::left_handed_ui_)
        .Reference("language_ui", &Option_BaseUI::language_ui_);
}

void Option_BaseUI::Init() {
    const auto* base = Info::GameOptionInfo<Info::BaseGameOptionInfo>::instance();
    // Without the base options the four switches keep their present state, while the language row
    // below is still initialised.
    if (base) {
        if (auto* row = music_ui_.get()) row->Init(base->isBgm());
        if (auto* row = sound_effect_ui_.get()) row->Init(base->isFx());
        if (auto* row = vibration_ui_.get()) row->Init(base->isVibration());
        if (auto* row = left_handed_ui_.get()) row->Init(base->isLeftHand());
    }
    if (auto* language = language_ui_.get()) language->Init();
}

void Option_LocalizeUI::DescribeFields(engine::ComponentTypeBuilder<Option_LocalizeUI>& type) {
    type.Reference("language_ui", &Option_LocalizeUI::language_ui_)
        .Reference("notification_ui", &Option_LocalizeUI::notification_ui_);
}

void Option_LocalizeUI::Init() {
    if (auto* language = language_ui_.get()) language->Init();
    const auto* base = Info::GameOptionInfo<Info::BaseGameOptionInfo>::instance();
    // Unlike the switches in Option_BaseUI, this row is initialised even without the base options,
    // and then starts as off.
    if (auto* row = notification_ui_.get()) row->Init(base && base->isNotification());
}

// Updates only the language name and flag; the dropdown entries and the notification switch keep
// what Init gave them.
void Option_LocalizeUI::Refresh() {
    if (auto* language = language_ui_.get()) language->Refresh();
}

}  // namespace Client::UI
