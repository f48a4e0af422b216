#include "ui/ui_scene_builder.h"

#include "core/base/fade_in_out_ui.h"
#include "core/base/toast_popup_ui.h"
#include "core/base/wait_request_ui.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/world.h"
#include "ui/stand_in/stand_in_pages.h"
#include "ui/stand_in/stand_in_popups.h"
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

// A screen node that fills its parent; without a rect it would not be drawn.
engine::Object* Node(engine::World& world, const char* name, engine::Object* parent) {
    engine::Object* object = world.CreateObject(name, parent);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchors({0.f, 0.f}, {1.f, 1.f});
    rect->SetSizeDelta({0.f, 0.f});
    return object;
}
}  // namespace

void UISceneBuilder::Build(engine::World& world, engine::Scene& scene, const UISceneValues& values) {
    engine::Object* root = world.CreateObjectIn(scene, "UIManager");
    engine::CanvasScaler* main_canvas = MakeCanvas(world, root, "MainCanvas", values.main_canvas_order, values);
    engine::CanvasScaler* sub_canvas = MakeCanvas(world, root, "SubCanvas", values.sub_canvas_order, values);

    auto* background = world.CreateObject("BackgroundUIManager", root)->AddComponent<BackgroundUIManager>();
    auto* page = world.CreateObject("PageUIManager", root)->AddComponent<PageUIManager>();
    auto* popup = world.CreateObject("PopupUIManager", root)->AddComponent<PopupUIManager>();

    // Pages first, popups over them.
    engine::Object* pages = Node(world, "Pages", &main_canvas->object());
    auto* title_page = Node(world, "TitlePageUI", pages)->AddComponent<TitlePageStandIn>();
    title_page->Build();
    auto* game_page = Node(world, "GamePageUI", pages)->AddComponent<GamePageStandIn>();
    game_page->Build();
    page->SetTempList({title_page, game_page});
    engine::Object* popups = Node(world, "Popups", &main_canvas->object());
    std::vector<engine::Ref<Base::UI::PopupUI<PopupUIType>>> popup_list;
    BuildStandInPopups(*popups, popup_list);
    popup->SetTempPopupUIList(std::move(popup_list));

    auto* fade = Node(world, "FadeInOutUI", &sub_canvas->object())->AddComponent<Base::UI::FadeInOutUI>();
    auto* fade_image = Node(world, "Image", &fade->gameObject())->AddComponent<engine::Image>();
    fade_image->SetColor({0.f, 0.f, 0.f, 0.f});
    fade_image->SetRaycastTarget(false);
    fade->SetImage(fade_image);

    auto* wait = Node(world, "WaitRequestUI", &sub_canvas->object())->AddComponent<Base::UI::WaitRequestUI>();
    engine::Object* wait_root = Node(world, "Root", &wait->gameObject());
    wait_root->SetActive(false);
    wait->SetRootObject(wait_root);

    auto* toast = Node(world, "ToastPopupUI", &sub_canvas->object())->AddComponent<Base::UI::ToastPopupUI>();
    engine::Object* toast_root = Node(world, "Root", &toast->gameObject());
    toast_root->SetActive(false);
    toast->SetRootObject(toast_root);
    toast->SetMessageText(Node(world, "Message", toast_root)->AddComponent<engine::Text>());

    auto* manager = root->AddComponent<UIManager>();
    manager->SetManagers(background, page, popup);
    manager->SetCanvases(main_canvas, sub_canvas);
}

void UISceneBuilder::Register(Base::SceneLoader& loader, const UISceneValues& values) {
    loader.RegisterScene(values.scene_name,
                         [values](engine::World& world, engine::Scene& scene) { Build(world, scene, values); });
}

}  // namespace Client::UI
