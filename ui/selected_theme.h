#pragma once

namespace engine {
class Image;
}

namespace Client::Info::User {
class GameBgSkinInfo;
}

namespace Client::UI {

// The selected background theme, or none (no theme records yet).
const Info::User::GameBgSkinInfo* SelectedGameBgSkin();

// The images a background theme is drawn with; any may be absent.
struct GameBgSkinImages {
    engine::Image* tiling = nullptr;   // a tiled image: Tiling themes
    engine::Image* picture = nullptr;  // a whole picture: Picture themes
    engine::Image* wos = nullptr;      // a plain colour: WOSBG themes, under...
    engine::Image* pattern = nullptr;  // ...their pattern tile
};

// Shows the image of the theme's type and hides the others: the tile, the picture, or the colour
// named by the theme's thumbnail name (white, logged once, when it names none) under its pattern.
void DrawGameBgSkin(const Info::User::GameBgSkinInfo& skin, const GameBgSkinImages& images);

}  // namespace Client::UI
