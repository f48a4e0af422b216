#include "ui/selected_theme.h"

#include "records/theme_info_managers.h"

namespace Client::UI {

const Info::User::GameBgSkinInfo* SelectedGameBgSkin() {
    using Manager = Info::User::GameBgSkinInfoManager;
    const Manager* manager = Info::UserInfo<Manager>::instance();
    return manager ? manager->selectedGameBgSkinInfo() : nullptr;
}

}  // namespace Client::UI
