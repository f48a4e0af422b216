#include "ui/ui_manager.h"

#include "core/base/trace.h"

namespace Client::UI {

void UIManager::Awake() {
    Singleton::Awake();
    ScreenRoot::Register(*this);
}

void UIManager::Init() {
    Base::Trace::Write("UIManager.Init");
    is_inited_ = true;
}

void UIManager::MoveFrame() {
    if (!is_inited_) return;
    Base::Trace::Write("UIManager.MoveFrame");
}

void UIManager::UnInit() { is_inited_ = false; }

}  // namespace Client::UI
