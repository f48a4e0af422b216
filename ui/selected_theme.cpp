#include "ui/selected_theme.h"

#include "records/theme_info_managers.h"

namespace Client::UI {

const Data::Definition::GameBgSkinData* SelectedGameBgSkin() {
    using Manager = Info::User::GameBgSkinInfoManager;
    const Manager* manager = Info::UserInfo<Manager>::instance();
    if (!manager) return nullptr;
    const Info::User::GameBgSkinInfo* info = manager->GetGameBgSkinInfoByGameBgSkinID(manager->selectedGameBgSkinID());
    return info ? info->gameBgSkinData() : nullptr;
}

}  // namespace Client::UI
