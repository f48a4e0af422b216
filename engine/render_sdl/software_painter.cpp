/*
 * Draws a command list into a caller's RGBA pixels. Paint binds a software renderer to the
 * framebuffer, drops pictures the resources have let go, clears unless the first command covers
 * the target, then draws the commands in order. Draw sets the clip, fetches a cached texture and
 * tries AlignedQuad, which blits or blends by hand; when that refuses, Quad draws geometry. The
 * hand-written blends write to the same surface the renderer draws on, so SDL's queue must be
 * flushed before them. Textures belong to one renderer and go when it is replaced, while opened
 * fonts stay.
 */
#include "engine/render_sdl/software_painter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/base/log.h"
#include "engine/draw_list.h"
#include "engine/framebuffer.h"
#include "engine/render_sdl/font_files.h"
#include "engine/resources.h"
#include "engine/texture.h"

namespace engine::render_sdl {

namespace {

constexpr std::string_view kLog = "render";
// Text textures beyond this count are dropped wholesale (a clock label changes every second).
constexpr size_t kMaxCachedTexts = 512;
// Scaled blits with blending take SDL's slow per-pixel path; a picture drawn scaled is scaled
// once into a texture of the drawn size and then blitted 1:1 (a table's cards fit; a resize or a
// scale animation refills the cache).
constexpr size_t kMaxPrescaled = 320;

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

SDL_Color ToColor(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// An entry with a null texture records a failed load, so the same path is neither read nor logged
// again while the entry lives.
struct TextureEntry {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    bool opaque = false;  // every pixel has full alpha: drawn at full alpha, it is copied, not blended
    bool in_memory = false;  // a decoded picture of the resources cache, dropped once the cache lets it go
};

// Whether every pixel of the picture has full alpha.
bool IsOpaque(SDL_Surface* image) {
    if (!image->format->Amask) return true;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
    // Answering false when the conversion fails costs only a blend where a copy would have done.
    if (!rgba) return false;
    bool opaque = true;
    for (int y = 0; y < rgba->h && opaque; ++y) {
        // Rows lie `pitch` bytes apart, which can be more than w * 4. In RGBA32 the alpha is byte
        // 3 on either byte order.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            if (row[x * 4 + 3] != 255) {
                opaque = false;
                break;
            }
        }
    }
    SDL_FreeSurface(rgba);
    return opaque;
}

// A picture's RGBA32 pixels kept beside its texture, for blending it with modulation by hand.
using Pixels = std::vector<uint32_t>;

// `pixels` is packed `width` pixels a row. It can be empty when the conversion fails, and then
// tinted text goes through SDL's own blit.
struct TextEntry {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    Pixels pixels;
};

// Either member may be missing: without a texture the caller blits from the unscaled picture, and
// without pixels it lets SDL do the modulation.
struct PrescaledEntry {
    SDL_Texture* texture = nullptr;
    Pixels pixels;
};

// Copies `image`'s pixels as RGBA32; empty when it cannot.
Pixels PixelsOf(SDL_Surface* image) {
    Pixels out;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return out;
    out.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h));
    for (int y = 0; y < rgba->h; ++y) {
        // Copying row by row drops the padding at each row's end, so the result is packed w pixels
        // a row, the stride BlendModulated is given for it.
        std::memcpy(out.data() + static_cast<ptrdiff_t>(y) * rgba->w,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    }
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace

// The caches and the renderer they depend on. Textures, texts and prescaled copies are made by
// `renderer` and must be dropped before it; `fonts` does not depend on it and lives until the
// painter goes.
struct SoftwarePainter::State {
    Resources* resources = nullptr;
    // Wraps the framebuffer's memory without owning it, so freeing the surface leaves the pixels
    // alone.
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    // The pixel address last bound. Bind compares it together with `width` and `height` to decide
    // whether the renderer still fits.
    const uint8_t* bound = nullptr;
    int width = 0;
    int height = 0;
    bool ttf = false;
    bool fast = true;
    SDL_Rect clip{0, 0, 0, 0};  // of the command being drawn
    bool clipSet = false;       // the renderer holds `clip`
    std::map<std::string, TextureEntry, std::less<>> textures;
    // Must change together with the `in_memory` entries, since DropReleasedPictures skips its walk
    // when this is 0.
    size_t pictures = 0;  // entries of `textures` that are decoded pictures
    // Keyed by text, font name and pixel size. Colour is not in the key because the glyphs are
    // rendered white and tinted when drawn.
    std::map<std::tuple<std::string, std::string, int>, TextEntry> texts;
    // A null font marks a face that could not be opened.
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    // Keyed by path, the source rect's x, y, w, h and then the drawn width and height, so one
    // picture has an entry for each size it is drawn at.
    std::map<std::tuple<std::string, int, int, int, int, int, int>, PrescaledEntry> prescaled;

    // Fonts have to be closed while SDL_ttf is still initialised, so TTF_Quit comes last and runs
    // only if this painter's TTF_Init succeeded.
    ~State() {
        DropRendererObjects();
        for (auto& [key, font] : fonts) {
            if (font) TTF_CloseFont(font);
        }
        if (ttf) TTF_Quit();
    }

    // Textures go first because destroying a renderer also frees its textures, which would leave
    // the caches with dangling pointers. The renderer goes before the surface it draws on. The
    // pointers are reset so that a second call, as after a failed Bind, does nothing harmful.
    void DropRendererObjects() {
        for (auto& [path, t] : textures) {
            if (t.texture) SDL_DestroyTexture(t.texture);
        }
        textures.clear();
        pictures = 0;
        DropTexts();
        DropPrescaled();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        renderer = nullptr;
        surface = nullptr;
        bound = nullptr;
    }

    void DropPrescaled() {
        for (auto& [key, t] : prescaled) {
            if (t.texture) SDL_DestroyTexture(t.texture);
        }
        prescaled.clear();
    }

    // `texture`'s `source` scaled to w x h, made once; a null texture when it cannot be made.
    const PrescaledEntry& Prescaled(std::string_view path, SDL_Texture* texture, const SDL_Rect& source, int w, int h) {
        auto key = std::make_tuple(std::string(path), source.x, source.y, source.w, source.h, w, h);
        if (auto it = prescaled.find(key); it != prescaled.end()) return it->second;
        // Dropping the cache ends the life of entries returned earlier, so a caller must be done
        // with its reference before asking for another. AlignedQuad uses it at once.
        if (prescaled.size() >= kMaxPrescaled) DropPrescaled();
        PrescaledEntry entry;
        SDL_Texture* scaled = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
        if (scaled) {
            SDL_Texture* previous = SDL_GetRenderTarget(renderer);
            SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
            SDL_GetTextureBlendMode(texture, &mode);
            // The copy must hold the picture's plain colours and alpha: blending would mix in the
            // new target's undefined contents, and a tint left from an earlier draw would be baked
            // in. The command's own tint is applied when the copy is drawn.
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
            SDL_SetRenderTarget(renderer, scaled);
            SDL_RenderCopy(renderer, texture, &source, nullptr);
            entry.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
            // SDL reads from the current render target, so this must come before the previous
            // target is restored. Rows are packed at w * 4 bytes.
            if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, entry.pixels.data(), w * 4) != 0) {
                // Empty pixels tell AlignedQuad to use the scaled texture instead of blending by
                // hand.
                entry.pixels.clear();
            }
            SDL_SetRenderTarget(renderer, previous);
            SDL_SetTextureBlendMode(texture, mode);
            SDL_SetTextureBlendMode(scaled, SDL_BLENDMODE_BLEND);
        }
        entry.texture = scaled;
        // A null texture is stored as well, so a size that failed is not tried again until the
        // cache is dropped.
        return prescaled.emplace(std::move(key), std::move(entry)).first->second;
    }

    void DropTexts() {
        for (auto& [key, e] : texts) {
            if (e.texture) SDL_DestroyTexture(e.texture);
        }
        texts.clear();
    }

    // Keeps the renderer and its caches while the framebuffer has the same address and size. Any
    // change rebuilds the renderer and loses every texture and text, so switching between targets
    // means loading them again. On false nothing is bound.
    bool Bind(Framebuffer& fb) {
        if (renderer && bound == fb.data() && width == fb.width() && height == fb.height()) return true;
        DropRendererObjects();
        if (fb.width() <= 0 || fb.height() <= 0) return false;
        surface = SDL_CreateRGBSurfaceWithFormatFrom(fb.data(), fb.width(), fb.height(), 32, fb.pitch(),
                                                     SDL_PIXELFORMAT_RGBA32);
        if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
        if (!renderer) {
            Log::Once("render-bind", LogLevel::Error, kLog, std::string("no software renderer: ") + SDL_GetError());
            // The surface may exist although the renderer does not, so it is released here.
            DropRendererObjects();
            return false;
        }
        // Geometry without a texture takes its blend mode from the renderer, so translucent
        // rotated fills depend on this.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        bound = fb.data();
        width = fb.width();
        height = fb.height();
        return true;
    }

    // The texture of a loaded picture, which the caller frees.
    TextureEntry FromSurface(SDL_Surface* image) {
        TextureEntry entry;
        entry.texture = SDL_CreateTextureFromSurface(renderer, image);
        entry.width = image->w;
        entry.height = image->h;
        entry.opaque = IsOpaque(image);
        if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        return entry;
    }

    // Looks in this painter's map, then for a decoded picture in the resources cache, then for a
    // file. The result is not null even when loading fails; callers test its `texture`. The
    // pointer holds until the entry is erased, as map entries do not move when others are added.
    const TextureEntry* Texture(std::string_view path) {
        if (auto it = textures.find(path); it != textures.end()) return &it->second;
        TextureEntry entry;
        if (const auto picture = resources ? resources->PeekCached<engine::Texture>(path) : nullptr) {
            // A decoded picture held in memory (a downloaded one) under a path of its own.
            const Framebuffer& pixels = picture->pixels();
            // The surface only borrows the picture's pixels, and creating the texture copies them,
            // so neither the surface nor the picture has to outlive this block. The const_cast is
            // there because SDL takes a non-const pointer.
            if (SDL_Surface* image = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels.data()), pixels.width(),
                                                                        pixels.height(), 32, pixels.pitch(),
                                                                        SDL_PIXELFORMAT_RGBA32)) {
                entry = FromSurface(image);
                SDL_FreeSurface(image);
            }
            // Set after FromSurface, whose result replaces the whole entry. It is set for a failed
            // picture too, so that the flag and the count agree.
            entry.in_memory = true;
            ++pictures;
        } else if (std::optional<std::filesystem::path> file = resources ? resources->ResolveTexture(path) : std::nullopt; !file) {
            Log::Error(kLog, "texture \"" + std::string(path) + "\" not found; its sprites draw nothing");
        } else if (SDL_Surface* image = IMG_Load(file->string().c_str())) {
            entry = FromSurface(image);
            SDL_FreeSurface(image);
        } else {
            Log::Error(kLog, "cannot read texture \"" + std::string(path) + "\": " + IMG_GetError());
        }
        return &textures.emplace(std::string(path), entry).first->second;
    }

    // The decoded pictures the resources no longer hold (a list cell showing another picture).
    void DropReleasedPictures() {
        if (pictures == 0) return;
        bool dropped = false;
        for (auto it = textures.begin(); it != textures.end();) {
            // Entries loaded from files stay whatever the resources cache holds; a decoded picture
            // stays while the cache still has its path.
            if (!it->second.in_memory || (resources && resources->PeekCached<engine::Texture>(it->first))) {
                ++it;
                continue;
            }
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = textures.erase(it);
            --pictures;
            dropped = true;
        }
        // Prescaled copies are keyed by path, so a different picture arriving later under a
        // dropped path would otherwise be drawn from the old copy. The whole cache goes, not just
        // the matching entries.
        if (dropped) DropPrescaled();
    }

    TTF_Font* Font(std::string_view name, int pixels) {
        const auto key = std::make_pair(std::string(name), pixels);
        if (auto it = fonts.find(key); it != fonts.end()) return it->second;
        if (!ttf) {
            if (TTF_Init() != 0) {
                Log::Once("render-ttf", LogLevel::Error, kLog, std::string("no text: ") + TTF_GetError());
                // Nothing is stored here, so the next text tries TTF_Init again, unlike a missing
                // face, whose null is kept below.
                return nullptr;
            }
            ttf = true;
        }
        const std::optional<FontFile> file = FindFontFile(resources, name);
        TTF_Font* font = file ? TTF_OpenFontIndex(file->path.string().c_str(), pixels, file->index) : nullptr;
        if (!font) Log::Once("render-font-" + std::string(name), LogLevel::Error, kLog, "font \"" + std::string(name) + "\" not found; its texts draw nothing");
        fonts.emplace(key, font);
        return font;
    }

    const TextEntry* Text(std::string_view text, std::string_view font_name, int pixels) {
        auto key = std::make_tuple(std::string(text), std::string(font_name), pixels);
        if (auto it = texts.find(key); it != texts.end()) return &it->second;
        // This must happen before the new entry is added, since its pointer is returned. Pointers
        // from earlier calls die here, so one may not be held across another Text call.
        if (texts.size() >= kMaxCachedTexts) DropTexts();
        TextEntry entry;
        if (TTF_Font* font = Font(font_name, pixels)) {
            // White glyphs take on the exact command colour when modulated: 255 * 200 / 255 is
            // 200. The key's string is passed because SDL_ttf needs a terminating NUL, which a
            // string_view does not promise.
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, std::get<0>(key).c_str(), SDL_Color{255, 255, 255, 255})) {
                entry.texture = SDL_CreateTextureFromSurface(renderer, s);
                entry.width = s->w;
                entry.height = s->h;
                entry.pixels = PixelsOf(s);
                SDL_FreeSurface(s);
                if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
            }
        }
        return &texts.emplace(std::move(key), entry).first->second;
    }

    // Corners in bottom-left pixels to SDL's top-left; uv per corner.
    void Quad(SDL_Texture* texture, const std::array<Vector2, 4>& corners, const std::array<SDL_FPoint, 4>& uv,
              Color color) {
        SDL_Vertex v[4];
        const SDL_Color c = ToColor(color);
        for (size_t i = 0; i < 4; ++i) {
            // With a height of 600, a corner at y = 100 lands on SDL's y = 500.
            v[i].position = {corners[i].x, static_cast<float>(height) - corners[i].y};
            v[i].color = c;
            v[i].tex_coord = uv[i];
        }
        // Two triangles sharing the diagonal from corner 0 to corner 2.
        static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer, texture, v, 4, kIndices, 6);
    }

    // An unrotated quad (bottom edge horizontal, left edge vertical) as a rect blit: `texture`
    // (null: a fill of `color`) from `source` into the corners' box, mirrored where the corners
    // are. Edges round to the nearest pixel boundary, the pixels whose centres the quad covers.
    // False when the corners are rotated, so the caller draws them as geometry.
    bool AlignedQuad(SDL_Texture* texture, const SDL_Rect& source, const std::array<Vector2, 4>& corners,
                     Color color, std::string_view path = {}, bool opaque = false, const Pixels* pixels = nullptr) {
        if (!fast) return false;
        const Vector2& bl = corners[0];
        const Vector2& br = corners[1];
        const Vector2& tr = corners[2];
        const Vector2& tl = corners[3];
        // The comparison is exact, so even a tiny tilt sends the quad to geometry.
        if (bl.y != br.y || tl.y != tr.y || bl.x != tl.x || br.x != tr.x) return false;
        const int x0 = static_cast<int>(std::lround(std::min(bl.x, br.x)));
        const int x1 = static_cast<int>(std::lround(std::max(bl.x, br.x)));
        // The higher edge becomes the smaller row: with a height of 600, y from 100 to 150 gives
        // rows 450 to 500. Each edge rounds on its own, so quads that share an edge meet without a
        // gap or an overlap.
        const int y0 = height - static_cast<int>(std::lround(std::max(bl.y, tl.y)));
        const int y1 = height - static_cast<int>(std::lround(std::min(bl.y, tl.y)));
        // A quad that rounds to nothing counts as drawn; returning false would send it to geometry
        // instead.
        if (x1 <= x0 || y1 <= y0) return true;
        const SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
        const SDL_Color c = ToColor(color);
        if (!texture) {
            Fill(dst, c);
            return true;
        }
        if (c.a == 0) return true;
        // Set on each draw because the texture is shared by commands with different colours, and
        // ahead of Prescaled because these values are still needed if no scaled copy can be made.
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        // Corners keep their names when mirrored, so a "left" corner lying to the right of the
        // "right" one means a horizontal flip, and likewise for bottom and top.
        const int flip = (bl.x > br.x ? SDL_FLIP_HORIZONTAL : 0) | (bl.y > tl.y ? SDL_FLIP_VERTICAL : 0);
        const bool copy = opaque && c.a == 255;
        const bool modulated = c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255;
        // Blending by hand needs a 1:1 size, no mirroring and a source starting at the picture's
        // origin, because BlendModulated reads from the first pixel with source.w as its stride.
        // Texts arrive here with pixels; pictures do not and go on below.
        if (flip == SDL_FLIP_NONE && modulated && !copy && pixels && !pixels->empty() &&
            dst.w == source.w && dst.h == source.h && source.x == 0 && source.y == 0) {
            BlendModulated(*pixels, source.w, dst, c);
            return true;
        }
        // An empty path has no cache key, so it is not prescaled. Mirrored quads are left to
        // SDL_RenderCopyEx.
        if (flip == SDL_FLIP_NONE && !path.empty() && (dst.w != source.w || dst.h != source.h)) {
            const PrescaledEntry& prescaledEntry = Prescaled(path, texture, source, dst.w, dst.h);
            if (SDL_Texture* scaled = prescaledEntry.texture) {
                if (modulated && !copy && !prescaledEntry.pixels.empty()) {
                    BlendModulated(prescaledEntry.pixels, dst.w, dst, c);
                    return true;
                }
                SDL_SetTextureColorMod(scaled, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(scaled, c.a);
                // The cached copy also serves translucent draws, so blending is switched off for
                // this one blit and put back after it.
                if (copy) SDL_SetTextureBlendMode(scaled, SDL_BLENDMODE_NONE);
                const SDL_Rect whole{0, 0, dst.w, dst.h};
                SDL_RenderCopy(renderer, scaled, &whole, &dst);
                if (copy) SDL_SetTextureBlendMode(scaled, SDL_BLENDMODE_BLEND);
                return true;
            }
        }
        if (flip == SDL_FLIP_NONE) {
            SDL_RenderCopy(renderer, texture, &source, &dst);
        } else {
            SDL_RenderCopyEx(renderer, texture, &source, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        }
        return true;
    }

    // Blends `image` (RGBA32, `stride` pixels a row) 1:1 into `dst` with colour and alpha
    // modulation by `c`, as SDL's modulated blend blit computes it, but without its per-pixel
    // format dispatch. Clipped to `clip`; queued renderer work is flushed first.
    void BlendModulated(const Pixels& image, int stride, SDL_Rect dst, SDL_Color c) {
        const int x0 = std::max(dst.x, clip.x);
        const int y0 = std::max(dst.y, clip.y);
        const int x1 = std::min(dst.x + dst.w, clip.x + clip.w);
        const int y1 = std::min(dst.y + dst.h, clip.y + clip.h);
        if (x1 <= x0 || y1 <= y0) return;
        // The blend reads what is already in the surface, so earlier commands still waiting in
        // SDL's queue have to land first or the order of drawing would change.
        SDL_RenderFlush(renderer);
        const uint32_t mr = c.r;
        const uint32_t mg = c.g;
        const uint32_t mb = c.b;
        const uint32_t ma = c.a;
        auto* pixels = static_cast<uint8_t*>(surface->pixels);
        for (int y = y0; y < y1; ++y) {
            // Skips the part of the image that the clip cuts off: with dst.x = -3 and the clip at
            // 0, each row starts at the image's pixel 3.
            const auto* s = reinterpret_cast<const uint8_t*>(image.data() + static_cast<ptrdiff_t>(y - dst.y) * stride +
                                                             (x0 - dst.x));
            uint8_t* p = pixels + static_cast<ptrdiff_t>(y) * surface->pitch + static_cast<ptrdiff_t>(x0) * 4;
            for (int x = x0; x < x1; ++x, s += 4, p += 4) {
                // Tint first, then multiply by alpha. A white, solid pixel with c.r = 200 and c.a
                // = 128 gives r = 200, a = 128, then r = 100. Over a red of 50 that leaves 100 +
                // 127 * 50 / 255 = 124.
                uint32_t r = s[0] * mr / 255u;
                uint32_t g = s[1] * mg / 255u;
                uint32_t b = s[2] * mb / 255u;
                const uint32_t a = s[3] * ma / 255u;
                if (a < 255u) {
                    r = r * a / 255u;
                    g = g * a / 255u;
                    b = b * a / 255u;
                }
                const uint32_t keep = 255u - a;
                // The sum fits a byte: the colour is at most a after the multiplication, and the
                // kept part is at most 255 - a.
                p[0] = static_cast<uint8_t>(r + keep * p[0] / 255u);
                p[1] = static_cast<uint8_t>(g + keep * p[1] / 255u);
                p[2] = static_cast<uint8_t>(b + keep * p[2] / 255u);
                p[3] = static_cast<uint8_t>(a + keep * p[3] / 255u);
            }
        }
    }

    // Alpha-blends `c` over `rect` straight into the bound pixels (SDL's blended fill goes pixel by
    // pixel through format callbacks for RGBA32). Queued renderer work is flushed first.
    void Fill(SDL_Rect rect, SDL_Color c) {
        const int x0 = std::max(rect.x, clip.x);
        const int y0 = std::max(rect.y, clip.y);
        const int x1 = std::min(rect.x + rect.w, clip.x + clip.w);
        const int y1 = std::min(rect.y + rect.h, clip.y + clip.h);
        // Returning before the flush lets SDL go on batching when there is nothing to fill.
        if (x1 <= x0 || y1 <= y0 || c.a == 0) return;
        SDL_RenderFlush(renderer);
        const unsigned a = c.a;
        const unsigned keep = 255u - a;
        // The colour is the same for the whole rect, so it is multiplied by alpha once. With c.r =
        // 255 and c.a = 128 this is 128, and a red of 100 becomes 128 + 100 * 127 / 255 = 177. At
        // full alpha `keep` is 0 and the pixels are overwritten.
        const unsigned sr = c.r * a / 255u;
        const unsigned sg = c.g * a / 255u;
        const unsigned sb = c.b * a / 255u;
        uint8_t* pixels = static_cast<uint8_t*>(surface->pixels);
        for (int y = y0; y < y1; ++y) {
            uint8_t* p = pixels + static_cast<ptrdiff_t>(y) * surface->pitch + static_cast<ptrdiff_t>(x0) * 4;
            for (int x = x0; x < x1; ++x, p += 4) {
                p[0] = static_cast<uint8_t>(sr + p[0] * keep / 255u);
                p[1] = static_cast<uint8_t>(sg + p[1] * keep / 255u);
                p[2] = static_cast<uint8_t>(sb + p[2] * keep / 255u);
                p[3] = static_cast<uint8_t>(a + p[3] * keep / 255u);
            }
        }
    }

    // The command's clip in SDL's top-left pixels (the whole target without one), for the
    // renderer and for Fill.
    void SetClip(const DrawCommand& cmd) {
        if (!cmd.clipped) {
            if (clipSet) SDL_RenderSetClipRect(renderer, nullptr);
            clipSet = false;
            // The hand-written blends read `clip` even when the renderer has none, so it must be
            // the whole target here.
            clip = SDL_Rect{0, 0, width, height};
            return;
        }
        const int x0 = std::max(0, static_cast<int>(std::lround(cmd.clip.x)));
        const int x1 = std::min(width, static_cast<int>(std::lround(cmd.clip.xMax())));
        // The top comes from the clip's upper edge: with a height of 600, y from 100 to 300 gives
        // rows 300 to 500.
        const int y0 = std::max(0, height - static_cast<int>(std::lround(cmd.clip.yMax())));
        const int y1 = std::min(height, height - static_cast<int>(std::lround(cmd.clip.y)));
        // A clip wholly outside the target gets zero width or height here instead of a negative
        // one, and Draw then skips the command.
        const SDL_Rect next{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
        // Runs of commands with the same clip skip the SDL call. This relies on `clipSet` matching
        // the renderer's real state.
        if (clipSet && next.x == clip.x && next.y == clip.y && next.w == clip.w && next.h == clip.h) return;
        clip = next;
        clipSet = true;
        SDL_RenderSetClipRect(renderer, &clip);
    }

    // The first command paints every pixel opaquely (a full-screen opaque picture), so the clear
    // would be overdrawn at once.
    bool CoversOpaquely(const DrawList& list) {
        if (list.commands.empty()) return false;
        const DrawCommand& cmd = list.commands.front();
        if (cmd.kind != DrawCommand::Kind::Quad || cmd.texture.empty() || cmd.color.a < 1.f || cmd.clipped) return false;
        const Vector2& bl = cmd.corners[0];
        const Vector2& tr = cmd.corners[2];
        if (bl.y != cmd.corners[1].y || bl.x != cmd.corners[3].x) return false;
        if (bl.x > 0.5f || bl.y > 0.5f || tr.x < static_cast<float>(width) - 0.5f ||
            tr.y < static_cast<float>(height) - 0.5f) {
            return false;
        }
        // This loads the picture if it is new, so Draw then finds it in the map.
        const TextureEntry* entry = Texture(cmd.texture);
        return entry && entry->texture && entry->opaque;
    }

    void Draw(const DrawCommand& cmd) {
        SetClip(cmd);
        if (cmd.clipped && (clip.w <= 0 || clip.h <= 0)) return;
        if (cmd.kind == DrawCommand::Kind::Text) {
            // At least 1, so a tiny or zero size does not reach SDL_ttf.
            const int pixels = std::max(1, static_cast<int>(std::lround(cmd.fontPixels)));
            const TextEntry* e = Text(cmd.text, cmd.font, pixels);
            if (!e || !e->texture) return;
            const Vector2 centre = (cmd.corners[0] + cmd.corners[2]) / 2.f;
            const float w = static_cast<float>(e->width);
            const float h = static_cast<float>(e->height);
            const float left = std::min(cmd.corners[0].x, cmd.corners[2].x);
            const float right = std::max(cmd.corners[0].x, cmd.corners[2].x);
            // textAlign shares out the free space: in a box from 100 to 300, a text 80 wide starts
            // at 100 for 0, 160 for 0.5 and 220 for 1. Rounding to a whole pixel keeps the box
            // exactly the texture's size, so the glyphs are blitted 1:1.
            const float x0 = std::round(left + (right - left - w) * cmd.textAlign);
            const float y0 = std::round(centre.y - h / 2.f);
            const std::array<Vector2, 4> box{Vector2{x0, y0}, Vector2{x0 + w, y0}, Vector2{x0 + w, y0 + h},
                                             Vector2{x0, y0 + h}};
            if (AlignedQuad(e->texture, SDL_Rect{0, 0, e->width, e->height}, box, cmd.color, {}, false, &e->pixels)) {
                return;
            }
            // The box is upright, so this is reached only with the fast path off. The bottom
            // corners take v = 1 because texture rows run from the top.
            Quad(e->texture, box,
                 {SDL_FPoint{0.f, 1.f}, SDL_FPoint{1.f, 1.f}, SDL_FPoint{1.f, 0.f}, SDL_FPoint{0.f, 0.f}}, cmd.color);
            return;
        }
        if (cmd.texture.empty()) {
            if (AlignedQuad(nullptr, SDL_Rect{}, cmd.corners, cmd.color)) return;
            Quad(nullptr, cmd.corners, {}, cmd.color);
            return;
        }
        const TextureEntry* entry = Texture(cmd.texture);
        if (!entry || !entry->texture || entry->width <= 0 || entry->height <= 0) return;
        SDL_Texture* texture = entry->texture;
        // The blit needs whole texture pixels; the geometry below uses the unrounded source
        // instead.
        const SDL_Rect source{static_cast<int>(std::lround(cmd.source.x)), static_cast<int>(std::lround(cmd.source.y)),
                              static_cast<int>(std::lround(cmd.source.width)),
                              static_cast<int>(std::lround(cmd.source.height))};
        if (AlignedQuad(texture, source, cmd.corners, cmd.color, cmd.texture, entry->opaque)) return;
        const float tw = static_cast<float>(entry->width);
        const float th = static_cast<float>(entry->height);
        // SDL wants texture coordinates as fractions: a source x of 32 in a texture 128 wide is
        // 0.25.
        const float u0 = cmd.source.x / tw;
        const float u1 = cmd.source.xMax() / tw;
        const float v0 = cmd.source.y / th;
        const float v1 = cmd.source.yMax() / th;
        Quad(texture, cmd.corners, {SDL_FPoint{u0, v1}, SDL_FPoint{u1, v1}, SDL_FPoint{u1, v0}, SDL_FPoint{u0, v0}},
             cmd.color);
    }
};

SoftwarePainter::SoftwarePainter(Resources* resources) : state_(std::make_unique<State>()) {
    state_->resources = resources;
}

SoftwarePainter::~SoftwarePainter() = default;

// Bind comes first because the later steps use its renderer, and released pictures go before any
// lookup so that none is drawn from a stale entry. If binding fails, the target is left as it was.
void SoftwarePainter::Paint(const DrawList& list, Framebuffer& target) {
    if (!state_->Bind(target)) return;
    state_->DropReleasedPictures();
    if (!state_->CoversOpaquely(list)) {
        const SDL_Color clear = ToColor(list.clear);
        SDL_SetRenderDrawColor(state_->renderer, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderClear(state_->renderer);
    }
    for (const auto& cmd : list.commands) state_->Draw(cmd);
    SDL_RenderSetClipRect(state_->renderer, nullptr);
    // Must follow the reset above, or the next SetClip could take an old clip as still in force.
    state_->clipSet = false;
    // Runs whatever is still queued, so the pixels are complete when Paint returns.
    SDL_RenderPresent(state_->renderer);
}

void SoftwarePainter::SetAlignedFastPath(bool on) { state_->fast = on; }

size_t SoftwarePainter::cachedTextCount() const { return state_->texts.size(); }

size_t SoftwarePainter::cachedTextureCount() const { return state_->textures.size(); }

}  // namespace engine::render_sdl
