#pragma once

#include <memory>

namespace engine {
class Framebuffer;
class Resources;
struct DrawList;
}  // namespace engine

namespace engine::render_sdl {

// Draws a DrawList into a Framebuffer with SDL's software renderer: every quad and text goes
// through SDL_RenderGeometry (textured quads with per-vertex colour, alpha blended). Both back ends
// present the framebuffer, so this is the one draw path. Textures come from the resources (PNG)
// and are kept for the painter's life; text is rendered with SDL2_ttf and cached by (string,
// font, pixel size). A missing texture or font draws nothing, with one error line per path.
class SoftwarePainter {
public:
    explicit SoftwarePainter(Resources* resources);
    ~SoftwarePainter();
    SoftwarePainter(const SoftwarePainter&) = delete;
    SoftwarePainter& operator=(const SoftwarePainter&) = delete;

    void Paint(const DrawList& list, Framebuffer& target);

    size_t cachedTextCount() const;
    size_t cachedTextureCount() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine::render_sdl
