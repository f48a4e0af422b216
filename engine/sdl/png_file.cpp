/*
 * Writes a framebuffer to a PNG file through SDL_image, reporting failure in the log and by
 * returning false.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <string>

#include "engine/base/log.h"
#include "engine/framebuffer.h"

namespace engine {

bool SavePng(const Framebuffer& framebuffer, const std::filesystem::path& file) {
    if (framebuffer.width() <= 0 || framebuffer.height() <= 0) {
        Log::Error("screenshot", "empty framebuffer; nothing written to " + file.string());
        return false;
    }
    // The surface borrows the framebuffer's pixels instead of copying them, so SDL_FreeSurface
    // leaves them alone; the const_cast is needed because SDL takes a non-const pointer.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(framebuffer.data()), framebuffer.width(),
                                           framebuffer.height(), 32, framebuffer.pitch(), SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error("screenshot", std::string("cannot wrap the framebuffer: ") + SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(surface, file.string().c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!ok) Log::Error("screenshot", "cannot write " + file.string() + ": " + IMG_GetError());
    return ok;
}

}  // namespace engine
