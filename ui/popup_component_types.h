#pragma once

namespace Client::UI {

// The play and meta popups' component types, by name, for their layout files.
void RegisterPopupComponentTypes();

}  // namespace Client::UI
