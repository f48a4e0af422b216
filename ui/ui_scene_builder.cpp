/*
 * Builds the whole screen hierarchy in code and from a JSON screen list. Build registers the
 * component types, makes three canvases under one root, creates the listed screens and hands them
 * to their managers, then adds the fade, wait and toast overlays. The UIManager comes last and
 * receives the finished parts. A missing or malformed list costs the listed screens and the
 * message box, but the canvases, managers and overlays are still built.
 */
#include "ui/ui_scene_builder.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/base/fade_in_out_ui.h"
#include "core/base/toast_popup_ui.h"
#include "core/base/wait_request_ui.h"
#include "engine/base/log.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "ui/game_background_ui.h"
#include "ui/game_page_ui.h"
#include "ui/layout_owner.h"
#include "ui/message_box_ui.h"
#include "ui/spinner.h"
#include "ui/ui_component_types.h"
#include "ui/ui_manager.h"

namespace Client::UI {

namespace {

constexpr std::string_view kLog = "ui";

// The three canvases share one reference size and match mode, which lets UIManager later transpose
// them together.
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
engine::Object* Node(engine::World& world, const std::string& name, engine::Object* parent) {
    engine::Object* object = world.CreateObject(name, parent);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchors({0.f, 0.f}, {1.f, 1.f});
    rect->SetSizeDelta({0.f, 0.f});
    return object;
}

// A full-size image that keeps its default raycast setting, unlike the fade and toast images,
// which turn theirs off to let touches through.
engine::Object* Blocker(engine::World& world, engine::Object* parent, engine::Color color) {
    engine::Object* blocker = Node(world, "Blocker", parent);
    blocker->AddComponent<engine::Image>()->SetColor(color);
    return blocker;
}

// A node of a fixed size at an anchor of its parent.
engine::Object* Box(engine::World& world, const std::string& name, engine::Object* parent, engine::Vector2 anchor,
                    engine::Vector2 size, engine::Vector2 position) {
    engine::Object* object = world.CreateObject(name, parent);
    auto* rect = object->AddComponent<engine::RectTransform>();
    // Equal anchors pin the node to one point, so its size delta is its actual size and does not
    // follow the parent's.
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return object;
}

// Gives no sprite when no resources are loaded, and the image is then set without one.
std::optional<engine::Sprite> UIPicture(const char* name) {
    engine::Resources* resources = engine::Resources::Current();
    return resources ? engine::Sprite::FromAtlas(*resources, "Art/UI/ui", name) : std::nullopt;
}

// Holds the built screens by kind until the menu binding has looked through them; after that the
// lists move into the managers.
struct ScreenLists {
    std::vector<engine::Ref<BackgroundUI>> backgrounds;
    std::vector<engine::Ref<PageUI>> pages;
    std::vector<engine::Ref<PopupUI>> popups;
};

// Anything that is not a string is skipped, and a missing or non-array "layouts" gives an empty
// list. For example, ["a", 3, "b"] yields a and b.
std::vector<std::string> Paths(const nlohmann::json& entry) {
    std::vector<std::string> out;
    if (const auto it = entry.find("layouts"); it != entry.end() && it->is_array()) {
        for (const auto& p : *it) {
            if (p.is_string()) out.push_back(p.get<std::string>());
        }
    }
    return out;
}

// The entry's own "blocker" colour (r, g, b, a), else the scene's.
engine::Color BlockerColor(const nlohmann::json& entry, engine::Color fallback) {
    const auto it = entry.find("blocker");
    if (it == entry.end()) return fallback;
    // The size is tested before the elements are indexed, and their types because converting a
    // non-number to float would throw. An entry of [0, 0, 0, 0.5] passes and gives
    // half-transparent black.
    if (!it->is_array() || it->size() != 4 || !std::all_of(it->begin(), it->end(), [](const auto& v) { return v.is_number(); })) {
        engine::Log::Error(kLog, "screen list: '" + entry.value("type", std::string()) + "' has a blocker that is no colour; the usual one is used");
        return fallback;
    }
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()};
}

// One screen of the list: its object, its component by type name, its layouts.
template <class KIND>
KIND* BuildScreen(engine::World& world, engine::Resources& resources, engine::Object* parent, const nlohmann::json& entry,
                  const engine::Color* blocker) {
    const std::string type = entry.value("type", std::string());
    engine::Object* object = Node(world, type.empty() ? "Screen" : type, parent);
    // Created before the layouts are loaded, so it is the first child and lies beneath them.
    if (blocker) Blocker(world, object, BlockerColor(entry, *blocker));
    engine::Component* component = world.AddComponentByName(*object, type);
    auto* screen = dynamic_cast<KIND*>(component);
    // LayoutOwner is a separate base beside the screen class, so it has to be reached by a dynamic
    // cast across the object.
    auto* owner = dynamic_cast<LayoutOwner*>(component);
    // Casting a null component gives null too, so this one test covers both a name that produced
    // no component and a component of another kind.
    if (!screen) {
        engine::Log::Error(kLog, "screen list: '" + type + "' is no screen of its kind; left out");
        // Takes the node and its blocker away again, so a rejected entry leaves no dimming layer
        // behind.
        world.Destroy(object);
        return nullptr;
    }
    // A screen that owns no layouts is still kept; its "layouts" entry is then not read.
    if (owner) LoadLayouts(world, resources, *object, *owner, Paths(entry));
    return screen;
}

// The scene's one event binding: the game page's menu toggle fades the background's information.
void BindMenuToGameInfo(const ScreenLists& screens) {
    GamePageUI* game = nullptr;
    GameBackgroundUI* info = nullptr;
    for (const auto& ref : screens.pages) {
        // The first match wins, and the event is bound only if both screens were built.
        if (!game) game = dynamic_cast<GamePageUI*>(ref.get());
    }
    for (const auto& ref : screens.backgrounds) {
        if (!info) info = dynamic_cast<GameBackgroundUI*>(ref.get());
    }
    if (game && info) game->onShowMenu.Add(info, &GameBackgroundUI::OnShowGameInfo);
}

nlohmann::json ReadList(engine::Resources& resources, const std::string& path) {
    const auto text = resources.LoadText(path);
    if (!text) {
        engine::Log::Error(kLog, "screen list '" + path + "' is missing; no screens");
        return nlohmann::json::object();
    }
    // The false argument turns off exceptions: bad JSON gives a discarded value, which is not an
    // object and so falls into the error branch below.
    nlohmann::json list = nlohmann::json::parse(*text, nullptr, false);
    if (!list.is_object()) {
        engine::Log::Error(kLog, "screen list '" + path + "' is not a JSON object; no screens");
        return nlohmann::json::object();
    }
    return list;
}

// Screens are created in list order, which is also their sibling order under the parent. A null
// blocker pointer means that this kind gets no blocker at all.
template <class KIND>
void BuildKind(engine::World& world, engine::Resources& resources, engine::Object* parent, const nlohmann::json& list,
               const char* key, const engine::Color* blocker, std::vector<engine::Ref<KIND>>& out) {
    const auto it = list.find(key);
    if (it == list.end() || !it->is_array()) return;
    for (const auto& entry : *it) {
        if (!entry.is_object()) continue;
        if (KIND* screen = BuildScreen<KIND>(world, resources, parent, entry, blocker)) out.emplace_back(screen);
    }
}

}  // namespace

void UISceneBuilder::Build(engine::World& world, engine::Scene& scene, const UISceneValues& values) {
    // Must come before the list is read, since BuildScreen creates components by registered name.
    RegisterUIComponentTypes();
    engine::Object* root = world.CreateObjectIn(scene, "UIManager");
    engine::CanvasScaler* background_canvas =
        MakeCanvas(world, root, "BackgroundCanvas", values.background_canvas_order, values);
    engine::CanvasScaler* main_canvas = MakeCanvas(world, root, "MainCanvas", values.main_canvas_order, values);
    engine::CanvasScaler* sub_canvas = MakeCanvas(world, root, "SubCanvas", values.sub_canvas_order, values);
    engine::Object* backgrounds_node = Node(world, "Backgrounds", &background_canvas->object());
    // Pages and popups share the main canvas, and the popup node is created second so that popups
    // draw over pages.
    engine::Object* pages_node = Node(world, "Pages", &main_canvas->object());
    engine::Object* popups_node = Node(world, "Popups", &main_canvas->object());

    auto* background = world.CreateObject("BackgroundUIManager", root)->AddComponent<BackgroundUIManager>();
    auto* page = world.CreateObject("PageUIManager", root)->AddComponent<PageUIManager>();
    auto* popup = world.CreateObject("PopupUIManager", root)->AddComponent<PopupUIManager>();

    if (engine::Resources* resources = engine::Resources::Current()) {
        const nlohmann::json list = ReadList(*resources, values.screen_list);
        ScreenLists screens;
        BuildKind(world, *resources, backgrounds_node, list, "backgrounds", nullptr, screens.backgrounds);
        BuildKind(world, *resources, pages_node, list, "pages", nullptr, screens.pages);
        BuildKind(world, *resources, popups_node, list, "popups", &values.popup_blocker, screens.popups);
        // Has to run before the moves below, which empty the lists.
        BindMenuToGameInfo(screens);
        background->SetTempList(std::move(screens.backgrounds));
        page->SetTempList(std::move(screens.pages));
        popup->SetTempPopupUIList(std::move(screens.popups));
        if (const auto it = list.find("message_box"); it != list.end() && it->is_object()) {
            // Created after the popup node on the same canvas, so it lies above the popups. A
            // popup brought to the front moves only within its own node and stays below it.
            engine::Object* box_object = Node(world, "MessageBoxUI", &main_canvas->object());
            engine::Object* blocker = Blocker(world, box_object, values.message_box_blocker);
            blocker->SetName("DisableBG");
            // Starts hidden; the message box gets the object through SetDisableBg to control it
            // from there.
            blocker->SetActive(false);
            auto* box = box_object->AddComponent<MessageBoxUI>();
            box->SetDisableBg(blocker);
            LoadLayouts(world, *resources, *box_object, *box, Paths(*it));
        }
    }

    auto* fade = Node(world, "FadeInOutUI", &sub_canvas->object())->AddComponent<Base::UI::FadeInOutUI>();
    auto* fade_image = Node(world, "Image", &fade->gameObject())->AddComponent<engine::Image>();
    // Fully transparent and closed to raycasts, so the idle fade neither shows nor catches touches
    // although it covers the screen.
    fade_image->SetColor({0.f, 0.f, 0.f, 0.f});
    fade_image->SetRaycastTarget(false);
    fade->SetImage(fade_image);

    auto* wait = Node(world, "WaitRequestUI", &sub_canvas->object())->AddComponent<Base::UI::WaitRequestUI>();
    engine::Object* wait_root = Node(world, "Root", &wait->gameObject());
    wait_root->AddComponent<engine::Image>()->SetColor(values.wait_blocker);
    engine::Object* spinner = Box(world, "Spinner", wait_root, {0.5f, 0.5f}, values.spinner_size, {0.f, 0.f});
    spinner->AddComponent<engine::Image>()->SetSprite(UIPicture("spinner"));
    spinner->AddComponent<Spinner>();
    // Only the child is switched off. The object carrying WaitRequestUI stays active, and the
    // blocker and spinner appear together when the root is switched on.
    wait_root->SetActive(false);
    wait->SetRootObject(wait_root);

    auto* toast = Node(world, "ToastPopupUI", &sub_canvas->object())->AddComponent<Base::UI::ToastPopupUI>();
    engine::Object* toast_root =
        Box(world, "Root", &toast->gameObject(), {0.5f, 0.f}, values.toast_size, {0.f, values.toast_bottom});
    auto* pill = toast_root->AddComponent<engine::Image>();
    pill->SetSprite(UIPicture("toast"));
    pill->SetRaycastTarget(false);
    toast_root->SetActive(false);
    toast->SetRootObject(toast_root);
    engine::Object* message = Node(world, "Message", toast_root);
    // Makes the text 40 units narrower than the toast, so a width of 600 leaves 560 for the
    // message.
    message->GetComponent<engine::RectTransform>()->SetSizeDelta({-40.f, 0.f});
    auto* message_text = message->AddComponent<engine::Text>();
    message_text->SetFontSize(values.toast_font_size);
    message_text->SetRaycastTarget(false);
    toast->SetMessageText(message_text);

    // No camera is passed here; UIManager::Init finds the main camera itself.
    auto* manager = root->AddComponent<UIManager>();
    manager->SetManagers(background, page, popup);
    manager->SetCanvases(main_canvas, background_canvas, sub_canvas);
}

void UISceneBuilder::Register(Base::SceneLoader& loader, const UISceneValues& values) {
    // The values are captured by copy, because the loader runs this builder later, when the
    // caller's object may be gone.
    loader.RegisterScene(values.scene_name,
                         [values](engine::World& world, engine::Scene& scene) { Build(world, scene, values); });
}

}  // namespace Client::UI
