#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "core/base/mono_cache.h"
#include "engine/grid_layout.h"
#include "engine/handle.h"
#include "engine/image.h"
#include "engine/pointer_handler.h"
#include "engine/raw_image.h"
#include "engine/scroll_rect.h"
#include "records/other_game_info_manager.h"
#include "ui/layout_owner.h"
#include "ui/orientation_ui.h"
#include "ui/screen_ui.h"

namespace Client::UI {

// One promoted game: its main picture, icon and title; a tap raises its id.
class OtherGame_GameListItemUI : public Base::MonoCache, public engine::PointerClickHandler {
public:
    static constexpr const char* kTypeName = "OtherGame_GameListItemUI";
    static void DescribeFields(engine::ComponentTypeBuilder<OtherGame_GameListItemUI>& type);

    void Init(const Info::User::OtherGameInfo& info);
    // Drops the entry and its pictures.
    void UnInit();
    void MoveFrame() {}
    void OnPointerClick(const engine::PointerEventData& event) override;

    // The id of the entry shown; none without one.
    std::function<void(int)> onClick;

    int otherGameID() const { return other_game_id_; }
    bool hasInfo() const { return has_info_; }
    engine::RawImage* mainImage() const { return main_image_.get(); }
    engine::RawImage* iconImage() const { return icon_image_.get(); }
    engine::Text* nameText() const { return name_text_.get(); }

private:
    engine::Ref<engine::RawImage> main_image_;
    engine::Ref<engine::RawImage> icon_image_;
    engine::Ref<engine::Text> name_text_;
    // The entry is kept by id: the list owns it and may drop it while the cell is hidden.
    int other_game_id_ = 0;
    bool has_info_ = false;
};

// The cells, made from the grid's template on first need and never destroyed: one per entry that
// can be shown, in list order; the others hidden.
class OhterGame_GameListUI : public Base::MonoCache {
public:
    static constexpr const char* kTypeName = "OhterGame_GameListUI";
    static void DescribeFields(engine::ComponentTypeBuilder<OhterGame_GameListUI>& type);

    void Init();
    void UnInit();
    void MoveFrame() {}
    void Refresh() {}

    // Each cell's tap, with the entry's id.
    std::function<void(int)> onSelectOtherGame;

    engine::GridLayout* grid() const { return grid_.get(); }
    engine::ScrollRect* scroll() const { return scroll_.get(); }
    // The cell at `index`, shown or not; none past the cells made.
    OtherGame_GameListItemUI* Item(size_t index) const;
    size_t shownCount() const;

private:
    void Made(engine::Object& cell);

    engine::Ref<engine::GridLayout> grid_;
    engine::Ref<engine::ScrollRect> scroll_;
    std::vector<engine::Ref<OtherGame_GameListItemUI>> item_ui_list_;
    bool listening_ = false;
};

class OtherGame_OrientationUI : public OrientationUI {
public:
    static constexpr const char* kTypeName = "OtherGame_OrientationUI";
    static void DescribeFields(engine::ComponentTypeBuilder<OtherGame_OrientationUI>& type);
    OhterGame_GameListUI* listUI() const { return list_ui_.get(); }

private:
    engine::Ref<OhterGame_GameListUI> list_ui_;
};

// The cross-promotion list: a cell per entry that can be shown, rebuilt at every opening and turn.
class OtherGamePopupUI : public PopupUI, public LayoutOwner {
public:
    static constexpr const char* kTypeName = "OtherGamePopupUI";

    PopupUIType Type() const override { return PopupUIType::OtherGame; }
    void Init() override;
    void UnInit() override { layouts_.Clear(); }
    void Active(const Base::Params& param) override;
    void Deactive() override;
    void ChangedOrientation(engine::ScreenOrientation orientation) override { ActiveUI(orientation); }
    void CloseEvent() override { OnCloseClick(); }
    void ActiveUI(engine::ScreenOrientation orientation);

    void OnSelectOtherGameClick(int other_game_id);
    void OnCloseClick();

    std::function<void(int)> onSelectOtherGame;
    std::function<void()> onClose;

    OtherGame_OrientationUI* activedUI() const { return layouts_.active(); }

    bool AdoptLayout(engine::Object& root) override;
    std::function<void()> FindHandler(std::string_view name) override;

private:
    OrientationLayouts<OtherGame_OrientationUI> layouts_;
};

}  // namespace Client::UI
