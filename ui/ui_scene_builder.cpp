#include "ui/ui_scene_builder.h"

#include "core/base/fade_in_out_ui.h"
#include "core/base/toast_popup_ui.h"
#include "core/base/wait_request_ui.h"
#include "engine/image.h"
#include "engine/world.h"
#include "ui/ui_manager.h"

namespace Client::UI {

namespace {
engine::CanvasScaler* MakeCanvas(engine::World& world, engine::Object* parent, const char* name, int order,
                                 const UISceneValues& values) {
    engine::Object* object = world.CreateObject(name, parent);
    object->AddComponent<engine::Canvas>()->SetSortingOrder(order);
    auto* scaler = object->AddComponent<engine::CanvasScaler>();
    scaler->SetReferenceResolution(values.reference_resolution);
    scaler->SetMatchMode(values.match_mode);
    return scaler;
}
}  // namespace

void UISceneBuilder::Build(engine::World& world, engine::Scene& scene, const UISceneValues& values) {
    engine::Object* root = world.CreateObjectIn(scene, "UIManager");
    engine::CanvasScaler* main_canvas = MakeCanvas(world, root, "MainCanvas", values.main_canvas_order, values);
    engine::CanvasScaler* sub_canvas = MakeCanvas(world, root, "SubCanvas", values.sub_canvas_order, values);

    auto* background = world.CreateObject("BackgroundUIManager", root)->AddComponent<BackgroundUIManager>();
    auto* page = world.CreateObject("PageUIManager", root)->AddComponent<PageUIManager>();
    auto* popup = world.CreateObject("PopupUIManager", root)->AddComponent<PopupUIManager>();

    auto* fade = world.CreateObject("FadeInOutUI", &sub_canvas->object())->AddComponent<Base::UI::FadeInOutUI>();
    auto* fade_image = world.CreateObject("Image", &fade->gameObject())->AddComponent<engine::Image>();
    fade_image->SetColor({0.f, 0.f, 0.f, 0.f});
    fade_image->SetRaycastTarget(false);
    fade->SetImage(fade_image);

    auto* wait = world.CreateObject("WaitRequestUI", &sub_canvas->object())->AddComponent<Base::UI::WaitRequestUI>();
    engine::Object* wait_root = world.CreateObject("Root", &wait->gameObject());
    wait_root->SetActive(false);
    wait->SetRootObject(wait_root);

    auto* toast = world.CreateObject("ToastPopupUI", &sub_canvas->object())->AddComponent<Base::UI::ToastPopupUI>();
    engine::Object* toast_root = world.CreateObject("Root", &toast->gameObject());
    toast_root->SetActive(false);
    toast->SetRootObject(toast_root);
    toast->SetMessageText(world.CreateObject("Message", toast_root)->AddComponent<engine::Text>());

    auto* manager = root->AddComponent<UIManager>();
    manager->SetManagers(background, page, popup);
    manager->SetCanvases(main_canvas, sub_canvas);
}

void UISceneBuilder::Register(Base::SceneLoader& loader, const UISceneValues& values) {
    loader.RegisterScene(values.scene_name,
                         [values](engine::World& world, engine::Scene& scene) { Build(world, scene, values); });
}

}  // namespace Client::UI
