#pragma once

#include <map>
#include <string>
#include <utility>

#include "tools/art/canvas.h"

typedef struct _TTF_Font TTF_Font;

namespace tools::art {

// DejaVu faces opened at pixel sizes on demand and closed together.
class FontBook {
public:
    explicit FontBook(std::string font_dir);
    ~FontBook();
    FontBook(const FontBook&) = delete;
    FontBook& operator=(const FontBook&) = delete;

    // Null, with a message on standard error, when the face cannot be opened.
    TTF_Font* Get(const std::string& face, int pixel_size);

private:
    std::string font_dir_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

// Draws `text` so that its inked box is centred on `centre` and fits inside box_w x box_h, using
// the largest size up to `pixel_size` that fits. Returns the size used (0 when nothing was drawn).
int DrawText(Canvas& canvas, FontBook& fonts, const std::string& face, int pixel_size, const std::string& text,
             Color color, Vec2 centre, float box_w, float box_h);

}  // namespace tools::art
