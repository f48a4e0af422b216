#pragma once

namespace Client::Info::User {
class GameBgSkinInfo;
}

namespace Client::UI {

// The selected background theme, or none (no theme records yet).
const Info::User::GameBgSkinInfo* SelectedGameBgSkin();

}  // namespace Client::UI
