/*
 * Keeps the background, page and popup managers in step with each other and with the screen's
 * orientation. Init starts them and takes the portrait design size from the main canvas; MoveFrame
 * then watches for a turn, resizes the canvases, informs the managers and ticks them. The position
 * conversions use the camera and the main canvas, and give zero when the one they need is absent.
 */
#include "ui/ui_manager.h"

#include "core/base/resolution.h"
#include "core/base/trace.h"
#include "engine/object.h"
#include "engine/screen.h"
#include "engine/world.h"

namespace Client::UI {

void UIManager::Awake() {
    Singleton::Awake();
    // Makes this object reachable as the ScreenRoot, the interface through which it is started and
    // ticked.
    ScreenRoot::Register(*this);
}

void UIManager::SetManagers(BackgroundUIManager* background, PageUIManager* page, PopupUIManager* popup) {
    background_ui_manager_ = background;
    page_ui_manager_ = page;
    popup_ui_manager_ = popup;
}

void UIManager::SetCanvases(engine::CanvasScaler* main_canvas, engine::CanvasScaler* background_canvas,
                            engine::CanvasScaler* sub_canvas) {
    main_canvas_ = main_canvas;
    background_canvas_ = background_canvas;
    sub_canvas_ = sub_canvas;
}

engine::Vector2 UIManager::resolution() const {
    const engine::CanvasScaler* canvas = main_canvas_.get();
    return canvas ? canvas->referenceResolution() : engine::Vector2{};
}

engine::ScreenOrientation UIManager::CurrentOrientation() {
    const UIManager* manager = instance();
    return manager ? manager->currOrientation() : engine::ScreenOrientation::Portrait;
}

engine::Vector2 UIManager::WorldPositionToScreenPoint(engine::Vector3 world_point) const {
    const engine::Camera* camera = camera_.get();
    return camera ? camera->WorldToScreenPoint(world_point, engine::Canvas::screenSize()) : engine::Vector2{};
}

engine::Vector3 UIManager::ScreenPointToUIPosition(engine::Vector2 position) const {
    const engine::CanvasScaler* scaler = main_canvas_.get();
    // The scaler and the canvas sit on the same object, so the canvas is found through the scaler.
    const engine::Canvas* canvas = scaler ? scaler->object().GetComponent<engine::Canvas>() : nullptr;
    if (!canvas) return {};
    const engine::Vector2 p = canvas->ScreenToCanvas(position);
    return {p.x, p.y, 0.f};
}

engine::Vector3 UIManager::WorldPositionToUIPosition(engine::Vector3 position) const {
    // Goes by way of screen pixels, so it needs the camera for the first step and the main canvas
    // for the second.
    return ScreenPointToUIPosition(WorldPositionToScreenPoint(position));
}

engine::Vector3 UIManager::ScreenPointToWorldPosition(engine::Vector2 position) const {
    const engine::Camera* camera = camera_.get();
    if (!camera) return {};
    engine::Vector3 world = camera->ScreenToWorldPoint(position, engine::Canvas::screenSize());
    // Puts the point on the plane z = 0, whatever depth the camera conversion gave.
    world.z = 0.f;
    return world;
}

void UIManager::OnOpenedPopupUI(PopupUIType type) {
    if (PopupUIManager* popups = popup_ui_manager_.get()) {
        // The reordering is among the popup's own siblings, so it does not lift the popup above
        // things outside its parent node.
        if (PopupUI* popup = popups->GetPopupUIByType(type)) popup->object().SetAsLastSibling();
    }
}

void UIManager::Init() {
    Base::Trace::Write("UIManager.Init");
    // A camera given through SetCamera beforehand is kept; otherwise the world's main camera is
    // looked up.
    if (!camera_) {
        if (const engine::World* world = engine::World::Current()) camera_ = engine::Camera::Main(*world);
    }
    if (auto* m = background_ui_manager_.get()) m->Init();
    if (auto* m = page_ui_manager_.get()) m->Init();
    if (auto* m = popup_ui_manager_.get()) {
        m->Init();
        m->onOpenedPopupUI.Add(this, &UIManager::OnOpenedPopupUI);
    }
    // Read before any transposing below, because curr_resolution_ must hold the portrait size.
    // Running Init again in landscape would read the turned size instead.
    if (const engine::CanvasScaler* canvas = main_canvas_.get()) curr_resolution_ = canvas->referenceResolution();
    if (curr_orientation_ != engine::ScreenOrientation::Portrait) {
        // The canvases start out in portrait size, so a landscape start swaps it: 1080 by 1920
        // becomes 1920 by 1080.
        SetReferenceResolution({curr_resolution_.y, curr_resolution_.x});
        ApplyOrientation(curr_orientation_);
    }
    is_inited_ = true;
}

void UIManager::MoveFrame() {
    if (!is_inited_) return;
    Base::Trace::Write("UIManager.MoveFrame");
    // With a fixed orientation the device is not consulted, and the value from SetCurrOrientation
    // stands.
    if (!fixed_orientation_) {
        if (const engine::Screen* screen = engine::Screen::Current()) {
            const engine::ScreenOrientation orientation = Base::ReduceOrientation(screen->orientation());
            if (orientation != curr_orientation_) {
                // Stored before the screens are told, so that one asking CurrentOrientation during
                // the change gets the new value. The canvases are resized first for the same
                // reason: layouts then adapt to the final size.
                curr_orientation_ = orientation;
                SetReferenceResolution(orientation == engine::ScreenOrientation::Portrait
                                           ? curr_resolution_
                                           : engine::Vector2{curr_resolution_.y, curr_resolution_.x});
                ApplyOrientation(orientation);
            }
        }
    }
    if (auto* m = background_ui_manager_.get()) m->MoveFrame();
    if (auto* m = page_ui_manager_.get()) m->MoveFrame();
    if (auto* m = popup_ui_manager_.get()) m->MoveFrame();
}

void UIManager::UnInit() {
    if (auto* m = background_ui_manager_.get()) m->UnInit();
    if (auto* m = page_ui_manager_.get()) m->UnInit();
    if (auto* m = popup_ui_manager_.get()) m->UnInit();
    is_inited_ = false;
}

void UIManager::ApplyOrientation(engine::ScreenOrientation orientation) {
    if (auto* m = background_ui_manager_.get()) m->ChangedOriendtation(orientation);
    if (auto* m = page_ui_manager_.get()) m->ChangedOriendtation(orientation);
    if (auto* m = popup_ui_manager_.get()) m->ChangedOriendtation(orientation);
}

// Leaves curr_resolution_ alone. It stays the portrait size from which both orientations are
// derived, so repeated turns cannot mix up the axes.
void UIManager::SetReferenceResolution(engine::Vector2 resolution) {
    if (auto* c = main_canvas_.get()) c->SetReferenceResolution(resolution);
    if (auto* c = background_canvas_.get()) c->SetReferenceResolution(resolution);
    if (auto* c = sub_canvas_.get()) c->SetReferenceResolution(resolution);
}

}  // namespace Client::UI
