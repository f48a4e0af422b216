#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/handle.h"
#include "engine/object.h"
#include "engine/raw_image.h"
#include "engine/rect_transform.h"

namespace engine {
class Canvas;
class Texture;
class World;
}  // namespace engine

namespace PJ::Helper {

// The cross-promotion popup's scene objects, made once from the object template: the picture
// "img_MoreGame" (a button) and the close button "btn_close". Hidden under its home object until
// shown; shown as the last child of a canvas that draws over the world, so that it is on top, and
// moved back home when hidden. Placements are kept local on every move.
class MoreGamePopup {
public:
    static constexpr std::string_view kTemplatePath = "Templates/KV_AppHelper_moregame";
    // The picture width the template is laid out for.
    static constexpr float kTemplateWidth = 680.f;

    // None, with an error line, when the template is missing or lacks one of its parts.
    static std::unique_ptr<MoreGamePopup> Build(engine::Object& home, std::function<void()> on_open,
                                                std::function<void()> on_close);
    MoreGamePopup(const MoreGamePopup&) = delete;
    MoreGamePopup& operator=(const MoreGamePopup&) = delete;

    // A width other than the template's sets the picture's width; its height is kept.
    void SetWidth(float width);
    // The picture at `width` wide, its height following the picture's aspect; false (logged) when
    // there is no canvas to show it on.
    bool Show(std::shared_ptr<const engine::Texture> picture, float width);
    void Hide();
    bool IsShown() const;
    // Destroys the scene objects wherever they are (the helper's end).
    void Destroy();

    engine::Object* root() const { return root_.get(); }
    engine::RawImage* image() const { return image_.get(); }
    engine::RectTransform* imageRect() const { return image_rect_.get(); }
    engine::Object* closeButton() const { return close_.get(); }

    // The scene's first canvas that draws over the world; else its first canvas; none without one.
    static engine::Canvas* TopCanvas(const engine::World& world);

private:
    MoreGamePopup() = default;

    engine::Ref<engine::Object> home_;
    engine::Ref<engine::Object> root_;
    engine::Ref<engine::RawImage> image_;
    engine::Ref<engine::RectTransform> image_rect_;
    engine::Ref<engine::Object> close_;
};

}  // namespace PJ::Helper
