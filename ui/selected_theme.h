#pragma once

namespace Client::Data::Definition {
class GameBgSkinData;
}

namespace Client::UI {

// The selected background theme's row, or none (no theme records yet).
const Data::Definition::GameBgSkinData* SelectedGameBgSkin();

}  // namespace Client::UI
