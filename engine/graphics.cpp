/*
 * Connects layout, tweens and drawing to the engine's output hooks, so each frame runs them in
 * stage order. Layout and Render both take their size from the framebuffer of the moment, so a
 * resize takes effect without any notice to this class.
 */
#include "engine/graphics.h"

#include "engine/canvas.h"
#include "engine/engine.h"
#include "engine/rect_transform.h"
#include "engine/render_sdl/software_painter.h"

namespace engine {

struct Graphics::Painter {
    explicit Painter(Resources* resources) : software(resources) {}
    render_sdl::SoftwarePainter software;
};

Graphics::Graphics(Engine& engine, Resources* resources)
    : engine_(engine), painter_(std::make_unique<Painter>(resources)) {
    // Done before the hooks are set, so the manager is current by the time a frame steps it.
    TweenManager::SetCurrent(&tweens_);
    engine_.SetOutputHook(OutputStage::Layout, [this] { Layout(); });
    engine_.SetOutputHook(OutputStage::Tweens, [this] { StepTweens(); });
    engine_.SetOutputHook(OutputStage::Render, [this] { Render(); });
}

Graphics::~Graphics() {
    // The hooks capture this, so they must be gone before the members are.
    engine_.SetOutputHook(OutputStage::Layout, nullptr);
    engine_.SetOutputHook(OutputStage::Tweens, nullptr);
    engine_.SetOutputHook(OutputStage::Render, nullptr);
    tweens_.Clear();
    // A manager made current later by someone else is left in place.
    if (TweenManager::Current() == &tweens_) TweenManager::SetCurrent(nullptr);
}

void Graphics::Layout() {
    const Framebuffer& fb = engine_.framebuffer();
    Canvas::SetDrawSize({static_cast<float>(fb.width()), static_cast<float>(fb.height())});
    ApplyLayout(engine_.world());
}

void Graphics::StepTweens() {
    const Time& t = engine_.time();
    tweens_.Step(t.deltaTime(), t.unscaledDeltaTime());
}

void Graphics::Render() {
    Framebuffer& fb = engine_.framebuffer();
    // Copied each frame, so a changed clear color shows in the next one drawn.
    draw_list_.clear = clear_;
    BuildDrawList(engine_.world(), {static_cast<float>(fb.width()), static_cast<float>(fb.height())}, draw_list_);
    painter_->software.Paint(draw_list_, fb);
}

}  // namespace engine
