/*
 * Turns encoded picture bytes in memory into a Texture of RGBA pixels, or returns null. The cheap
 * checks run first, on the byte count and then on the size in the header, and only after them does
 * SDL_image decode. The decoded surface is converted to one pixel format, copied row by row into
 * the new texture and freed.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <optional>
#include <string>

#include "engine/base/log.h"
#include "engine/image_header.h"
#include "engine/texture.h"

namespace engine {

std::shared_ptr<const Texture> Texture::Decode(std::span<const uint8_t> bytes) {
    constexpr const char* kLog = "texture";
    if (bytes.empty() || bytes.size() > kMaxEncodedBytes) {
        Log::Error(kLog, "encoded picture of " + std::to_string(bytes.size()) + " bytes refused");
        return nullptr;
    }
    // The declared size is checked before decoding, so that no huge picture is ever allocated.
    const std::optional<ImageHeader> header = ImageHeader::Read(bytes);
    if (!header) {
        Log::Error(kLog, "encoded picture is neither PNG nor JPEG; refused");
        return nullptr;
    }
    if (header->width <= 0 || header->height <= 0 || header->width > kMaxSide || header->height > kMaxSide) {
        Log::Error(kLog, "picture of " + std::to_string(header->width) + "x" + std::to_string(header->height) +
                             " refused");
        return nullptr;
    }
    // The stream reads the caller's bytes in place. The 1 passed to IMG_Load_RW makes it close the
    // stream even when decoding fails, so no path closes it here.
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* decoded = source ? IMG_Load_RW(source, 1) : nullptr;
    if (decoded == nullptr) {
        Log::Error(kLog, std::string("picture does not decode: ") + IMG_GetError());
        return nullptr;
    }
    const int w = decoded->w;
    const int h = decoded->h;
    // These sizes come from the decoder, not from the header check above, and they set both the
    // allocation and the copy length, so the limits are applied again.
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        SDL_FreeSurface(decoded);
        Log::Error(kLog, "picture of " + std::to_string(w) + "x" + std::to_string(h) + " refused");
        return nullptr;
    }
    // RGBA32 means the byte order R, G, B, A on any machine, which is why the copy below counts
    // four bytes per pixel.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (rgba == nullptr) {
        Log::Error(kLog, std::string("picture cannot be converted: ") + SDL_GetError());
        return nullptr;
    }
    auto texture = std::shared_ptr<Texture>(new Texture());
    texture->pixels_.Resize(w, h);
    const bool locked = SDL_MUSTLOCK(rgba) ? SDL_LockSurface(rgba) == 0 : true;
    if (locked) {
        // Each side steps by its own pitch because rows may end in padding: a picture 3 pixels
        // wide copies 12 bytes per row even where the pitch is 16.
        for (int y = 0; y < h; ++y) {
            std::memcpy(texture->pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(texture->pixels_.pitch()),
                        static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
                        static_cast<size_t>(w) * 4);
        }
        if (SDL_MUSTLOCK(rgba)) SDL_UnlockSurface(rgba);
    }
    SDL_FreeSurface(rgba);
    if (!locked) return nullptr;
    return texture;
}

}  // namespace engine
