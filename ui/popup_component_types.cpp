#include "ui/popup_component_types.h"

#include "engine/component_registry.h"
#include "ui/popup_root_ui.h"
#include "ui/terms_popup_ui.h"

namespace Client::UI {

void RegisterPopupComponentTypes() {
    engine::RegisterComponentType<PopupRootUI>();
    engine::RegisterComponentType<TermsPopupUI>();
    engine::RegisterComponentType<Terms_AgreeButtonUI>();
    engine::RegisterComponentType<Terms_TermsUI>();
    engine::RegisterComponentType<Terms_PrivacyUI>();
    engine::RegisterComponentType<Terms_OrientationUI>();
}

}  // namespace Client::UI
