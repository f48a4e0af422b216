#include "services/more_game_popup.h"

#include <vector>

#include "engine/base/log.h"
#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/object.h"
#include "engine/object_template.h"
#include "engine/raw_image.h"
#include "engine/rect_transform.h"
#include "engine/resources.h"
#include "engine/texture.h"
#include "engine/world.h"

namespace PJ::Helper {
namespace {

constexpr std::string_view kCategory = "moregame";

engine::Button* ButtonOf(engine::Object* object) { return object ? object->GetComponent<engine::Button>() : nullptr; }

}  // namespace

std::unique_ptr<MoreGamePopup> MoreGamePopup::Build(engine::Object& home, std::function<void()> on_open,
                                                    std::function<void()> on_close) {
    engine::Resources* resources = engine::Resources::Current();
    const auto tpl = resources ? engine::ObjectTemplate::Load(*resources, kTemplatePath) : nullptr;
    if (!tpl) {
        engine::Log::Error(kCategory, "the cross-promotion popup's template is missing; no popup");
        return nullptr;
    }
    engine::World& world = home.world();
    engine::Object* root = tpl->Instantiate(world, &home);
    if (!root) return nullptr;
    engine::Object* picture = root->FindChild("img_MoreGame");
    engine::Object* close = picture ? picture->FindChild("btn_close") : nullptr;
    if (!close) close = root->FindChild("btn_close");
    auto* image = picture ? picture->GetComponent<engine::RawImage>() : nullptr;
    auto* rect = picture ? picture->GetComponent<engine::RectTransform>() : nullptr;
    if (!image || !rect || !ButtonOf(picture) || !ButtonOf(close)) {
        engine::Log::Error(kCategory, "the cross-promotion popup's template lacks its picture or close button; no popup");
        world.Destroy(root);
        return nullptr;
    }
    std::unique_ptr<MoreGamePopup> popup(new MoreGamePopup());
    popup->home_ = &home;
    popup->root_ = root;
    popup->image_ = image;
    popup->image_rect_ = rect;
    popup->close_ = close;
    ButtonOf(picture)->onClick.Add(std::move(on_open));
    ButtonOf(close)->onClick.Add(std::move(on_close));
    root->SetActive(false);
    return popup;
}

void MoreGamePopup::Destroy() {
    // Shown, it is under a canvas rather than its home: it goes either way.
    if (engine::Object* root = root_.get()) root->world().Destroy(root);
    root_ = nullptr;
}

void MoreGamePopup::SetWidth(float width) {
    engine::RectTransform* rect = image_rect_.get();
    if (!rect || width == kTemplateWidth) return;
    rect->SetSizeDelta({width, rect->sizeDelta().y});
}

bool MoreGamePopup::Show(std::shared_ptr<const engine::Texture> picture, float width) {
    engine::Object* root = root_.get();
    engine::RectTransform* rect = image_rect_.get();
    if (!root || !rect || !picture || picture->width() <= 0) return false;
    engine::Canvas* canvas = TopCanvas(root->world());
    if (!canvas) {
        engine::Log::Warn(kCategory, "no canvas to show the cross-promotion popup on");
        return false;
    }
    const float height = width / static_cast<float>(picture->width()) * static_cast<float>(picture->height());
    rect->SetSizeDelta({rect->sizeDelta().x, height});
    image_->SetPicture(std::move(picture));
    root->SetParent(&canvas->object(), false);
    root->SetAsLastSibling();
    root->SetActive(true);
    return true;
}

void MoreGamePopup::Hide() {
    engine::Object* root = root_.get();
    if (!root) return;
    root->SetActive(false);
    if (engine::Object* home = home_.get()) root->SetParent(home, false);
}

bool MoreGamePopup::IsShown() const {
    const engine::Object* root = root_.get();
    return root && root->activeSelf();
}

engine::Canvas* MoreGamePopup::TopCanvas(const engine::World& world) {
    std::vector<engine::Canvas*> usable;
    for (engine::Canvas* canvas : world.FindObjectsOfType<engine::Canvas>()) {
        if (canvas->object().activeInHierarchy() && !canvas->object().destroyed()) usable.push_back(canvas);
    }
    const engine::Scene* scene = world.activeScene();
    for (const bool same_scene : {true, false}) {
        for (engine::Canvas* canvas : usable) {
            if (same_scene && canvas->object().scene() != scene) continue;
            if (canvas->sortingOrder() >= 0) return canvas;
        }
    }
    return usable.empty() ? nullptr : usable.front();
}

}  // namespace PJ::Helper
