#pragma once

namespace Client::UI {

// Registers every screen, layout and widget type of the screens by name, so layout files and the
// screen list can create them. Safe to call more than once.
void RegisterUIComponentTypes();

}  // namespace Client::UI
