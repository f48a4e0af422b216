#pragma once

#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/handle.h"
#include "engine/toggle.h"
#include "ui/layout_owner.h"
#include "ui/orientation_ui.h"
#include "ui/screen_ui.h"
#include "ui/theme_page_ui.h"
#include "ui/theme_preview_ui.h"

namespace Client::UI {

// One layout of the themes: the preview, the tab toggles (one exclusive group) over their pages in
// the order card front, card back, background, win animation, and the tabs' new-theme marks.
class Theme_OrientationUI : public OrientationUI {
public:
    static constexpr const char* kTypeName = "Theme_OrientationUI";
    static constexpr size_t kPageCount = 4;
    static void DescribeFields(engine::ComponentTypeBuilder<Theme_OrientationUI>& type);

    // Every tab off and every page hidden.
    void Init();
    void UnInit() {}
    void Active(const Theme_CardPreviewUI::SkinIds& skin_id);
    void Deactive();
    void MoveFrame();
    void Refresh();
    // Each present tab mark shown while its kind's new-theme count is above 0.
    void CheckNotify();
    // Switches that tab on; an index beyond the tabs is ignored.
    void ChangeTabPageByIndex(int index);

    Theme_CardPreviewUI* preview() const { return preview_ui_.get(); }
    std::vector<engine::Toggle*> tabs() const;
    std::vector<Theme_TabPageUI*> pages() const;
    Theme_TabPageUI* page(size_t index) const;
    // The tab marks: card front, card back, background, win animation; null when absent.
    std::array<engine::Object*, 4> noticeIcons() const {
        return {m_noticeIconCard.get(), m_noticeIconCardBack.get(), m_noticeIconBg.get(), m_noticeIconAni.get()};
    }

private:
    engine::Ref<Theme_CardPreviewUI> preview_ui_;
    std::vector<engine::Ref<engine::Toggle>> tab_button_list_;
    std::vector<engine::Ref<Theme_TabPageUI>> tab_page_ui_list_;
    engine::Ref<engine::Object> m_noticeIconCard;
    engine::Ref<engine::Object> m_noticeIconBg;
    engine::Ref<engine::Object> m_noticeIconAni;
    engine::Ref<engine::Object> m_noticeIconCardBack;
};

// The theme popup: a pending choice per collection, previewed and raised as events; the opener
// commits it on confirm. Rewarded-ad unlocks in its cells change and save records themselves.
class ThemePopupUI : public PopupUI, public LayoutOwner {
public:
    static constexpr const char* kTypeName = "ThemePopupUI";

    PopupUIType Type() const override { return PopupUIType::Theme; }
    void Init() override;
    void UnInit() override;
    void Active(const Base::Params& param) override;
    void Deactive() override;
    void MoveFrame() override;
    void Refresh() override;
    void ChangedOrientation(engine::ScreenOrientation orientation) override { ActiveUI(orientation); }
    void CloseEvent() override { OnCloseClick(); }
    void ActiveUI(engine::ScreenOrientation orientation);

    void OnSelectTabIndex(int tab_index);
    void OnSelectCardFronSkinID(int card_front_skin_id);
    void OnSelectCardBackSkinID(int card_back_skin_id);
    void OnSelectGameBgSkinID(int game_bg_skin_id);
    void OnSelectCardAnimationID(int card_animation_id);
    void OnCollectCardFronSkinID(int card_front_skin_id);
    void OnCollectCardBackSkinID(int card_back_skin_id);
    void OnCollectGameBgSkinID(int game_bg_skin_id);
    void OnCollectCardAnimationID(int card_animation_id);
    void OnConfirmClick();
    void OnCancelClick();
    void OnCloseClick();

    int selectFrontSkinID() const { return select_front_skin_id_; }
    int selectBackSkinID() const { return select_back_skin_id_; }
    int selectBgSkinID() const { return select_bg_skin_id_; }
    int selectFxSkinID() const { return select_fx_skin_id_; }
    int selectedTabIndex() const { return selected_tab_index_; }
    Theme_OrientationUI* activedUI() const { return layouts_.active(); }
    std::vector<Theme_OrientationUI*> layouts() const { return layouts_.all(); }

    std::function<void(int)> onChangeTab;
    std::function<void(int)> onSelectFrontSkin;
    std::function<void(int)> onSelectBackSkin;
    std::function<void(int)> onSelectBgSkin;
    std::function<void(int)> onSelectAnimation;
    std::function<void(int)> onCollectFrontSkin;
    std::function<void(int)> onCollectBackSkin;
    std::function<void(int)> onCollectBgSkin;
    std::function<void(int)> onCollectAnimation;
    std::function<void()> onConfirm;
    std::function<void()> onCancel;
    std::function<void()> onClose;

    // A layout without its four pages is left out (logged).
    bool AdoptLayout(engine::Object& root) override;
    std::function<void()> FindHandler(std::string_view name) override;

private:
    void Connect(Theme_OrientationUI& layout);

    OrientationLayouts<Theme_OrientationUI> layouts_;
    int select_front_skin_id_ = 0;
    int select_back_skin_id_ = 0;
    int select_bg_skin_id_ = 0;
    int select_fx_skin_id_ = 0;
    int selected_tab_index_ = 0;
};

}  // namespace Client::UI
