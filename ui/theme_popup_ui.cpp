/*
 * Runs the theme popup, which keeps one pending id per theme kind and the open tab, and shows them
 * through whichever orientation layout is active. AdoptLayout wires a layout's pages and tabs to
 * the popup through Connect. Active then reads the ids in use and hands them to ActiveUI, which
 * fills a layout. A pick on a page goes to the popup's OnSelect method, which stores it, raises an
 * event and refreshes the layout; the preview gets the new id after that. Since the pending state
 * lives in the popup and not in the layouts, it survives a change of orientation.
 */
#include "ui/theme_popup_ui.h"

#include "engine/base/log.h"
#include "engine/component_registry.h"
#include "engine/object.h"
#include "records/game_manager.h"
#include "records/theme_info_managers.h"
#include "ui/ui_manager.h"

namespace Client::UI {

namespace {

using namespace Info::User;

// Does nothing when no listener is set. Args is deduced from both the event and the values, and
// the two must agree: a long passed to a std::function<void(int)> event would not compile.
template <class... Args>
void Raise(const std::function<void(Args...)>& event, Args... args) {
    if (event) event(args...);
}

// Manager is named by the caller and Get is deduced from the getter passed in. Without a manager
// instance the id falls back to 0.
template <class Manager, class Get>
int SelectedId(Get get) {
    const Manager* manager = Info::UserInfo<Manager>::instance();
    return manager ? (manager->*get)() : 0;
}

}  // namespace

void Theme_OrientationUI::DescribeFields(engine::ComponentTypeBuilder<Theme_OrientationUI>& type) {
    type.Field<engine::ScreenOrientation>("orientation", &Theme_OrientationUI::orientation_)
        .Reference("preview_ui", &Theme_OrientationUI::preview_ui_)
        .References("tab_button_list", &Theme_OrientationUI::tab_button_list_)
        .References("tab_page_ui_list", &Theme_OrientationUI::tab_page_ui_list_)
        .Reference("notice_icon_card", &Theme_OrientationUI::m_noticeIconCard)
        .Reference("notice_icon_bg", &Theme_OrientationUI::m_noticeIconBg)
        .Reference("notice_icon_ani", &Theme_OrientationUI::m_noticeIconAni)
        .Reference("notice_icon_card_back", &Theme_OrientationUI::m_noticeIconCardBack);
}

// Empty references stay in the list as null, so that tab i still belongs to page i; callers must
// test each entry.
std::vector<engine::Toggle*> Theme_OrientationUI::tabs() const {
    std::vector<engine::Toggle*> out;
    for (const auto& ref : tab_button_list_) out.push_back(ref.get());
    return out;
}

std::vector<Theme_TabPageUI*> Theme_OrientationUI::pages() const {
    std::vector<Theme_TabPageUI*> out;
    for (const auto& ref : tab_page_ui_list_) out.push_back(ref.get());
    return out;
}

// Null means either an index past the end or an empty reference at that index.
Theme_TabPageUI* Theme_OrientationUI::page(size_t index) const {
    return index < tab_page_ui_list_.size() ? tab_page_ui_list_[index].get() : nullptr;
}

void Theme_OrientationUI::Init() {
    // The tabs are switched off without notifying, so the handlers added in Connect do not run.
    // That is why the pages have to be hidden separately below.
    for (engine::Toggle* tab : tabs()) {
        if (tab) tab->SetIsOnWithoutNotify(false);
    }
    for (Theme_TabPageUI* page : pages()) {
        if (page) page->SetActive(false);
    }
}

void Theme_OrientationUI::Active(const Theme_CardPreviewUI::SkinIds& skin_id) {
    CheckNotify();
    if (Theme_CardPreviewUI* preview = preview_ui_.get()) preview->Init(skin_id);
    // The second bound keeps i inside skin_id, which has four entries; page i takes entry i, so
    // page 2 starts from the background id.
    for (size_t i = 0; i < tab_page_ui_list_.size() && i < kPageCount; ++i) {
        if (Theme_TabPageUI* page = tab_page_ui_list_[i].get()) page->Init(skin_id[i]);
    }
}

void Theme_OrientationUI::Deactive() {
    if (Theme_CardPreviewUI* preview = preview_ui_.get()) preview->UnInit();
    for (Theme_TabPageUI* page : pages()) {
        if (page) page->UnInit();
    }
}

void Theme_OrientationUI::MoveFrame() {
    for (Theme_TabPageUI* page : pages()) {
        if (page) page->MoveFrame();
    }
}

// Runs after every pick through the popup's Refresh, so the marks follow the current counts while
// the popup is open.
void Theme_OrientationUI::Refresh() {
    if (Theme_CardPreviewUI* preview = preview_ui_.get()) preview->Refresh();
    CheckNotify();
    for (Theme_TabPageUI* page : pages()) {
        if (page) page->Refresh();
    }
}

void Theme_OrientationUI::CheckNotify() {
    const auto* manager = Halvane::Common::GameManager::Instance();
    // The order must match noticeIcons(), not the order in which the icon members are declared.
    // With counts of 0, 2, 0, 0 only the card back mark shows. Without a game manager all four
    // counts are 0 and every mark is hidden.
    const int counts[4] = {manager ? manager->NotiCardThemeCount : 0, manager ? manager->NotiCardBackThemeCount : 0,
                           manager ? manager->NotiBgThemeCount : 0, manager ? manager->NotiAniThemeCount : 0};
    const auto icons = noticeIcons();
    for (size_t i = 0; i < icons.size(); ++i) {
        if (icons[i]) icons[i]->SetActive(counts[i] > 0);
    }
}

void Theme_OrientationUI::ChangeTabPageByIndex(int index) {
    if (index < 0 || static_cast<size_t>(index) >= tab_button_list_.size()) return;
    // Uses the notifying setter, unlike Init, because the tab's handler from Connect is what shows
    // the page.
    if (engine::Toggle* tab = tab_button_list_[static_cast<size_t>(index)].get()) tab->SetIsOn(true);
}

void ThemePopupUI::Init() {
    // Registration comes first because the loop below can only reset layouts that are already in
    // the list.
    layouts_.Register();
    for (Theme_OrientationUI* layout : layouts_.all()) layout->Init();
    Deactive();
}

void ThemePopupUI::UnInit() {
    for (Theme_OrientationUI* layout : layouts_.all()) layout->UnInit();
    layouts_.Clear();
}

void ThemePopupUI::Active(const Base::Params&) {
    SetActive(true);
    // Each opening starts on the first tab with the ids in use, so picks left over from an earlier
    // opening are dropped. All of this must be set before ActiveUI, which reads it.
    selected_tab_index_ = 0;
    select_front_skin_id_ = SelectedId<CardFrontSkinInfoManager>(&CardFrontSkinInfoManager::selectedCardFrontSkinID);
    select_back_skin_id_ = SelectedId<CardBackSkinInfoManager>(&CardBackSkinInfoManager::selectedCardBackSkinID);
    select_bg_skin_id_ = SelectedId<GameBgSkinInfoManager>(&GameBgSkinInfoManager::selectedGameBgSkinID);
    select_fx_skin_id_ = SelectedId<CardAnimationInfoManager>(&CardAnimationInfoManager::selectedCardAnimationID);
    ActiveUI(UIManager::CurrentOrientation());
}

// Also called directly on an orientation change, where the pending ids and tab are carried into
// the other layout without being read again from the managers.
void ThemePopupUI::ActiveUI(engine::ScreenOrientation orientation) {
    Theme_OrientationUI* next = layouts_.Find(orientation);
    // Leaving before the old layout is touched keeps it on screen when there is none for this
    // orientation.
    if (!next) return;
    if (Theme_OrientationUI* old = layouts_.active()) {
        old->SetActive(false);
        old->Deactive();
    }
    layouts_.SetActiveLayout(next);
    next->SetActive(true);
    next->Active({select_front_skin_id_, select_back_skin_id_, select_bg_skin_id_, select_fx_skin_id_});
    // Comes after Active, so the page already has its id when its tab opens it. The index equals
    // selected_tab_index_, so OnSelectTabIndex returns early and onChangeTab is not raised for a
    // mere reopening or rotation.
    next->ChangeTabPageByIndex(selected_tab_index_);
}

void ThemePopupUI::Deactive() {
    if (Theme_OrientationUI* layout = layouts_.active()) {
        layout->Deactive();
        layout->SetActive(false);
    }
    // With no active layout, MoveFrame and Refresh do nothing until ActiveUI picks one again.
    layouts_.Forget();
    SetActive(false);
}

void ThemePopupUI::MoveFrame() {
    if (Theme_OrientationUI* layout = layouts_.active()) layout->MoveFrame();
}

void ThemePopupUI::Refresh() {
    if (Theme_OrientationUI* layout = layouts_.active()) layout->Refresh();
}

void ThemePopupUI::OnSelectTabIndex(int tab_index) {
    // Only a real change of tab is reported; a repeat of the current index ends here.
    if (tab_index == selected_tab_index_) return;
    selected_tab_index_ = tab_index;
    Raise(onChangeTab, tab_index);
}

// The id is stored before the event, so a listener that reads selectFrontSkinID() sees the new
// value. The refresh comes last and covers the active layout. The other three OnSelect methods
// keep the same order.
void ThemePopupUI::OnSelectCardFronSkinID(int id) {
    select_front_skin_id_ = id;
    Raise(onSelectFrontSkin, id);
    Refresh();
}

void ThemePopupUI::OnSelectCardBackSkinID(int id) {
    select_back_skin_id_ = id;
    Raise(onSelectBackSkin, id);
    Refresh();
}

void ThemePopupUI::OnSelectGameBgSkinID(int id) {
    select_bg_skin_id_ = id;
    Raise(onSelectBgSkin, id);
    Refresh();
}

void ThemePopupUI::OnSelectCardAnimationID(int id) {
    select_fx_skin_id_ = id;
    Raise(onSelectAnimation, id);
    Refresh();
}

// The collect methods only pass the id on: the pending choice stays as it is and nothing is
// redrawn here.
void ThemePopupUI::OnCollectCardFronSkinID(int id) { Raise(onCollectFrontSkin, id); }
void ThemePopupUI::OnCollectCardBackSkinID(int id) { Raise(onCollectBackSkin, id); }
void ThemePopupUI::OnCollectGameBgSkinID(int id) { Raise(onCollectBgSkin, id); }
void ThemePopupUI::OnCollectCardAnimationID(int id) { Raise(onCollectAnimation, id); }

void ThemePopupUI::OnConfirmClick() {
    if (onConfirm) onConfirm();
}
void ThemePopupUI::OnCancelClick() {
    if (onCancel) onCancel();
}
void ThemePopupUI::OnCloseClick() {
    if (onClose) onClose();
}

// Ties each page to the popup methods for its kind. The handlers hold the popup by plain pointer,
// so it must outlive their calls, while the layout and pages are held by Ref and tested on each
// call.
void ThemePopupUI::Connect(Theme_OrientationUI& layout) {
    using Select = void (ThemePopupUI::*)(int);
    // The three tables are indexed by page number, so their order must stay card front, card back,
    // background, win animation. The null in previews marks the animation, which the preview does
    // not draw.
    const Select selects[] = {&ThemePopupUI::OnSelectCardFronSkinID, &ThemePopupUI::OnSelectCardBackSkinID,
                              &ThemePopupUI::OnSelectGameBgSkinID, &ThemePopupUI::OnSelectCardAnimationID};
    const Select collects[] = {&ThemePopupUI::OnCollectCardFronSkinID, &ThemePopupUI::OnCollectCardBackSkinID,
                               &ThemePopupUI::OnCollectGameBgSkinID, &ThemePopupUI::OnCollectCardAnimationID};
    using Preview = void (Theme_CardPreviewUI::*)(int);
    const Preview previews[] = {&Theme_CardPreviewUI::OnChangeFrontSkin, &Theme_CardPreviewUI::OnChangeBackSkin,
                                &Theme_CardPreviewUI::OnChangeGameBgSkin, nullptr};
    const engine::Ref<Theme_OrientationUI> owner(&layout);
    const auto tabs = layout.tabs();
    for (size_t i = 0; i < Theme_OrientationUI::kPageCount; ++i) {
        Theme_TabPageUI* page = layout.page(i);
        if (!page) continue;
        const Select select = selects[i];
        const Preview preview = previews[i];
        // Picking id 7 on page 1 calls OnSelectCardBackSkinID(7) and then the preview's
        // OnChangeBackSkin(7). The refresh inside the first call still draws the preview's old id;
        // the second call stores the new one and redraws that part.
        page->onSelectItem = [this, owner, select, preview](int id) {
            (this->*select)(id);
            if (Theme_OrientationUI* shown = owner.get(); shown && preview && shown->preview()) {
                (shown->preview()->*preview)(id);
            }
        };
        const Select collect = collects[i];
        page->onCollectItem = [this, collect](int id) { (this->*collect)(id); };
        // A page without a tab keeps its item handlers but gets no switching.
        if (i >= tabs.size() || !tabs[i]) continue;
        const engine::Ref<Theme_TabPageUI> page_ref(page);
        const int index = static_cast<int>(i);
        // Runs for switching on and off alike. Going from tab 0 to tab 2, the handler of 0 hides
        // its page, and the handler of 2 shows its own and records index 2. Only the tab being
        // switched on reports an index.
        tabs[i]->onValueChanged.Add([this, page_ref, index](bool on) {
            Theme_TabPageUI* p = page_ref.get();
            if (!p) return;
            p->SetActive(on);
            p->OnChangeToggle(on);
            if (on) OnSelectTabIndex(index);
        });
    }
}

bool ThemePopupUI::AdoptLayout(engine::Object& root) {
    auto* layout = root.GetComponent<Theme_OrientationUI>();
    if (!layout) return false;
    const auto pages = layout->pages();
    // Empty references count too, so four entries with one of them null pass, and Connect skips
    // the null one.
    if (pages.size() != Theme_OrientationUI::kPageCount) {
        engine::Log::Error("ui", "ThemePopupUI: a layout without exactly four pages; left out");
        return false;
    }
    Connect(*layout);
    layouts_.Add(layout);
    return true;
}

std::function<void()> ThemePopupUI::FindHandler(std::string_view name) {
    // Built once, on the first call, and shared by all popups: it holds member pointers, and the
    // popup to call them on is passed to Find.
    static const HandlerTable<ThemePopupUI> kHandlers{{"OnConfirmClick", &ThemePopupUI::OnConfirmClick},
                                                      {"OnCancelClick", &ThemePopupUI::OnCancelClick},
                                                      {"OnCloseClick", &ThemePopupUI::OnCloseClick}};
    return kHandlers.Find(*this, name);
}

}  // namespace Client::UI
