/*
 * Declares the preview panel and the three kinds of part it fills: card face, card back and table
 * background. Each part works the same way: Init stores a record and draws it, Refresh draws the
 * stored record again, and UnInit lets go of it. The panel owns the pending ids and is what turns
 * them into records, so the parts never deal with theme ids themselves.
 */
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "core/base/mono_cache.h"
#include "engine/handle.h"
#include "engine/image.h"
#include "records/theme_info_managers.h"

namespace Client::UI {

// One previewed card face: the card `card_id_` of the card table in a card-front theme.
class Theme_CardPreviewFrontUI : public Base::MonoCache {
public:
    static constexpr const char* kTypeName = "Theme_CardPreviewFrontUI";
    static void DescribeFields(engine::ComponentTypeBuilder<Theme_CardPreviewFrontUI>& type);

    // The record is stored first because Refresh reads it from info_. A null record is accepted:
    // Refresh then returns at once and the images keep their last sprites.
    void Init(Info::User::CardFrontSkinInfo* info) {
        info_ = info;
        Refresh();
    }
    // Only the pointer is cleared. The images are not blanked, and Refresh and ReSize do nothing
    // until the next Init.
    void UnInit() { info_ = nullptr; }
    void Refresh();
    void ReSize();
    int cardID() const { return card_id_; }
    Info::User::CardFrontSkinInfo* info() const { return info_; }
    engine::Image* mainImage() const { return main_image_.get(); }
    engine::Image* typeImage() const { return type_image_.get(); }
    engine::Image* numberImage() const { return number_image_.get(); }
    engine::Image* bgImage() const { return front_bg_image_.get(); }

private:
    engine::Ref<engine::Image> main_image_;
    engine::Ref<engine::Image> number_image_;
    engine::Ref<engine::Image> type_image_;
    engine::Ref<engine::Image> front_bg_image_;
    // Set through the "card_id" field and not changed by Init, so a face shows the same card in
    // every theme.
    int card_id_ = 0;
    // Borrowed, not owned: the record must stay alive until UnInit or until another Init replaces
    // it.
    Info::User::CardFrontSkinInfo* info_ = nullptr;
};

// The previewed card back: two images, the back and its background, both drawn from one card-back
// record.
class Theme_CardPreviewBackUI : public Base::MonoCache {
public:
    static constexpr const char* kTypeName = "Theme_CardPreviewBackUI";
    static void DescribeFields(engine::ComponentTypeBuilder<Theme_CardPreviewBackUI>& type);

    void Init(Info::User::CardBackSkinInfo* info) {
        info_ = info;
        Refresh();
    }
    void UnInit() { info_ = nullptr; }
    void Refresh();
    engine::Image* backImage() const { return back_image_.get(); }

private:
    engine::Ref<engine::Image> back_image_;
    engine::Ref<engine::Image> back_bg_image_;
    // Borrowed in the same way as the card face's record; null means nothing to draw.
    Info::User::CardBackSkinInfo* info_ = nullptr;
};

// The previewed table: drawn by the theme's type as the game background draws it.
class Theme_CardPreviewGameBgUI : public Base::MonoCache {
public:
    static constexpr const char* kTypeName = "Theme_CardPreviewGameBgUI";
    static void DescribeFields(engine::ComponentTypeBuilder<Theme_CardPreviewGameBgUI>& type);

    void Init(Info::User::GameBgSkinInfo* info) {
        info_ = info;
        Refresh();
    }
    void UnInit() { info_ = nullptr; }
    void Refresh();
    // Like the other image getters, this gives null when the reference is empty.
    engine::Image* tilingImage() const { return bg_image_.get(); }
    engine::Image* pictureImage() const { return picture_image_.get(); }
    engine::Image* wosImage() const { return wos_bg_.get(); }
    engine::Image* wosPattern() const { return wos_bg_pattern_.get(); }

private:
    engine::Ref<engine::Image> bg_image_;
    engine::Ref<engine::Image> picture_image_;
    engine::Ref<engine::Image> wos_bg_;
    engine::Ref<engine::Image> wos_bg_pattern_;
    // Refresh dereferences this to draw, so it tests for null first.
    Info::User::GameBgSkinInfo* info_ = nullptr;
};

// How the pending card front, card back and background look together. The pending ids are
// [0] card front, [1] card back, [2] background, [3] win animation (not previewed).
class Theme_CardPreviewUI : public Base::MonoCache {
public:
    static constexpr const char* kTypeName = "Theme_CardPreviewUI";
    static void DescribeFields(engine::ComponentTypeBuilder<Theme_CardPreviewUI>& type);
    using SkinIds = std::array<int, 4>;

    // Replaces all four ids at once and redraws, discarding single changes made through the
    // OnChange methods.
    void Init(const SkinIds& skin_id) {
        selected_skin_ids_ = skin_id;
        Refresh();
    }
    // Stores the ids without drawing; the parts show them only after a Refresh.
    void SetSkinIds(const SkinIds& skin_id) { selected_skin_ids_ = skin_id; }
    void UnInit();
    void MoveFrame() {}
    // Every part from its pending id; an id without a record leaves its part as it was.
    void Refresh();
    void OnChangeFrontSkin(int card_front_skin_id);
    void OnChangeBackSkin(int card_back_skin_id);
    void OnChangeGameBgSkin(int gamebg_skin_id);

    // Refers to the live member, so later changes show through it; test that it holds a value
    // before reading an id.
    const std::optional<SkinIds>& selectedSkinIds() const { return selected_skin_ids_; }
    std::vector<Theme_CardPreviewFrontUI*> fronts() const;
    Theme_CardPreviewBackUI* back() const { return back_ui_.get(); }
    Theme_CardPreviewGameBgUI* gameBg() const { return game_bg_ui_.get(); }

private:
    // These three need selected_skin_ids_ to hold a value. Refresh checks for it, and the OnChange
    // methods fill it in first.
    void RefreshFronts();
    void RefreshBack();
    void RefreshGameBg();

    std::vector<engine::Ref<Theme_CardPreviewFrontUI>> front_ui_list_;
    engine::Ref<Theme_CardPreviewBackUI> back_ui_;
    engine::Ref<Theme_CardPreviewGameBgUI> game_bg_ui_;
    // Empty until Init, SetSkinIds or an OnChange method first sets it. UnInit does not empty it
    // again.
    std::optional<SkinIds> selected_skin_ids_;
};

}  // namespace Client::UI
