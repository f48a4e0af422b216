/*
 * Fills the active orientation's list with the languages the localization offers and hands a
 * tapped row's language outward through callbacks: row, list, popup, then the popup's opener. The
 * mark is read from the option record, which nothing here writes, so after a choice the record has
 * to change and Refresh has to run before the mark moves. Init wires the lists before the popup is
 * used; Active, an orientation change and Deactive then decide which layout is shown.
 */
#include "ui/select_language_popup_ui.h"

#include "core/info/game_option_info.h"
#include "core/info/option_infos.h"
#include "engine/component_registry.h"
#include "engine/localization.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/sprite.h"
#include "ui/ui_manager.h"

namespace Client::UI {

void SelectLanguage_ListItemUI::DescribeFields(engine::ComponentTypeBuilder<SelectLanguage_ListItemUI>& type) {
    type.Reference("country_image", &SelectLanguage_ListItemUI::country_image_)
        .Reference("country_text", &SelectLanguage_ListItemUI::country_text_)
        .Reference("select_image", &SelectLanguage_ListItemUI::select_image_);
}

// The language is stored first because the closing refresh compares it with the option record.
// Without a localization the name and flag keep what they had, but the mark is still updated.
void SelectLanguage_ListItemUI::Init(const std::string& language) {
    language_ = language;
    const engine::Localization* localization = engine::Localization::Current();
    if (localization) {
        if (engine::Text* name = country_text_.get()) name->SetText(localization->Text("KEY_LANGUAGE", language));
        engine::Image* flag = country_image_.get();
        engine::Resources* resources = engine::Resources::Current();
        if (flag && resources) {
            // A language without a flag entry clears the sprite, so a row that is filled again
            // does not keep the previous language's flag.
            const auto sprite = localization->Sprite("KEY_COUNTRY_FLAG", language);
            flag->SetSprite(sprite ? engine::Sprite::FromAtlas(*resources, sprite->atlas, sprite->sprite) : std::nullopt);
        }
    }
    RefreshSelectLanguage();
}

void SelectLanguage_ListItemUI::RefreshSelectLanguage() {
    const auto* option = Info::GameOptionInfo<Info::LocalizationGameOptionInfo>::instance();
    // The empty check keeps a row that was never given a language from matching an option record
    // whose language is empty. A missing record unmarks the row.
    SelectLanguage(option && !language_.empty() && option->language() == language_);
}

void SelectLanguage_ListItemUI::SelectLanguage(bool select) {
    if (engine::Object* mark = select_image_.get()) mark->SetActive(select);
}

void SelectLanguage_ListItemUI::OnPointerClick(const engine::PointerEventData&) {
    if (onSelectEvent) onSelectEvent(language_);
}

void SelectLanguage_ListUI::DescribeFields(engine::ComponentTypeBuilder<SelectLanguage_ListUI>& type) {
    type.References("item_ui_list", &SelectLanguage_ListUI::item_ui_list_);
}

void SelectLanguage_ListUI::Awake() {
    for (const auto& ref : item_ui_list_) {
        if (SelectLanguage_ListItemUI* row = ref.get()) {
            // The list's callback is looked up at tap time, so its owner may set or replace it
            // after this runs. The closure holds a plain pointer to the list, which must outlive
            // the row's use of it.
            row->onSelectEvent = [this](const std::string& language) {
                if (onSelectLanguage) onSelectLanguage(language);
            };
        }
    }
}

void SelectLanguage_ListUI::Init() {
    const engine::Localization* localization = engine::Localization::Current();
    const std::vector<std::string> languages = localization ? localization->Languages() : std::vector<std::string>{};
    // With 3 languages and 5 rows, rows 0 to 2 are filled and rows 3 and 4 are hidden. An empty
    // reference still uses up its index: if row 1 is missing, languages[1] is not shown and row 2
    // still gets languages[2].
    for (size_t i = 0; i < item_ui_list_.size(); ++i) {
        SelectLanguage_ListItemUI* row = item_ui_list_[i].get();
        if (!row) continue;
        row->SetActive(i < languages.size());
        if (i < languages.size()) row->Init(languages[i]);
    }
}

void SelectLanguage_ListUI::Refresh() {
    for (const auto& ref : item_ui_list_) {
        if (SelectLanguage_ListItemUI* row = ref.get()) row->Refresh();
    }
}

void SelectLanguage_OrientationUI::DescribeFields(engine::ComponentTypeBuilder<SelectLanguage_OrientationUI>& type) {
    type.Field<engine::ScreenOrientation>("orientation", &SelectLanguage_OrientationUI::orientation_)
        .Reference("list_ui", &SelectLanguage_OrientationUI::list_ui_);
}

void SelectLanguagePopupUI::Init() {
    layouts_.Register();
    // Lists are wired here and not in ActiveUI, so a layout that joins after this loop has no tap
    // callback until Init runs again.
    for (SelectLanguage_OrientationUI* layout : layouts_.all()) {
        if (SelectLanguage_ListUI* list = layout->listUI()) {
            list->onSelectLanguage = [this](const std::string& language) { OnSelectLanguage(language); };
        }
    }
    Deactive();
}

void SelectLanguagePopupUI::Active(const Base::Params&) {
    SetActive(true);
    ActiveUI(UIManager::CurrentOrientation());
}

void SelectLanguagePopupUI::ActiveUI(engine::ScreenOrientation orientation) {
    SelectLanguage_OrientationUI* next = layouts_.Find(orientation);
    // This check comes before the old layout is switched off, so an orientation without a layout
    // of its own leaves the current one on screen.
    if (!next) return;
    // The old layout may be the same as the next one. It is then switched off and on again and its
    // rows are refilled, which picks up a changed language list.
    if (SelectLanguage_OrientationUI* old = layouts_.active()) {
        if (SelectLanguage_ListUI* list = old->listUI()) list->UnInit();
        old->SetActive(false);
    }
    layouts_.SetActiveLayout(next);
    next->SetActive(true);
    if (SelectLanguage_ListUI* list = next->listUI()) list->Init();
}

void SelectLanguagePopupUI::Deactive() {
    if (SelectLanguage_OrientationUI* layout = layouts_.active()) {
        if (SelectLanguage_ListUI* list = layout->listUI()) list->UnInit();
        layout->SetActive(false);
        // Forgetting the layout makes Refresh do nothing while the popup is closed, and the next
        // Active starts with no old layout to switch off.
        layouts_.Forget();
    }
    SetActive(false);
}

void SelectLanguagePopupUI::Refresh() {
    const SelectLanguage_OrientationUI* layout = layouts_.active();
    if (SelectLanguage_ListUI* list = layout ? layout->listUI() : nullptr) list->Refresh();
}

// Only passes the choice on: the popup neither closes nor moves the mark by itself.
void SelectLanguagePopupUI::OnSelectLanguage(const std::string& language) {
    if (onSelectLanguage) onSelectLanguage(language);
}

void SelectLanguagePopupUI::OnCloseClick() {
    if (onClose) onClose();
}

bool SelectLanguagePopupUI::AdoptLayout(engine::Object& root) {
    auto* layout = root.GetComponent<SelectLanguage_OrientationUI>();
    if (!layout) return false;
    layouts_.Add(layout);
    return true;
}

std::function<void()> SelectLanguagePopupUI::FindHandler(std::string_view name) {
    // The table is shared by all instances because it holds member pointers; the popup to call is
    // supplied with each lookup.
    static const HandlerTable<SelectLanguagePopupUI> kHandlers{{"OnCloseClick", &SelectLanguagePopupUI::OnCloseClick}};
    return kHandlers.Find(*this, name);
}

}  // namespace Client::UI
