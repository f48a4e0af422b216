/*
 * Fills the cells of the four theme collections, moves the selection mark between them, and
 * unlocks themes by watched ads. A page initialises its list, the list asks its kind for a count
 * and records, and each cell takes one record plus the unlock row at the same list index. A tap
 * travels the other way: cell, list, page, then the page's own listener, after which the page
 * moves the mark. Cells are reused and hold raw record pointers, so an ad's answer carries the
 * theme id and looks the record up again. Refreshing a cell hides its mark, so the list must
 * select again after any refresh of its cells.
 */
#include "ui/theme_page_ui.h"

#include <string>

#include "core/base/program_settings.h"
#include "core/base/rewarded_ad_platform.h"
#include "core/base/trace.h"
#include "engine/base/log.h"
#include "engine/component_registry.h"
#include "engine/html_color.h"
#include "engine/localization.h"
#include "engine/object.h"
#include "engine/rect_transform.h"
#include "records/game_manager.h"
#include "ui/message_box_ui.h"
#include "ui/theme_popup_ui.h"
#include "ui/ui_manager.h"

namespace Client::UI {

namespace {

using Halvane::Common::EUnlockType;
using Halvane::Common::GameManager;
using Halvane::Common::UnlockData;
using namespace Info::User;

// The manager is looked up at every call and may be null. The kinds below turn that into a count
// of 0 or a null record, so a list opened without its manager only hides its cells.
template <class Manager>
Manager* Of() {
    return Info::UserInfo<Manager>::instance();
}

// Runs one of the game manager's notice checks, passed as a member pointer so the kinds share the
// null test; without a manager nothing is recounted.
void Recheck(void (GameManager::*check)()) {
    if (GameManager* manager = GameManager::Instance()) (manager->*check)();
}

// With no localization loaded the key itself is returned, so a message box shows the raw key
// rather than an empty text.
std::string Translate(const char* key) {
    const engine::Localization* localization = engine::Localization::Current();
    return localization ? localization->Text(key) : key;
}

void RefreshThemePopup() {
    if (PopupUIManager* popups = PopupUIManager::instance()) popups->RefreshPopupUI(PopupUIType::Theme);
}

// An image the layout did not bind is skipped, while an empty sprite is still handed on, so a
// reused cell is not left with the previous theme's picture by this call.
void SetSprite(const engine::Ref<engine::Image>& image, const std::optional<engine::Sprite>& sprite) {
    if (engine::Image* i = image.get()) i->SetSprite(sprite);
}

// The image's node takes its sprite's size in pixels.
void SizeToSprite(engine::Image& image) {
    const auto& sprite = image.sprite();
    auto* rect = image.object().GetComponent<engine::RectTransform>();
    // Without a sprite there is no size to take, and the node keeps the one it has.
    if (sprite && rect) rect->SetSizeDelta({sprite->rect.width, sprite->rect.height});
}

void Show(engine::Object* object, bool shown) {
    if (object) object->SetActive(shown);
}

// The unlock row the table holds for list index `index` of the kind, or none.
std::optional<UnlockData> RowOf(Halvane::Common::ThemeKind kind, int index) {
    const GameManager* manager = GameManager::Instance();
    if (!manager) return std::nullopt;
    const auto& rows = manager->dicUnlock();
    // For a kind whose value is 2, index 4 gives key 205. The scheme leaves room for 100 themes
    // per kind: index 100 of that kind would give 301, the key of index 0 of kind value 3.
    auto it = rows.find(static_cast<uint32_t>(static_cast<int>(kind) * 100 + index + 1));
    if (it == rows.end()) return std::nullopt;
    return it->second;
}

// The cell of the open theme popup that shows theme `id` of the kind: the one that asked while it
// still shows it, else the one of the layout shown now (after a turn); none when the popup is closed.
template <class Kind>
ThemeListItemUI<Kind>* ShownCellOf(int id, ThemeListItemUI<Kind>* asked) {
    PopupUIManager* popups = PopupUIManager::instance();
    auto* popup = popups ? dynamic_cast<ThemePopupUI*>(popups->GetOpenedPopupUIByType(PopupUIType::Theme)) : nullptr;
    if (!popup) return nullptr;
    // The asking cell must be visible and still carry this id. A reused cell reports another
    // theme's id and one that dropped its record reports 0, so the event does not go to the wrong
    // theme.
    if (asked && asked->activeInHierarchy() && asked->id() == id) return asked;
    Theme_OrientationUI* layout = popup->activedUI();
    auto* page = layout ? dynamic_cast<ThemePageUI<Kind>*>(layout->page(Kind::kPage)) : nullptr;
    // After a turn the other layout has its own page and cells, so the theme is searched there by
    // id; its place in the list is not assumed.
    ThemeListItemUI<Kind>* item = page && page->list() ? page->list()->ItemOfId(id) : nullptr;
    return item && item->activeInHierarchy() ? item : nullptr;
}

// The reward of one watched ad, for the theme the player asked for. It finds the record again by id,
// since the cell that asked may have dropped it (the popup closed or turned) before the answer came.
template <class Kind>
void GrantAdReward(int id, int index, engine::Ref<ThemeListItemUI<Kind>> cell) {
    // Nothing from the time of the request is dereferenced except through the cell handle: id
    // finds the record, index finds the unlock row.
    typename Kind::Record* record = Kind::ById(id);
    if (!record) {
        engine::Log::Error("ui", std::string("theme reward: no ") + Kind::kName + " theme " + std::to_string(id));
        GameManager::Save();
        return;
    }
    // The count goes up first, because the branches below and the unlock rule all judge the new
    // value.
    record->WatchADCount(record->WatchADCount() + 1);
    Base::Trace::Write(std::string("theme ad reward ") + Kind::kName + " " + std::to_string(id) + " count " +
                       std::to_string(record->WatchADCount()));
    ThemeListItemUI<Kind>* shown = ShownCellOf<Kind>(id, cell.get());
    // A record that counts as collected at this point raises the kind's event on a visible cell:
    // collect for card animations, select for the other three. With the popup closed no event is
    // raised, but the count is still saved.
    if (record->isCollected()) {
        if (shown) {
            if constexpr (Kind::kRewardRaisesCollect) {
                if (shown->onCollect) shown->onCollect(id);
            } else if (shown->onSelect) {
                shown->onSelect(id);
            }
        }
    } else {
        RefreshThemePopup();
        // No cell refreshed it: the unlock rule is applied here, as the cell's widget would.
        const std::optional<UnlockData> row = RowOf(Kind::kKind, index);
        // Collected is read again because the refresh above may have unlocked the theme. With
        // Value 3, a count going from 2 to 3 collects it and one going from 1 to 2 leaves it
        // locked. Value must be above 0, or the first ad would satisfy a row that sets no number.
        if (!record->isCollected() && row && row->UnlockType() == EUnlockType::WatchAD && row->Value > 0 &&
            record->WatchADCount() >= row->Value) {
            Halvane::Common::ThemeKinds::Collect(Kind::kKind, index);
        }
    }
    // Saved last, so the new count and a possible unlock go into the same save.
    GameManager::Save();
}

}  // namespace

// ---- kinds

int CardFrontThemeKind::Count() {
    // A count of 0 stands both for an empty collection and for an absent manager; the list treats
    // them alike.
    const auto* m = Of<CardFrontSkinInfoManager>();
    return m ? m->GetCountOfCardFrontSkinInfo() : 0;
}
CardFrontThemeKind::Record* CardFrontThemeKind::ByIndex(int index) {
    const auto* m = Of<CardFrontSkinInfoManager>();
    return m ? m->GetCardFrontSkinInfoByIndex(index) : nullptr;
}
// Null when the manager is absent; the ad reward relies on this to log and stop instead of
// counting.
CardFrontThemeKind::Record* CardFrontThemeKind::ById(int id) {
    const auto* m = Of<CardFrontSkinInfoManager>();
    return m ? m->GetCardFrontSkinInfoByFrontSkinID(id) : nullptr;
}
// The tap step calls this right after a notice is marked as clicked and before the pages redraw.
// Each kind names its own check, so acknowledging a card front recounts card fronts only.
void CardFrontThemeKind::Recount() { Recheck(&GameManager::CheckCardThemeNotify); }

int CardBackThemeKind::Count() {
    const auto* m = Of<CardBackSkinInfoManager>();
    return m ? m->GetCountOfCardBackSkinInfo() : 0;
}
// The index is the cell's place in the list, the same number that selects the unlock row, so the
// manager's order and the table's order have to agree.
CardBackThemeKind::Record* CardBackThemeKind::ByIndex(int index) {
    const auto* m = Of<CardBackSkinInfoManager>();
    return m ? m->GetCardBackSkinInfoByIndex(index) : nullptr;
}
CardBackThemeKind::Record* CardBackThemeKind::ById(int id) {
    const auto* m = Of<CardBackSkinInfoManager>();
    return m ? m->GetCardBackSkinInfoByBackSkinID(id) : nullptr;
}
void CardBackThemeKind::Recount() { Recheck(&GameManager::CheckCardBackThemeNotify); }

int GameBgThemeKind::Count() {
    const auto* m = Of<GameBgSkinInfoManager>();
    return m ? m->GetCountOfGameBgSkinInfo() : 0;
}
// May be null, in which case the cell is initialised without a record and ignores taps.
GameBgThemeKind::Record* GameBgThemeKind::ByIndex(int index) {
    const auto* m = Of<GameBgSkinInfoManager>();
    return m ? m->GetGameBgSkinInfoByIndex(index) : nullptr;
}
GameBgThemeKind::Record* GameBgThemeKind::ById(int id) {
    const auto* m = Of<GameBgSkinInfoManager>();
    return m ? m->GetGameBgSkinInfoByGameBgSkinID(id) : nullptr;
}
void GameBgThemeKind::Recount() { Recheck(&GameManager::CheckBgThemeNotify); }

int CardAnimationThemeKind::Count() {
    const auto* m = Of<CardAnimationInfoManager>();
    return m ? m->GetCountOfCardAnimationInfo() : 0;
}
CardAnimationThemeKind::Record* CardAnimationThemeKind::ByIndex(int index) {
    const auto* m = Of<CardAnimationInfoManager>();
    return m ? m->GetCardAnimationInfoByIndex(index) : nullptr;
}
// Ids and list indexes are separate numbers: selection and rewards go by id, while filling cells
// and unlock rows goes by index.
CardAnimationThemeKind::Record* CardAnimationThemeKind::ById(int id) {
    const auto* m = Of<CardAnimationInfoManager>();
    return m ? m->GetCardAnimationInfoByCardAnimationID(id) : nullptr;
}
void CardAnimationThemeKind::Recount() { Recheck(&GameManager::CheckAniThemeNotify); }

// ---- cell

template <class Kind>
template <class T>
void ThemeListItemUI<Kind>::DescribeItemFields(engine::ComponentTypeBuilder<T>& type) {
    // T is the concrete cell class, deduced from its builder, so one description serves the four
    // cells. The word template is required because the builder's type depends on T.
    type.template Reference<engine::Object>("select_image", &T::select_image_)
        .template Reference<typename Kind::Unlock>("theme_unlock", &T::m_themeUnlock)
        .template Reference<engine::Object>("theme_notice_icon", &T::m_themeNoticeIcon);
}

// Binds the cell to one place in the collection. The unlock row is fetched here and kept as the
// cell's own value, so later refreshes reuse it and only another Init picks up a different row.
template <class Kind>
void ThemeListItemUI<Kind>::Init(int index, Record* record) {
    index_ = index;
    record_ = record;
    m_unlockData = RowOf(Kind::kKind, index);
    if (!m_unlockData && record) {
        // Logged once per kind and index, since Init runs again whenever the list is initialised.
        // A missing record is not reported here, even if its row is missing too.
        engine::Log::Once(std::string("theme-row-") + Kind::kName + std::to_string(index), engine::LogLevel::Error, "ui",
                          std::string(Kind::kName) + " theme at list index " + std::to_string(index) +
                              " has no unlock row; it shows without a rule");
    }
    if (record_) Refresh();
}

// Does nothing after UnInit, which lets the list refresh all its cells, hidden ones included,
// without testing them.
template <class Kind>
void ThemeListItemUI<Kind>::Refresh() {
    if (!record_) return;
    SetImages(*record_);
    if (auto* widget = m_themeUnlock.get()) {
        // The widget also receives the notice icon and, when there is no row, a null rule. Only a
        // cell with neither widget nor row hides the icon itself.
        widget->Set(unlockData(), record_, m_themeNoticeIcon.get());
    } else if (!m_unlockData) {
        Show(m_themeNoticeIcon.get(), false);
    }
    // Must come after SetImages: the card front's layout reads the size of the sprite just set,
    // and run earlier it would use the previous one.
    Resize(*record_);
    // A cell does not know whether it is the chosen one, so it clears the mark and leaves the list
    // to set it again.
    Select(false);
}

template <class Kind>
void ThemeListItemUI<Kind>::Select(bool select) {
    Show(select_image_.get(), select);
}

// The mark object's own active flag is the only record of selection. It is read without regard to
// parents, so a selected cell in a hidden page still answers true; a cell without a mark answers
// false.
template <class Kind>
bool ThemeListItemUI<Kind>::isSelected() const {
    const engine::Object* mark = select_image_.get();
    return mark && mark->activeSelf();
}

template <class Kind>
void ThemeListItemUI<Kind>::OnPointerClick(const engine::PointerEventData&) {
    OnClick();
}

// An uncollected ad theme leads to the question and returns, so it is not selected by the same
// tap. An earned theme is acknowledged and then goes on to be selected. Other uncollected themes
// do nothing when tapped.
template <class Kind>
void ThemeListItemUI<Kind>::OnClick() {
    if (!record_) return;
    const bool collected = record_->isCollected();
    if (m_unlockData && m_unlockData->UnlockType() == EUnlockType::WatchAD && !collected) {
        MessageBoxUI* box = MessageBoxUI::instance();
        if (!box) {
            engine::Log::Once("theme-no-box", engine::LogLevel::Warn, "ui", "no message box; the theme ad is not offered");
            return;
        }
        Base::Trace::Write("question KEY_CODE_SKIN_COLLECT_AFTER_ADS");
        box->SetConfirmText(Translate("KEY_BUTTON_YES"));
        box->SetCancelText(Translate("KEY_BUTTON_NO"));
        // The box outlives this call, so the handler keeps a handle instead of the bare pointer
        // and does nothing if the cell is gone when the player confirms.
        box->AddConfirmOnce([cell = engine::Ref<ThemeListItemUI<Kind>>(this)] {
            if (ThemeListItemUI<Kind>* c = cell.get()) c->Watch();
        });
        box->AddCancelOnce([] {});
        box->Show(Translate("KEY_CODE_SKIN_COLLECT_AFTER_ADS"), MessageBoxUI::MenuType::Ok_Cancel);
        return;
    }
    if (m_unlockData && m_unlockData->UnlockType() == EUnlockType::Clear && collected) {
        // The order matters: the click is stored, the notices are recounted from it, and only then
        // are the game page and the popup redrawn. Redrawing first would show the old notice.
        Halvane::Common::ThemeKinds::SetNoticeClicked(Kind::kKind, m_unlockData->Index());
        Kind::Recount();
        if (PageUIManager* pages = PageUIManager::instance()) pages->RefreshPageByType(PageUIType::Game);
        RefreshThemePopup();
    }
    if (collected && onSelect) onSelect(id());
}

template <class Kind>
void ThemeListItemUI<Kind>::Watch() {
    // The popup may have dropped the record while the question stood open, so it is tested again
    // here.
    if (!record_) return;
    // Id and index are copied now because the cell may show another theme by the time the ad ends;
    // the callback captures these copies and a handle, not this.
    const int id = this->id();
    const int index = index_;
    engine::Ref<ThemeListItemUI<Kind>> cell(this);
    // With the editor setting on, the reward is granted at once without an ad, through the same
    // function as a real one.
    if (Base::ProgramSettings::Current().dev.editor) {
        GrantAdReward<Kind>(id, index, cell);
        return;
    }
    Base::RewardedAdPlatform* ad = GameManager::AD();
    if (!ad) {
        engine::Log::Warn("ui", "no rewarded ads; the theme stays locked");
        return;
    }
    // The count changes only inside this callback; until it is called the theme stays as it was.
    ad->ShowRewardVideo([id, index, cell] { GrantAdReward<Kind>(id, index, cell); });
}

// ---- list

template <class Kind>
template <class T>
void ThemeListUI<Kind>::DescribeListFields(engine::ComponentTypeBuilder<T>& type) {
    type.template Reference<engine::GridLayout>("grid", &T::grid_);
}

// Adds wrappers only for cells the grid has made since the last call. With 8 cells known and 10
// made, cells 8 and 9 are added; a smaller count adds none, and the surplus is hidden by Init.
template <class Kind>
void ThemeListUI<Kind>::MakeItems(int count) {
    engine::GridLayout* grid = grid_.get();
    if (!grid) return;
    grid->SetCount(static_cast<size_t>(count));
    for (size_t i = item_ui_list_.size(); i < grid->madeCount(); ++i) {
        engine::Object* cell = grid->Cell(i);
        Item* item = cell ? cell->GetComponent<Item>() : nullptr;
        if (!item) {
            engine::Log::Error("ui", std::string(Kind::kName) + " theme list: a cell without its cell component");
            continue;
        }
        // Connected once, when the cell joins the list. The list's own event is looked up at the
        // time of the tap, so the page may set or replace it later.
        item->onSelect = [this](int id) {
            if (onSelectItem) onSelectItem(id);
        };
        item->onCollect = [this](int id) {
            if (onCollectItem) onCollectItem(id);
        };
        item_ui_list_.emplace_back(item);
    }
}

// Fills cells from the start of the collection and empties the rest: with 5 themes and 8 cells,
// cells 0 to 4 are shown and 5 to 7 are hidden.
template <class Kind>
void ThemeListUI<Kind>::Init(int select_skin_id) {
    const int n = Kind::Count();
    MakeItems(n);
    for (size_t i = 0; i < item_ui_list_.size(); ++i) {
        Item* item = item_ui_list_[i].get();
        if (!item) continue;
        const int index = static_cast<int>(i);
        if (index < n) {
            item->SetActive(true);
            item->Init(index, Kind::ByIndex(index));
        } else {
            // Dropping the record keeps a hidden cell from being found by id or refreshed with a
            // theme that is no longer its own.
            item->UnInit();
            item->SetActive(false);
        }
    }
    // Last, because initialising a cell with a record hides its mark.
    SelectSkinUI(select_skin_id);
}

// Releases the record pointers but keeps the cells, their handlers and the remembered selection
// for the next Init.
template <class Kind>
void ThemeListUI<Kind>::UnInit() {
    for (const auto& ref : item_ui_list_) {
        if (Item* item = ref.get()) item->UnInit();
    }
}

template <class Kind>
void ThemeListUI<Kind>::Refresh() {
    for (const auto& ref : item_ui_list_) {
        if (Item* item = ref.get()) item->Refresh();
    }
    // Puts back the mark the refresh has just hidden. If the remembered cell has no record its id
    // is 0, and cells without records are passed over, so nothing is marked for it.
    if (Item* selected = selected_item_ui_.get()) SelectSkinUI(selected->id());
}

// The search does not stop at the first match: should two cells share an id, the mark ends on the
// later one, while ItemOfId returns the earlier.
template <class Kind>
void ThemeListUI<Kind>::SelectSkinUI(int skin_id) {
    for (const auto& ref : item_ui_list_) {
        Item* item = ref.get();
        // The record test is needed because an empty cell also reports id 0 and would match a
        // request for 0.
        if (!item || !item->record() || item->id() != skin_id) continue;
        // The old mark is cleared before the new one is set; in the other order, selecting the
        // same cell again would hide it.
        if (Item* old = selected_item_ui_.get()) old->Select(false);
        selected_item_ui_ = item;
        item->Select(true);
    }
}

template <class Kind>
typename ThemeListUI<Kind>::Item* ThemeListUI<Kind>::ItemOfId(int id) const {
    for (const auto& ref : item_ui_list_) {
        if (Item* item = ref.get(); item && item->record() && item->id() == id) return item;
    }
    return nullptr;
}

// ---- page

template <class Kind>
template <class T>
void ThemePageUI<Kind>::DescribePageFields(engine::ComponentTypeBuilder<T>& type) {
    type.template Reference<ThemeListUI<Kind>>("list_ui", &T::list_ui_);
}

// Connects the list to this page once. If the list is not bound yet the flag stays false, and the
// next Init tries again.
template <class Kind>
void ThemePageUI<Kind>::Connect() {
    ThemeListUI<Kind>* list = list_ui_.get();
    if (connected_ || !list) return;
    list->onSelectItem = [this](int id) { OnSelectItemUI(id); };
    list->onCollectItem = [this](int id) { OnCollectItemUI(id); };
    connected_ = true;
}

template <class Kind>
void ThemePageUI<Kind>::Init(int select_skin_id) {
    Connect();
    if (ThemeListUI<Kind>* list = list_ui_.get()) list->Init(select_skin_id);
}

// Like the other calls passed on to the list, this does nothing on a page without one.
template <class Kind>
void ThemePageUI<Kind>::UnInit() {
    if (ThemeListUI<Kind>* list = list_ui_.get()) list->UnInit();
}

template <class Kind>
void ThemePageUI<Kind>::MoveFrame() {
    if (ThemeListUI<Kind>* list = list_ui_.get()) list->MoveFrame();
}

template <class Kind>
void ThemePageUI<Kind>::Refresh() {
    if (ThemeListUI<Kind>* list = list_ui_.get()) list->Refresh();
}

// The listener runs first and the mark moves after it. A listener that refreshes this page would
// bring back the mark of the old choice, and the last step still leaves it on the new one.
template <class Kind>
void ThemePageUI<Kind>::OnSelectItemUI(int select_skin_id) {
    if (onSelectItem) onSelectItem(select_skin_id);
    if (ThemeListUI<Kind>* list = list_ui_.get()) list->SelectSkinUI(select_skin_id);
}

// Passes on a collect without touching the mark; in this code only the ad reward of a card
// animation raises it.
template <class Kind>
void ThemePageUI<Kind>::OnCollectItemUI(int select_skin_id) {
    if (onCollectItem) onCollectItem(select_skin_id);
}

// ---- the cells' pictures

void Theme_CardFrontPageListItemUI::DescribeFields(engine::ComponentTypeBuilder<Theme_CardFrontPageListItemUI>& type) {
    // The shared cell fields are described first, then the pictures this kind adds; the other
    // cells follow the same pattern.
    DescribeItemFields(type);
    type.Reference("bg_image", &Theme_CardFrontPageListItemUI::bg_image_)
        .Reference("main_image", &Theme_CardFrontPageListItemUI::main_image_)
        .Reference("type_image", &Theme_CardFrontPageListItemUI::type_image_)
        .Reference("number_image", &Theme_CardFrontPageListItemUI::number_image_);
}

void Theme_CardFrontPageListItemUI::SetImages(Record& record) {
    SetSprite(bg_image_, record.thumbnailBgSprite());
    SetSprite(main_image_, record.thumbnailMainSprite());
    SetSprite(type_image_, record.thumbnailTypeSprite());
    SetSprite(number_image_, record.thumbnailNumberSprite());
}

void Theme_CardFrontPageListItemUI::Resize(Record& record) {
    // False keeps the layout's own picture sizes for ordinary fronts; only fronts 9 and 10 are
    // sized to their sprites in a cell.
    LayoutFrontFace(record.cardFrontSkinID(), main_image_.get(), type_image_.get(), false);
}

void Theme_CardBackPageListItemUI::DescribeFields(engine::ComponentTypeBuilder<Theme_CardBackPageListItemUI>& type) {
    DescribeItemFields(type);
    type.Reference("back_image", &Theme_CardBackPageListItemUI::back_image_)
        .Reference("bg_image", &Theme_CardBackPageListItemUI::bg_image_);
}

// No Resize goes with this, so a card back is drawn at the size its layout gives, whatever the
// sprite measures.
void Theme_CardBackPageListItemUI::SetImages(Record& record) {
    SetSprite(back_image_, record.skinSprite());
    SetSprite(bg_image_, record.skinBgSprite());
}

void Theme_GameBgPageListItemUI::DescribeFields(engine::ComponentTypeBuilder<Theme_GameBgPageListItemUI>& type) {
    DescribeItemFields(type);
    type.Reference("background_image", &Theme_GameBgPageListItemUI::background_image_)
        .Reference("WOSBG", &Theme_GameBgPageListItemUI::WOSBG)
        .Reference("WOSBG_tint", &Theme_GameBgPageListItemUI::WOSBG_tint)
        .Reference("WOSBG_pattern", &Theme_GameBgPageListItemUI::WOSBG_pattern);
}

// For a colour background the thumbnail name holds the colour as text, such as #336699. It is
// parsed before anything is shown, so a text that is no colour ends in the ordinary thumbnail
// branch below, with one warning per theme id.
void Theme_GameBgPageListItemUI::SetImages(Record& record) {
    engine::Image* picture = background_image_.get();
    engine::Image* wos = WOSBG.get();
    const bool coloured = record.gameBgskinType() == Data::Definition::GameBgSkinType::WOSBG;
    if (coloured && !engine::ParseHtmlColor(record.thumbnailName())) {
        engine::Log::Once("theme-bg-colour-" + std::to_string(record.gameBgSkinID()), engine::LogLevel::Warn, "ui",
                          "background theme " + std::to_string(record.gameBgSkinID()) + ": '" + record.thumbnailName() +
                              "' is no HTML colour; its cell shows the thumbnail of that name");
    } else if (coloured) {
        // Both branches set both pictures, since a reused cell may have shown the other sort of
        // background before.
        Show(picture ? &picture->object() : nullptr, false);
        Show(wos ? &wos->object() : nullptr, true);
        if (engine::ColorTextTint* tint = WOSBG_tint.get()) tint->SetColorText(record.thumbnailName());
        SetSprite(WOSBG_pattern, record.bgSkinSprite());
        return;
    }
    // Reached by ordinary backgrounds and by colour backgrounds whose text could not be parsed.
    Show(wos ? &wos->object() : nullptr, false);
    Show(picture ? &picture->object() : nullptr, true);
    SetSprite(background_image_, record.thumbnailSprite());
}

void Theme_CardAnimationPageListItemUI::DescribeFields(
    engine::ComponentTypeBuilder<Theme_CardAnimationPageListItemUI>& type) {
    DescribeItemFields(type);
    type.Reference("thumbnail_image", &Theme_CardAnimationPageListItemUI::thumbnail_image_);
}

void Theme_CardAnimationPageListItemUI::SetImages(Record& record) {
    SetSprite(thumbnail_image_, record.thumbnailSprite());
}

// ---- shared with the preview

void LayoutFrontFace(int front_skin_id, engine::Image* main, engine::Image* type, bool always_native) {
    using L = ThemeFrontFaceLayout;
    // These two ids alone decide the size, scale and height used below; either picture may be null
    // and is then left out.
    const bool large = front_skin_id == 9 || front_skin_id == 10;
    if (main) {
        if (large || always_native) SizeToSprite(*main);
        engine::Vector3 scale = main->transform().localScale();
        if (large) {
            // Scale multiplies the sprite's own size: a main picture 100 pixels wide is drawn 156
            // wide. Depth scale is kept as it is.
            scale.x = scale.y = L::kLargeMainScale;
        } else {
            // Written back explicitly, so an image that last drew front 9 or 10 does not keep the
            // enlarged scale.
            scale = {1.f, 1.f, 1.f};
        }
        main->transform().SetLocalScale(scale);
        if (auto* rect = main->object().GetComponent<engine::RectTransform>()) {
            engine::Vector2 at = rect->anchoredPosition();
            // Only the height changes, 80 for the large fronts and 73 for the rest; the horizontal
            // place stays as the layout set it.
            at.y = large ? L::kLargeMainY : L::kMainY;
            rect->SetAnchoredPosition(at);
        }
    }
    if (type) {
        if (large || always_native) SizeToSprite(*type);
        engine::Vector3 scale = type->transform().localScale();
        // The suit picture has its own factor, 1.5, so one 40 pixels wide is drawn 60 wide; its
        // position is not touched.
        scale.x = scale.y = large ? L::kLargeTypeScale : 1.f;
        type->transform().SetLocalScale(scale);
    }
}

// The templates' members are defined in this source while other sources see only their
// declarations, so they are instantiated here, below the definitions, or linking would fail. A
// further kind needs its own cell, list and page line. Member templates such as DescribeItemFields
// are not covered and are instantiated where they are used.
template class ThemeListItemUI<CardFrontThemeKind>;
template class ThemeListItemUI<CardBackThemeKind>;
template class ThemeListItemUI<GameBgThemeKind>;
template class ThemeListItemUI<CardAnimationThemeKind>;
template class ThemeListUI<CardFrontThemeKind>;
template class ThemeListUI<CardBackThemeKind>;
template class ThemeListUI<GameBgThemeKind>;
template class ThemeListUI<CardAnimationThemeKind>;
template class ThemePageUI<CardFrontThemeKind>;
template class ThemePageUI<CardBackThemeKind>;
template class ThemePageUI<GameBgThemeKind>;
template class ThemePageUI<CardAnimationThemeKind>;

// Registers the concrete classes, since only they carry a type name and a field description; the
// templates they derive from have neither. A new kind needs its cell, list and page added here.
void RegisterThemePageComponentTypes() {
    engine::RegisterComponentType<Theme_CardFrontPageListItemUI>();
    engine::RegisterComponentType<Theme_CardBackPageListItemUI>();
    engine::RegisterComponentType<Theme_GameBgPageListItemUI>();
    engine::RegisterComponentType<Theme_CardAnimationPageListItemUI>();
    engine::RegisterComponentType<Theme_CardFrontPageListUI>();
    engine::RegisterComponentType<Theme_CardBackPageListUI>();
    engine::RegisterComponentType<Theme_GameBgPageListUI>();
    engine::RegisterComponentType<Theme_CardAnimationPageListUI>();
    engine::RegisterComponentType<Theme_CardFrontPageUI>();
    engine::RegisterComponentType<Theme_CardBackPageUI>();
    engine::RegisterComponentType<Theme_GameBgPageUI>();
    engine::RegisterComponentType<Theme_CardAnimationPageUI>();
}

}  // namespace Client::UI
