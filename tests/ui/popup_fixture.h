/*
 * Gives popup tests a scene loaded with the popup templates, typed access to the popups, taps
 * aimed at a node's centre, and screenshots with pixel reads. A test usually looks up a popup,
 * binds its events, opens it and then taps its nodes. Taps and pixel reads share the same screen
 * coordinates, so Centre serves both.
 */
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/base/params.h"
#include "engine/object.h"
#include "engine/rect_transform.h"
#include "tests/ui/screens_fixture.h"

namespace Client::UI::Testing {

// The program's UI scene with its popups, plus taps on nodes and shots kept as
// artifacts/<screen>_<portrait|landscape>[_<variant>].png.
class PopupFixture : public ScreensFixture {
protected:
    static constexpr const char* kPopupList = "Templates/UI/popup_screens";
    explicit PopupFixture(int width = 1080, int height = 1920) : ScreensFixture(width, height, kPopupList) {}

    // Gives null when the opened popup is not a T.
    template <class T>
    T* Open(PopupUIType type, Base::Params params = {}) {
        return dynamic_cast<T*>(root_->popupUIManager()->OpenPopupUI(type, std::move(params)));
    }
    // Looks the popup up without opening it, so events can be bound first.
    template <class T>
    T* Popup(PopupUIType type) const {
        return root_->popupUIManager()->GetPopupUIByType<T>(type);
    }

    // The node must have a RectTransform. A rect at x 100 with width 40 gives 120.
    static engine::Vector2 Centre(const engine::Object& o) {
        const engine::Rect r = o.GetComponent<engine::RectTransform>()->screenRect();
        return {r.x + r.width / 2.f, r.y + r.height / 2.f};
    }
    // A tap at the node's centre, through the engine's pointer and the UI input.
    void TapNode(const engine::Object& o) { h_.Tap(Centre(o)); }
    // A null node records a failure and returns from this helper alone; the calling test carries
    // on.
    void TapNode(const engine::Object* o) {
        ASSERT_NE(o, nullptr);
        TapNode(*o);
    }

    bool landscape() { return h_.engine().framebuffer().width() > h_.engine().framebuffer().height(); }

    std::filesystem::path Artifact(const std::string& screen, const std::string& variant = {}) {
        // Steps one frame first, so changes made just before the call are in the picture.
        h_.Step();
        const std::filesystem::path dir = std::filesystem::current_path() / "artifacts";
        std::filesystem::create_directories(dir);
        std::string name = screen + (landscape() ? "_landscape" : "_portrait");
        if (!variant.empty()) name += "_" + variant;
        const std::filesystem::path file = dir / (name + ".png");
        EXPECT_TRUE(h_.Screenshot(file));
        return file;
    }
    engine::Framebuffer::Pixel PixelAt(engine::Vector2 p) {
        return Pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
};

}  // namespace Client::UI::Testing
