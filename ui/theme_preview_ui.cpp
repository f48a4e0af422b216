/*
 * Draws a sample of the pending themes: some card faces, a card back and a table background.
 * Theme_CardPreviewUI holds the pending ids, looks up the record for each in the matching manager
 * and passes it to the part's Init, which stores the pointer and draws from it. A part without a
 * record leaves its images alone. The RefreshFronts, RefreshBack and RefreshGameBg helpers read
 * the ids without checking that they are set, so their callers must make sure of that first.
 */
#include "ui/theme_preview_ui.h"

#include "engine/component_registry.h"
#include "engine/object.h"
#include "ui/selected_theme.h"
#include "ui/theme_page_ui.h"

namespace Client::UI {

namespace {

using namespace Info::User;

// The instance pointer is returned untested, so each caller checks it for null before the lookup.
template <class Manager>
Manager* Of() {
    return Info::UserInfo<Manager>::instance();
}

// A missing image is skipped, but an empty sprite is still handed to the image.
void SetSprite(const engine::Ref<engine::Image>& image, const std::optional<engine::Sprite>& sprite) {
    if (engine::Image* i = image.get()) i->SetSprite(sprite);
}

}  // namespace

void Theme_CardPreviewFrontUI::DescribeFields(engine::ComponentTypeBuilder<Theme_CardPreviewFrontUI>& type) {
    type.Reference("main_image", &Theme_CardPreviewFrontUI::main_image_)
        .Reference("number_image", &Theme_CardPreviewFrontUI::number_image_)
        .Reference("type_image", &Theme_CardPreviewFrontUI::type_image_)
        .Reference("front_bg_image", &Theme_CardPreviewFrontUI::front_bg_image_)
        .Field("card_id", &Theme_CardPreviewFrontUI::card_id_);
}

// All four sprites are chosen by the same card id, so changing the record changes the theme but
// not the card. ReSize runs last, once the new sprites are set.
void Theme_CardPreviewFrontUI::Refresh() {
    if (!info_) return;
    SetSprite(main_image_, info_->GetMainSpriteByCardID(card_id_));
    SetSprite(number_image_, info_->GetNumberSpriteByCardID(card_id_));
    SetSprite(type_image_, info_->GetTypeSpriteByCardID(card_id_));
    SetSprite(front_bg_image_, info_->GetBgSpriteByCardID(card_id_));
    ReSize();
}

void Theme_CardPreviewFrontUI::ReSize() {
    if (!info_) return;
    // Only the main and type images are passed for layout; the number and background images are
    // not.
    LayoutFrontFace(info_->cardFrontSkinID(), main_image_.get(), type_image_.get(), true);
}

void Theme_CardPreviewBackUI::DescribeFields(engine::ComponentTypeBuilder<Theme_CardPreviewBackUI>& type) {
    type.Reference("back_image", &Theme_CardPreviewBackUI::back_image_)
        .Reference("back_bg_image", &Theme_CardPreviewBackUI::back_bg_image_);
}

void Theme_CardPreviewBackUI::Refresh() {
    if (!info_) return;
    SetSprite(back_image_, info_->skinSprite());
    SetSprite(back_bg_image_, info_->skinBgSprite());
}

void Theme_CardPreviewGameBgUI::DescribeFields(engine::ComponentTypeBuilder<Theme_CardPreviewGameBgUI>& type) {
    type.Reference("bg_image", &Theme_CardPreviewGameBgUI::bg_image_)
        .Reference("picture_image", &Theme_CardPreviewGameBgUI::picture_image_)
        .Reference("wos_bg", &Theme_CardPreviewGameBgUI::wos_bg_)
        .Reference("wos_bg_pattern", &Theme_CardPreviewGameBgUI::wos_bg_pattern_);
}

void Theme_CardPreviewGameBgUI::Refresh() {
    if (!info_) return;
    // The image pointers may be null here, and their order has to match what DrawGameBgSkin takes:
    // tiling, picture, then the two wos images.
    DrawGameBgSkin(*info_, {bg_image_.get(), picture_image_.get(), wos_bg_.get(), wos_bg_pattern_.get()});
}

void Theme_CardPreviewUI::DescribeFields(engine::ComponentTypeBuilder<Theme_CardPreviewUI>& type) {
    type.References("front_ui_list", &Theme_CardPreviewUI::front_ui_list_)
        .Reference("back_ui", &Theme_CardPreviewUI::back_ui_)
        .Reference("game_bg_ui", &Theme_CardPreviewUI::game_bg_ui_);
}

// Empty references are dropped, since all faces get the same record and their positions do not
// matter.
std::vector<Theme_CardPreviewFrontUI*> Theme_CardPreviewUI::fronts() const {
    std::vector<Theme_CardPreviewFrontUI*> out;
    for (const auto& ref : front_ui_list_) {
        if (auto* front = ref.get()) out.push_back(front);
    }
    return out;
}

void Theme_CardPreviewUI::RefreshFronts() {
    const auto* manager = Of<CardFrontSkinInfoManager>();
    CardFrontSkinInfo* info = manager ? manager->GetCardFrontSkinInfoByFrontSkinID((*selected_skin_ids_)[0]) : nullptr;
    // An unknown id leaves the faces with their previous record, so they go on showing the last
    // theme that was found.
    if (!info) return;
    for (Theme_CardPreviewFrontUI* front : fronts()) front->Init(info);
}

void Theme_CardPreviewUI::RefreshBack() {
    const auto* manager = Of<CardBackSkinInfoManager>();
    CardBackSkinInfo* info = manager ? manager->GetCardBackSkinInfoByBackSkinID((*selected_skin_ids_)[1]) : nullptr;
    // Needs both the part and the record; if either is missing, the back keeps what it shows.
    if (Theme_CardPreviewBackUI* back = back_ui_.get(); back && info) back->Init(info);
}

void Theme_CardPreviewUI::RefreshGameBg() {
    const auto* manager = Of<GameBgSkinInfoManager>();
    GameBgSkinInfo* info = manager ? manager->GetGameBgSkinInfoByGameBgSkinID((*selected_skin_ids_)[2]) : nullptr;
    if (Theme_CardPreviewGameBgUI* bg = game_bg_ui_.get(); bg && info) bg->Init(info);
}

void Theme_CardPreviewUI::Refresh() {
    // Before any ids are given there is nothing to look up, and the helpers below would read an
    // empty optional.
    if (!selected_skin_ids_) return;
    RefreshFronts();
    RefreshBack();
    RefreshGameBg();
}

void Theme_CardPreviewUI::OnChangeFrontSkin(int card_front_skin_id) {
    // A change may arrive before Init. Then the ids start at zero: a first call with 5 gives 5, 0,
    // 0, 0. Only the faces are redrawn here, and the other parts wait for their own change or a
    // full Refresh.
    if (!selected_skin_ids_) selected_skin_ids_ = SkinIds{};
    (*selected_skin_ids_)[0] = card_front_skin_id;
    RefreshFronts();
}

void Theme_CardPreviewUI::OnChangeBackSkin(int card_back_skin_id) {
    if (!selected_skin_ids_) selected_skin_ids_ = SkinIds{};
    (*selected_skin_ids_)[1] = card_back_skin_id;
    RefreshBack();
}

// Changes entry 2 and redraws the background alone, so the faces and the back are not looked up
// again.
void Theme_CardPreviewUI::OnChangeGameBgSkin(int gamebg_skin_id) {
    if (!selected_skin_ids_) selected_skin_ids_ = SkinIds{};
    (*selected_skin_ids_)[2] = gamebg_skin_id;
    RefreshGameBg();
}

// Drops the parts' record pointers but keeps the pending ids, so a later Refresh looks the records
// up again and refills the parts.
void Theme_CardPreviewUI::UnInit() {
    for (Theme_CardPreviewFrontUI* front : fronts()) front->UnInit();
    if (auto* back = back_ui_.get()) back->UnInit();
    if (auto* bg = game_bg_ui_.get()) bg->UnInit();
}

}  // namespace Client::UI
