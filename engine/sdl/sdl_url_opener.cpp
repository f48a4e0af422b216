/*
 * Passes an address to the system through SDL_OpenURL, except that one with the market scheme is
 * appended to a list and reported as opened without launching anything.
 */
#include "engine/sdl/sdl_url_opener.h"

#include <SDL.h>

#include "engine/base/log.h"

namespace engine::sdl {

bool SdlUrlOpener::OpenAllowed(const std::string& url) {
    if (SchemeOf(url) == "market") {
        store_links_.push_back(url);
        Log::Info("url", "store link kept: no desktop handler");
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warn("url", std::string("the system could not open the address: ") + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine::sdl
