/*
 * Measures text with SDL_ttf for layout. Width and LineHeight share one cache of opened faces,
 * filled on first use, and fall back to multiples of the size when a face or a measurement fails.
 * One instance serves the whole program through DefaultFontMetrics.
 */
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <utility>

#include "engine/base/log.h"
#include "engine/render_sdl/font_files.h"
#include "engine/resources.h"
#include "engine/text_layout.h"

namespace engine {

namespace {

// Faces opened once per (name, size) for the program's life. A face that cannot be opened
// measures by a fixed advance, so layouts stay usable without fonts.
class TtfFontMetrics final : public FontMetrics {
public:
    ~TtfFontMetrics() override {
        for (auto& [key, font] : fonts_) {
            if (font) TTF_CloseFont(font);
        }
        // Balances this object's own TTF_Init. SDL_ttf counts these calls, so the painter's are
        // unaffected.
        if (ttf_) TTF_Quit();
    }

    float Width(std::string_view text, std::string_view face, int size) override {
        if (text.empty()) return 0.f;
        TTF_Font* font = Font(face, size);
        int w = 0;
        int h = 0;
        if (!font || TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) != 0) {
            // Counts bytes: four ASCII letters at size 20 measure 0.6 * 20 * 4 = 48.
            return 0.6f * static_cast<float>(size) * static_cast<float>(text.size());
        }
        return static_cast<float>(w);
    }

    float LineHeight(std::string_view face, int size) override {
        TTF_Font* font = Font(face, size);
        return font ? static_cast<float>(TTF_FontLineSkip(font)) : 1.2f * static_cast<float>(size);
    }

private:
    TTF_Font* Font(std::string_view face, int size) {
        // Sizes of 0 or less are neither cached nor logged; callers use the estimate.
        if (size <= 0) return nullptr;
        auto key = std::make_pair(std::string(face), size);
        if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
        if (!ttf_) {
            if (TTF_Init() != 0) {
                Log::Once("metrics-ttf", LogLevel::Error, "text", std::string("no font metrics: ") + TTF_GetError());
                return nullptr;
            }
            ttf_ = true;
        }
        TTF_Font* font = nullptr;
        // The current resources matter only when a face is first opened; later calls return the
        // cached font.
        if (auto file = render_sdl::FindFontFile(Resources::Current(), face)) {
            font = TTF_OpenFontIndex(file->path.string().c_str(), size, file->index);
        }
        if (!font) Log::Once("metrics-font-" + key.first, LogLevel::Error, "text", "font \"" + key.first + "\" not found; measured roughly");
        // A null is kept too, so a missing face is searched for once per size.
        fonts_.emplace(std::move(key), font);
        return font;
    }

    bool ttf_ = false;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

}  // namespace

FontMetrics* DefaultFontMetrics() {
    static TtfFontMetrics metrics;
    return &metrics;
}

}  // namespace engine
