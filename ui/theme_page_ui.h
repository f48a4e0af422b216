#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "core/base/mono_cache.h"
#include "engine/color_text_tint.h"
#include "engine/grid_layout.h"
#include "engine/handle.h"
#include "engine/image.h"
#include "engine/pointer_handler.h"
#include "records/theme_info_managers.h"
#include "records/theme_kind.h"
#include "records/unlock_data.h"
#include "ui/theme_unlock.h"

namespace Client::UI {

// What differs between the four theme collections: the record, the unlock widget, the collection
// lookups and the notice recount. The kind's unlock row of list index i is kind x 100 + i + 1.
struct CardFrontThemeKind {
    using Record = Info::User::CardFrontSkinInfo;
    using Unlock = Halvane::UISystem::CardThemeUnlock;
    static constexpr Halvane::Common::ThemeKind kKind = Halvane::Common::ThemeKind::CardFront;
    static constexpr size_t kPage = 0;  // the kind's tab in the theme popup
    static constexpr const char* kName = "card front";
    // The reward step's event for a record already collected: select (false) or collect (true).
    static constexpr bool kRewardRaisesCollect = false;
    static int Count();
    static Record* ByIndex(int index);
    static Record* ById(int id);
    static int IdOf(const Record& record) { return record.cardFrontSkinID(); }
    static void Recount();
};

struct CardBackThemeKind {
    using Record = Info::User::CardBackSkinInfo;
    using Unlock = Halvane::UISystem::CardBackThemeUnlock;
    static constexpr Halvane::Common::ThemeKind kKind = Halvane::Common::ThemeKind::CardBack;
    static constexpr size_t kPage = 1;  // the kind's tab in the theme popup
    static constexpr const char* kName = "card back";
    static constexpr bool kRewardRaisesCollect = false;
    static int Count();
    static Record* ByIndex(int index);
    static Record* ById(int id);
    static int IdOf(const Record& record) { return record.cardBackSkinID(); }
    static void Recount();
};

struct GameBgThemeKind {
    using Record = Info::User::GameBgSkinInfo;
    using Unlock = Halvane::UISystem::BGThemeUnlock;
    static constexpr Halvane::Common::ThemeKind kKind = Halvane::Common::ThemeKind::Background;
    static constexpr size_t kPage = 2;  // the kind's tab in the theme popup
    static constexpr const char* kName = "background";
    static constexpr bool kRewardRaisesCollect = false;
    static int Count();
    static Record* ByIndex(int index);
    static Record* ById(int id);
    static int IdOf(const Record& record) { return record.gameBgSkinID(); }
    static void Recount();
};

struct CardAnimationThemeKind {
    using Record = Info::User::CardAnimationInfo;
    using Unlock = Halvane::UISystem::AniThemeUnlock;
    static constexpr Halvane::Common::ThemeKind kKind = Halvane::Common::ThemeKind::CardAnimation;
    static constexpr size_t kPage = 3;  // the kind's tab in the theme popup
    static constexpr const char* kName = "card animation";
    static constexpr bool kRewardRaisesCollect = true;
    static int Count();
    static Record* ByIndex(int index);
    static Record* ById(int id);
    static int IdOf(const Record& record) { return record.cardAnimationID(); }
    static void Recount();
};

// A card face's main and suit pictures: large-print fronts 9 and 10 ship them smaller, drawn scaled
// up on the same places. The cells size them to their sprites for those fronts only; the preview
// (`always_native`) for every front.
struct ThemeFrontFaceLayout {
    static constexpr float kLargeMainScale = 1.56f;
    static constexpr float kLargeTypeScale = 1.5f;
    static constexpr float kLargeMainY = 80.f;
    static constexpr float kMainY = 73.f;
};
void LayoutFrontFace(int front_skin_id, engine::Image* main, engine::Image* type, bool always_native);

// One cell of a theme list: the theme's pictures, its unlock widget, the selection mark and the
// new-theme mark. A tap asks to unlock an ad theme, acknowledges an earned theme, and proposes a
// collected one through onSelect.
template <class Kind>
class ThemeListItemUI : public Base::MonoCache, public engine::PointerClickHandler {
public:
    using Record = typename Kind::Record;

    // Takes the record and the unlock row of list index `index`, then refreshes when there is a record.
    void Init(int index, Record* record);
    void UnInit() { record_ = nullptr; }
    // The pictures, the unlock widget, then the mark hidden.
    void Refresh();
    void Select(bool select);
    void MoveFrame() {}
    // The record's id, 0 without a record.
    int id() const { return record_ ? Kind::IdOf(*record_) : 0; }
    Record* record() const { return record_; }
    int index() const { return index_; }
    const Halvane::Common::UnlockData* unlockData() const { return m_unlockData ? &*m_unlockData : nullptr; }
    bool isSelected() const;
    engine::Object* selectImage() const { return select_image_.get(); }
    engine::Object* noticeIcon() const { return m_themeNoticeIcon.get(); }
    typename Kind::Unlock* unlockWidget() const { return m_themeUnlock.get(); }

    // The tap step.
    void OnClick();
    void OnPointerClick(const engine::PointerEventData& event) override;

    std::function<void(int)> onSelect;
    std::function<void(int)> onCollect;

protected:
    virtual void SetImages(Record& record) = 0;
    virtual void Resize(Record&) {}
    template <class T>
    static void DescribeItemFields(engine::ComponentTypeBuilder<T>& type);

    engine::Ref<engine::Object> select_image_;
    engine::Ref<typename Kind::Unlock> m_themeUnlock;
    engine::Ref<engine::Object> m_themeNoticeIcon;
    std::optional<Halvane::Common::UnlockData> m_unlockData;
    Record* record_ = nullptr;
    int index_ = -1;

private:
    void Watch();
};

// The cells of one collection, made from the template by the grid and never destroyed; the cells
// beyond the collection's count are hidden. One cell carries the selection mark.
template <class Kind>
class ThemeListUI : public Base::MonoCache {
public:
    using Item = ThemeListItemUI<Kind>;

    void Init(int select_skin_id);
    void UnInit();
    void MoveFrame() {}
    void Refresh();
    // Moves the mark to the cell of that id; the mark stays when no cell has it.
    void SelectSkinUI(int skin_id);
    const std::vector<engine::Ref<Item>>& items() const { return item_ui_list_; }
    Item* selectedItem() const { return selected_item_ui_.get(); }
    Item* ItemOfId(int id) const;

    // Each cell's select and collect events, set by the page.
    std::function<void(int)> onSelectItem;
    std::function<void(int)> onCollectItem;

protected:
    template <class T>
    static void DescribeListFields(engine::ComponentTypeBuilder<T>& type);

    engine::Ref<engine::GridLayout> grid_;
    std::vector<engine::Ref<Item>> item_ui_list_;
    engine::Ref<Item> selected_item_ui_;

private:
    void MakeItems(int count);
};

// The tab pages' base: every operation does nothing here.
class Theme_TabPageUI : public Base::MonoCache {
public:
    virtual void Init(int /*select_skin_id*/) {}
    virtual void UnInit() {}
    virtual void Active() {}
    virtual void Deactive() {}
    virtual void MoveFrame() {}
    virtual void Refresh() {}
    void OnChangeToggle(bool active) {
        if (active) {
            Active();
        } else {
            Deactive();
        }
    }

    std::function<void(int)> onSelectItem;
    std::function<void(int)> onCollectItem;
};

// One tab page over its list.
template <class Kind>
class ThemePageUI : public Theme_TabPageUI {
public:
    void Init(int select_skin_id) override;
    void UnInit() override;
    void MoveFrame() override;
    void Refresh() override;
    void OnSelectItemUI(int select_skin_id);
    void OnCollectItemUI(int select_skin_id);
    ThemeListUI<Kind>* list() const { return list_ui_.get(); }

protected:
    template <class T>
    static void DescribePageFields(engine::ComponentTypeBuilder<T>& type);

    engine::Ref<ThemeListUI<Kind>> list_ui_;

private:
    void Connect();
    bool connected_ = false;
};

// ---- Card fronts: the face pieces; fronts 9 and 10 draw their main and suit pictures larger.

class Theme_CardFrontPageListItemUI final : public ThemeListItemUI<CardFrontThemeKind> {
public:
    static constexpr const char* kTypeName = "Theme_CardFrontPageListItemUI";
    static void DescribeFields(engine::ComponentTypeBuilder<Theme_CardFrontPageListItemUI>& type);
    engine::Image* mainImage() const { return main_image_.get(); }
    engine::Image* typeImage() const { return type_image_.get(); }
    engine::Image* bgImage() const { return bg_image_.get(); }

protected:
    void SetImages(Record& record) override;
    void Resize(Record& record) override;

private:
    engine::Ref<engine::Image> bg_image_;
    engine::Ref<engine::Image> main_image_;
    engine::Ref<engine::Image> type_image_;
    engine::Ref<engine::Image> number_image_;
};

class Theme_CardBackPageListItemUI final : public ThemeListItemUI<CardBackThemeKind> {
public:
    static constexpr const char* kTypeName = "Theme_CardBackPageListItemUI";
    static void DescribeFields(engine::ComponentTypeBuilder<Theme_CardBackPageListItemUI>& type);

protected:
    void SetImages(Record& record) override;

private:
    engine::Ref<engine::Image> back_image_;
    engine::Ref<engine::Image> bg_image_;
};

// A background: its thumbnail, or for a colour background the colour under its pattern.
class Theme_GameBgPageListItemUI final : public ThemeListItemUI<GameBgThemeKind> {
public:
    static constexpr const char* kTypeName = "Theme_GameBgPageListItemUI";
    static void DescribeFields(engine::ComponentTypeBuilder<Theme_GameBgPageListItemUI>& type);
    engine::Image* backgroundImage() const { return background_image_.get(); }
    engine::Image* wosImage() const { return WOSBG.get(); }
    engine::Image* wosPattern() const { return WOSBG_pattern.get(); }

protected:
    void SetImages(Record& record) override;

private:
    engine::Ref<engine::Image> background_image_;
    engine::Ref<engine::Image> WOSBG;
    engine::Ref<engine::ColorTextTint> WOSBG_tint;
    engine::Ref<engine::Image> WOSBG_pattern;
};

class Theme_CardAnimationPageListItemUI final : public ThemeListItemUI<CardAnimationThemeKind> {
public:
    static constexpr const char* kTypeName = "Theme_CardAnimationPageListItemUI";
    static void DescribeFields(engine::ComponentTypeBuilder<Theme_CardAnimationPageListItemUI>& type);

protected:
    void SetImages(Record& record) override;

private:
    engine::Ref<engine::Image> thumbnail_image_;
};

#define SPIDER_THEME_FAMILY(Prefix, Kind)                                                               \
    class Prefix##PageListUI final : public ThemeListUI<Kind> {                                        \
    public:                                                                                              \
        static constexpr const char* kTypeName = #Prefix "PageListUI";                                  \
        static void DescribeFields(engine::ComponentTypeBuilder<Prefix##PageListUI>& type) {           \
            DescribeListFields(type);                                                                    \
        }                                                                                                \
    };                                                                                                   \
    class Prefix##PageUI final : public ThemePageUI<Kind> {                                            \
    public:                                                                                              \
        static constexpr const char* kTypeName = #Prefix "PageUI";                                      \
        static void DescribeFields(engine::ComponentTypeBuilder<Prefix##PageUI>& type) { DescribePageFields(type); } \
    };

SPIDER_THEME_FAMILY(Theme_CardFront, CardFrontThemeKind)
SPIDER_THEME_FAMILY(Theme_CardBack, CardBackThemeKind)
SPIDER_THEME_FAMILY(Theme_GameBg, GameBgThemeKind)
SPIDER_THEME_FAMILY(Theme_CardAnimation, CardAnimationThemeKind)
#undef SPIDER_THEME_FAMILY

// Registers the pages, lists and cells by name.
void RegisterThemePageComponentTypes();

}  // namespace Client::UI
