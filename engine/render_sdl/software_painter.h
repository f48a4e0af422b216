#pragma once

#include <memory>

namespace engine {
class Framebuffer;
class Resources;
struct DrawList;
}  // namespace engine

namespace engine::render_sdl {

// Draws a DrawList into a Framebuffer with SDL's software renderer. Unrotated quads and texts are
// rect blits (SDL_RenderCopy with colour and alpha modulation, mirrored by SDL_RenderCopyEx;
// plain quads are blended straight into the pixels); rotated quads go through SDL_RenderGeometry.
// All alpha blended. Both back ends present the framebuffer, so this is the one draw path.
// Textures come from the resources (PNG, or a decoded picture the resources cache holds under the
// path) and are kept for the painter's life; text is rendered
// with SDL2_ttf and cached by (string, font, pixel size). A missing texture or font draws
// nothing, with one error line per path.
class SoftwarePainter {
public:
    explicit SoftwarePainter(Resources* resources);
    ~SoftwarePainter();
    SoftwarePainter(const SoftwarePainter&) = delete;
    SoftwarePainter& operator=(const SoftwarePainter&) = delete;

    void Paint(const DrawList& list, Framebuffer& target);

    // On by default; off draws every quad as geometry (to compare the two paths).
    void SetAlignedFastPath(bool on);

    size_t cachedTextCount() const;
    size_t cachedTextureCount() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine::render_sdl
