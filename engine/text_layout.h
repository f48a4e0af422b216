#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

namespace engine {

// Where a text block sits in its box: upper/middle/lower by left/center/right.
enum class TextAlignment : int {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

// 0 left, 0.5 centre, 1 right; and 1 upper, 0.5 middle, 0 lower.
float HorizontalFraction(TextAlignment alignment);
float VerticalFraction(TextAlignment alignment);

// Sizes of text in a face: the width of a one-line string and the line height, in the units of
// `size` (canvas units at scale 1).
class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    virtual float Width(std::string_view text, std::string_view face, int size) = 0;
    virtual float LineHeight(std::string_view face, int size) = 0;

    // The back end's metrics (SDL_ttf); a test may put its own in place.
    static FontMetrics& Current();
    static void SetCurrent(FontMetrics* metrics);
};

// The face to draw `text` with: `font` itself, unless the text holds Hangul (the Korean CJK face)
// or kana and ideographs (the Japanese one), which DejaVu lacks. Bold faces stay bold.
std::string FaceForText(std::string_view font, std::string_view text);
inline constexpr std::string_view kCjkKoreanFace = "NotoSansCJK-KR";
inline constexpr std::string_view kCjkJapaneseFace = "NotoSansCJK-JP";

struct TextLayout {
    std::string face;
    std::vector<std::string> lines;
    std::vector<float> widths;
    float lineHeight = 0.f;
    // Widest line by the block's height.
    Vector2 size() const;
};

// Splits at '\n'; with `wrap` and a positive `max_width`, also breaks lines at spaces (or between
// characters when a word alone is too wide) so each fits. Line spacing multiplies the line height.
TextLayout LayoutText(std::string_view text, std::string_view font, int size, float max_width, bool wrap,
                      float line_spacing = 1.f, FontMetrics& metrics = FontMetrics::Current());

}  // namespace engine
