#pragma once

#include <memory>

#include "engine/draw_list.h"
#include "engine/tween.h"

namespace engine {

class Engine;
class Resources;

// The engine's output work for pictures: the UI layout pass (output stage Layout), steps the tweens (output stage Tweens, on scaled time,
// unscaled for opted-out tweens) and draws the scene into the back end's framebuffer (stage
// Render). Created after the engine and torn down before it; it is the current tween manager
// while it lives.
class Graphics {
public:
    Graphics(Engine& engine, Resources* resources);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    TweenManager& tweens() { return tweens_; }
    // The background where no main camera gives one.
    void SetClearColor(Color color) { clear_ = color; }
    // What the last frame drew (render queries and draw-order traces).
    const DrawList& drawList() const { return draw_list_; }

    void Layout();
    void StepTweens();
    void Render();

private:
    struct Painter;
    Engine& engine_;
    TweenManager tweens_;
    DrawList draw_list_;
    Color clear_{0.f, 0.f, 0.f, 1.f};
    std::unique_ptr<Painter> painter_;
};

}  // namespace engine
