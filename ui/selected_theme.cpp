/*
 * Looks up the selected background theme and draws one by switching among the tile, picture and
 * colour images. Each branch sets all three, so drawing a new theme over an old one leaves no
 * earlier image of the three showing.
 */
#include "ui/selected_theme.h"

#include <string>

#include "engine/base/log.h"
#include "engine/html_color.h"
#include "engine/image.h"
#include "engine/object.h"
#include "records/theme_info_managers.h"

namespace Client::UI {

namespace {

void Show(engine::Image* image, bool show) {
    if (image) image->object().SetActive(show);
}

}  // namespace

const Info::User::GameBgSkinInfo* SelectedGameBgSkin() {
    using Manager = Info::User::GameBgSkinInfoManager;
    const Manager* manager = Info::UserInfo<Manager>::instance();
    // The result is null without a manager, so check it before dereferencing it for
    // DrawGameBgSkin, which takes a reference.
    return manager ? manager->selectedGameBgSkinInfo() : nullptr;
}

void DrawGameBgSkin(const Info::User::GameBgSkinInfo& skin, const GameBgSkinImages& images) {
    using Data::Definition::GameBgSkinType;
    switch (skin.gameBgskinType()) {
        case GameBgSkinType::WOSBG: {
            Show(images.tiling, false);
            Show(images.picture, false);
            // For this type the thumbnail name is colour text rather than an image name, and the
            // theme's sprite goes to the pattern.
            std::optional<engine::Color> color = engine::ParseHtmlColor(skin.thumbnailName());
            if (!color) {
                // The colour text is part of the log key, so two themes with different bad values
                // are each reported.
                engine::Log::Once("bg-colour-" + skin.thumbnailName(), engine::LogLevel::Error, "ui",
                                  "background theme " + std::to_string(skin.gameBgSkinID()) + ": '" +
                                      skin.thumbnailName() + "' is no HTML colour; white is used");
                color = engine::Color{1.f, 1.f, 1.f, 1.f};
            }
            if (images.wos) images.wos->SetColor(*color);
            Show(images.wos, true);
            if (images.pattern) images.pattern->SetSprite(skin.bgSkinSprite());
            break;
        }
        case GameBgSkinType::Tiling:
            Show(images.wos, false);
            if (images.tiling) images.tiling->SetSprite(skin.bgSkinSprite());
            Show(images.tiling, true);
            Show(images.picture, false);
            break;
        // Picture themes land here, and so does any type value without a case of its own.
        default:
            Show(images.wos, false);
            if (images.picture) images.picture->SetSprite(skin.bgSkinSprite());
            Show(images.picture, true);
            Show(images.tiling, false);
            break;
    }
}

}  // namespace Client::UI
