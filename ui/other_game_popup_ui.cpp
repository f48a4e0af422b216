/*
 * Lists other games in a grid of reusable cells and reports the id of the one tapped. The popup
 * picks a layout by orientation and has its list fill itself from the game records; leaving a
 * layout empties its cells but keeps them for the next filling. A tap travels from the cell
 * through the list and the popup to onSelectOtherGame. Layouts must be adopted before Init, which
 * maps them and connects their lists.
 */
#include "ui/other_game_popup_ui.h"

#include "engine/component_registry.h"
#include "engine/object.h"
#include "ui/ui_manager.h"

namespace Client::UI {

namespace {

// Fetched anew at each filling; a null manager counts as an empty list.
const Info::User::OtherGameInfoManager* List() { return Info::User::OtherGameInfoManagerImpl::instance(); }

}  // namespace

void OtherGame_GameListItemUI::DescribeFields(engine::ComponentTypeBuilder<OtherGame_GameListItemUI>& type) {
    type.Reference("main_image", &OtherGame_GameListItemUI::main_image_)
        .Reference("icon_image", &OtherGame_GameListItemUI::icon_image_)
        .Reference("name_text", &OtherGame_GameListItemUI::name_text_);
}

void OtherGame_GameListItemUI::Init(const Info::User::OtherGameInfo& info) {
    other_game_id_ = info.otherGameID();
    // A flag of its own marks the cell as filled, so no id value has to stand for an empty cell.
    has_info_ = true;
    if (engine::RawImage* main = main_image_.get()) main->SetPicture(info.mainImageTexture());
    if (engine::RawImage* icon = icon_image_.get()) icon->SetPicture(info.iconImageTexture());
    if (engine::Text* name = name_text_.get()) name->SetText(info.gameTitle());
}

// The title text is left as it was; the next Init overwrites it.
void OtherGame_GameListItemUI::UnInit() {
    other_game_id_ = 0;
    has_info_ = false;
    if (engine::RawImage* main = main_image_.get()) main->SetPicture(nullptr);
    if (engine::RawImage* icon = icon_image_.get()) icon->SetPicture(nullptr);
}

void OtherGame_GameListItemUI::OnPointerClick(const engine::PointerEventData&) {
    if (has_info_ && onClick) onClick(other_game_id_);
}

void OhterGame_GameListUI::DescribeFields(engine::ComponentTypeBuilder<OhterGame_GameListUI>& type) {
    type.Reference("grid", &OhterGame_GameListUI::grid_).Reference("scroll", &OhterGame_GameListUI::scroll_);
}

void OhterGame_GameListUI::Made(engine::Object& cell) {
    auto* item = cell.GetComponent<OtherGame_GameListItemUI>();
    // Added even when the component is missing, so the list keeps one entry per cell announced and
    // Item returns null for that one.
    item_ui_list_.emplace_back(item);
    if (!item) return;
    item->onClick = [this](int id) {
        if (onSelectOtherGame) onSelectOtherGame(id);
    };
}

// Example: with five entries of which two are not visible, the grid is first set to 5, cells 0 to
// 2 take the visible entries, the remaining cells are emptied, and the grid is then set to 3.
void OhterGame_GameListUI::Init() {
    engine::GridLayout* grid = grid_.get();
    if (!grid) return;
    // Listens once, and before SetCount, so that cells made there reach item_ui_list_. A second
    // listener would add every new cell twice.
    if (!listening_) {
        grid->onCellMade.Add([this](engine::Object& cell, size_t) { Made(cell); });
        listening_ = true;
    }
    const Info::User::OtherGameInfoManager* list = List();
    const int count = list ? list->GetCountOfOtherGameInfo() : 0;
    // Cells for every entry; the entries that can be shown take them in list order.
    grid->SetCount(static_cast<size_t>(count));
    size_t shown = 0;
    for (int i = 0; i < count; ++i) {
        const Info::User::OtherGameInfo* info = list->GetOtherGameInfoByIndex(i);
        if (!info || !info->isVisable()) continue;
        if (OtherGame_GameListItemUI* item = Item(shown)) item->Init(*info);
        // Advances only for entries that can be shown, so a skipped entry leaves no gap between
        // cells.
        ++shown;
    }
    // Runs over every cell made so far, not just count, because an earlier, longer list may have
    // left more cells holding pictures.
    for (size_t i = shown; i < item_ui_list_.size(); ++i) {
        if (OtherGame_GameListItemUI* item = Item(i)) item->UnInit();
    }
    grid->SetCount(shown);
    if (engine::ScrollRect* scroll = scroll_.get()) scroll->SetNormalizedPosition({0.f, 1.f});
}

void OhterGame_GameListUI::UnInit() {
    for (const auto& ref : item_ui_list_) {
        if (OtherGame_GameListItemUI* item = ref.get()) item->UnInit();
    }
}

OtherGame_GameListItemUI* OhterGame_GameListUI::Item(size_t index) const {
    return index < item_ui_list_.size() ? item_ui_list_[index].get() : nullptr;
}

size_t OhterGame_GameListUI::shownCount() const {
    const engine::GridLayout* grid = grid_.get();
    // After Init this is the number of visible entries, which can be smaller than the number of
    // cells made.
    return grid ? grid->count() : 0;
}

void OtherGame_OrientationUI::DescribeFields(engine::ComponentTypeBuilder<OtherGame_OrientationUI>& type) {
    type.Field<engine::ScreenOrientation>("orientation", &OtherGame_OrientationUI::orientation_)
        .Reference("list_ui", &OtherGame_OrientationUI::list_ui_);
}

void OtherGamePopupUI::Init() {
    layouts_.Register();
    // Every layout's list is connected up front, so a turn needs no rewiring.
    for (OtherGame_OrientationUI* layout : layouts_.all()) {
        if (OhterGame_GameListUI* list = layout->listUI()) {
            list->onSelectOtherGame = [this](int id) { OnSelectOtherGameClick(id); };
        }
    }
    Deactive();
}

void OtherGamePopupUI::Active(const Base::Params&) {
    SetActive(true);
    ActiveUI(UIManager::CurrentOrientation());
}

void OtherGamePopupUI::ActiveUI(engine::ScreenOrientation orientation) {
    OtherGame_OrientationUI* next = layouts_.Find(orientation);
    if (!next) return;
    // There is no test for the same layout: asking for it again empties, hides and refills it,
    // which brings in changes to the records.
    if (OtherGame_OrientationUI* old = layouts_.active()) {
        if (OhterGame_GameListUI* list = old->listUI()) list->UnInit();
        old->SetActive(false);
    }
    layouts_.SetActiveLayout(next);
    next->SetActive(true);
    if (OhterGame_GameListUI* list = next->listUI()) list->Init();
}

void OtherGamePopupUI::Deactive() {
    if (OtherGame_OrientationUI* layout = layouts_.active()) {
        // Emptying the list lets go of its pictures while the popup is closed.
        if (OhterGame_GameListUI* list = layout->listUI()) list->UnInit();
        layout->SetActive(false);
        layouts_.Forget();
    }
    SetActive(false);
}

void OtherGamePopupUI::OnSelectOtherGameClick(int other_game_id) {
    if (onSelectOtherGame) onSelectOtherGame(other_game_id);
}

void OtherGamePopupUI::OnCloseClick() {
    if (onClose) onClose();
}

bool OtherGamePopupUI::AdoptLayout(engine::Object& root) {
    auto* layout = root.GetComponent<OtherGame_OrientationUI>();
    if (!layout) return false;
    // A layout without a list is accepted too; each use of listUI tests for null.
    layouts_.Add(layout);
    return true;
}

std::function<void()> OtherGamePopupUI::FindHandler(std::string_view name) {
    static const HandlerTable<OtherGamePopupUI> kHandlers{{"OnCloseClick", &OtherGamePopupUI::OnCloseClick}};
    return kHandlers.Find(*this, name);
}

}  // namespace Client::UI
