/*
 * Renders text with SDL_ttf and blends it onto a Canvas, centred by its visible pixels and not by
 * font metrics. DrawText asks FontBook for a font, has RenderAlpha rasterise and measure the text,
 * and repeats one size smaller until it fits. SDL_ttf must be initialised before the first font is
 * opened and stay so until the FontBook is destroyed.
 */
#include "tools/art/text.h"

#include <algorithm>
#include <cstdio>

#include <SDL.h>
#include <SDL_ttf.h>

namespace tools::art {
namespace {

struct Ink {
    int x0, y0, x1, y1;  // inclusive-exclusive box of pixels with any alpha
};

// The rendered glyphs as an 8-bit alpha surface, with its inked box.
SDL_Surface* RenderAlpha(TTF_Font* font, const std::string& text, Ink& ink) {
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return nullptr;
    // RGBA32 fixes the byte order on every platform, so alpha is byte 3 of each pixel.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!surface) return nullptr;
    // The box starts inside out. If no pixel is inked it stays so, and DrawText sees a width of
    // zero or less.
    ink = {surface->w, surface->h, 0, 0};
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            if (row[x * 4 + 3] == 0) continue;
            ink.x0 = std::min(ink.x0, x);
            ink.y0 = std::min(ink.y0, y);
            ink.x1 = std::max(ink.x1, x + 1);
            ink.y1 = std::max(ink.y1, y + 1);
        }
    }
    return surface;
}

}  // namespace

FontBook::FontBook(std::string font_dir) : font_dir_(std::move(font_dir)) {}

FontBook::~FontBook() {
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
}

// The book owns the font, so callers must not close it. A failed open is not cached, and the next
// call tries again.
TTF_Font* FontBook::Get(const std::string& face, int pixel_size) {
    const auto key = std::make_pair(face, pixel_size);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    const std::string file = font_dir_ + "/" + face + ".ttf";
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixel_size);
    if (!font) {
        std::fprintf(stderr, "spider-art: cannot open font %s: %s\n", file.c_str(), TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fonts_[key] = font;
    return font;
}

int DrawText(Canvas& canvas, FontBook& fonts, const std::string& face, int pixel_size, const std::string& text,
             Color color, Vec2 centre, float box_w, float box_h) {
    for (int size = pixel_size; size >= 6; size -= 1) {
        TTF_Font* font = fonts.Get(face, size);
        if (!font) return 0;
        Ink ink{};
        SDL_Surface* surface = RenderAlpha(font, text, ink);
        if (!surface) return 0;
        const int ink_w = ink.x1 - ink.x0, ink_h = ink.y1 - ink.y0;
        if (ink_w <= 0 || ink_h <= 0) {
            SDL_FreeSurface(surface);
            return 0;
        }
        // Size 6 is the floor: text is drawn there even if it overflows the box.
        if ((static_cast<float>(ink_w) > box_w || static_cast<float>(ink_h) > box_h) && size > 6) {
            SDL_FreeSurface(surface);
            continue;
        }
        // Canvas column of the surface's own column 0. With centre.x 32, ink_w 21 and ink.x0 3,
        // 21.5 rounds to 22 and left is 19, so the ink covers columns 22 to 42.
        const int left = static_cast<int>(std::lround(centre.x - static_cast<float>(ink_w) * 0.5f)) - ink.x0;
        const int top = static_cast<int>(std::lround(centre.y - static_cast<float>(ink_h) * 0.5f)) - ink.y0;
        for (int y = ink.y0; y < ink.y1; ++y) {
            const auto* row = static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
            for (int x = ink.x0; x < ink.x1; ++x) {
                const uint8_t alpha = row[x * 4 + 3];
                if (alpha) canvas.Blend(left + x, top + y, color, static_cast<float>(alpha) / 255.f);
            }
        }
        SDL_FreeSurface(surface);
        return size;
    }
    // Reached when pixel_size is below 6, since no size is then tried.
    return 0;
}

}  // namespace tools::art
