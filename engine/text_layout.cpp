/*
 * Breaks UTF-8 text into lines and measures each one. LayoutText picks one face for the whole
 * text, splits it at newlines, and either keeps each paragraph whole or has WrapParagraph break it
 * to the width. Both routes append to the same TextLayout, adding a width with each line, so the
 * two lists stay parallel. Measurements come from the FontMetrics passed in; the shared current
 * one is a separate, replaceable pointer.
 */
#include "engine/text_layout.h"

#include <algorithm>
#include <cstdint>

namespace engine {

namespace {

// Not owned: metrics given to SetCurrent must outlive their use through Current. Null selects the
// default.
FontMetrics* g_current = nullptr;

// The code point at `i` (advancing `i`); malformed bytes count as one character each.
uint32_t NextCodePoint(std::string_view s, size_t& i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte tells how many bytes follow. For E3 81 82 that is 2, the mask is 0x0F, and 3,
    // 1 and 2 join six bits at a time into 0x3042.
    size_t extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (i + extra >= s.size()) extra = 0;  // truncated: one byte
    uint32_t cp = extra == 0 ? c : (c & (0x3Fu >> extra));
    for (size_t k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
    i += 1 + extra;
    return cp;
}

// Conjoining jamo, compatibility jamo and the syllable block.
bool IsHangul(uint32_t cp) {
    return (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x3130 && cp <= 0x318F) || (cp >= 0xAC00 && cp <= 0xD7AF);
}

// Kana with CJK punctuation, two ideograph blocks, and the full-width and half-width forms.
// Full-width punctuation alone is therefore enough to choose the Japanese face.
bool IsJapaneseOrIdeograph(uint32_t cp) {
    return (cp >= 0x3000 && cp <= 0x30FF) || (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF);
}

// Closing punctuation, the long-vowel mark and small kana, which never open a line in Japanese.
bool NeverStartsLine(std::string_view ch) {
    static constexpr std::string_view kClosers[] = {
        "、", "。", "，", "．", "・", "：", "；", "？", "！", "）", "」", "』", "】", "〉", "》", "〕", "］", "｝",
        "ー", "ぁ", "ぃ", "ぅ", "ぇ", "ぉ", "っ", "ゃ", "ゅ", "ょ", "ゎ", "ァ", "ィ", "ゥ", "ェ", "ォ", "ッ", "ャ",
        "ュ", "ョ", "ヮ", "ヵ", "ヶ", ")", "!", "?", ".", ",", ":", ";"};
    return std::find(std::begin(kClosers), std::end(kClosers), ch) != std::end(kClosers);
}

// Where the last character of `s` starts.
size_t LastCharacterStart(const std::string& s) {
    // Steps back over continuation bytes (10xxxxxx), then once more onto the lead byte. For "aあ",
    // 4 bytes long, i falls from 4 to 2 and the result is 1. An empty string gives 0.
    size_t i = s.size();
    while (i > 0 && (static_cast<unsigned char>(s[i - 1]) & 0xC0u) == 0x80u) --i;
    return i > 0 ? i - 1 : 0;
}

// Characters of a word, so a word too wide for the line breaks between them.
std::vector<std::string_view> Characters(std::string_view word) {
    std::vector<std::string_view> out;
    for (size_t i = 0; i < word.size();) {
        const size_t start = i;
        NextCodePoint(word, i);
        out.push_back(word.substr(start, i - start));
    }
    return out;
}

// Fills lines greedily: a word joins the line while the result fits, otherwise the line is flushed
// and the word starts the next. With a width of 5 and one unit per character, "ab cd ef" becomes
// "ab cd" and "ef". At least one line is added, so an empty paragraph keeps its blank line.
void WrapParagraph(std::string_view paragraph, const std::string& face, int size, float max_width,
                   FontMetrics& metrics, TextLayout& out) {
    std::string line;
    const auto flush = [&] {
        // Measured before the move empties the line; clear() then makes the moved-from string
        // surely empty for reuse.
        out.widths.push_back(metrics.Width(line, face, size));
        out.lines.push_back(std::move(line));
        line.clear();
    };
    const auto fits = [&](const std::string& candidate) { return metrics.Width(candidate, face, size) <= max_width; };
    size_t i = 0;
    // The bound includes size() so that an empty paragraph or a trailing space still yields a
    // last, empty word. The step past `end` then ends the loop.
    while (i <= paragraph.size()) {
        size_t end = paragraph.find(' ', i);
        if (end == std::string_view::npos) end = paragraph.size();
        const std::string_view word = paragraph.substr(i, end - i);
        // Spaces at the start of a line vanish, because an empty line takes the word alone;
        // repeated spaces inside a line are kept through empty words.
        std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        if (fits(candidate) || (line.empty() && word.empty())) {
            line = std::move(candidate);
        } else {
            if (!line.empty()) flush();
            if (fits(std::string(word))) {
                line = std::string(word);
            } else {
                for (std::string_view ch : Characters(word)) {
                    std::string next = line + std::string(ch);
                    // A character is placed on an empty line even when it is too wide, so the loop
                    // cannot flush blank lines forever.
                    if (!line.empty() && !fits(next)) {
                        // A closer that would open the new line takes the character before it along.
                        std::string carried;
                        // With "かん" full and "。" next, "か" is flushed and "ん。" opens the new line.
                        // A line of one character is not split, as that would flush an empty line.
                        if (NeverStartsLine(ch)) {
                            const size_t last = LastCharacterStart(line);
                            if (last > 0) {
                                carried = line.substr(last);
                                line.resize(last);
                            }
                        }
                        flush();
                        next = carried + std::string(ch);
                    }
                    line = std::move(next);
                }
            }
        }
        i = end + 1;
    }
    // The last line is still open here, including the tail of a word broken by characters.
    flush();
}

}  // namespace

// Treats the alignment as a cell in rows of three: the remainder is the column, so 5 gives column
// 2 and the fraction 1.
float HorizontalFraction(TextAlignment alignment) {
    switch (static_cast<int>(alignment) % 3) {
        case 0: return 0.f;
        case 2: return 1.f;
        default: return 0.5f;
    }
}

// The quotient is the row, and the fraction falls as the row rises: row 0 gives 1 and row 2 gives
// 0.
float VerticalFraction(TextAlignment alignment) {
    switch (static_cast<int>(alignment) / 3) {
        case 0: return 1.f;
        case 2: return 0.f;
        default: return 0.5f;
    }
}

FontMetrics* DefaultFontMetrics();

FontMetrics& FontMetrics::Current() { return g_current ? *g_current : *DefaultFontMetrics(); }

void FontMetrics::SetCurrent(FontMetrics* metrics) { g_current = metrics; }

// The choice covers the whole text, so one CJK character changes the face of every line. Hangul
// wins when both scripts occur, and "Bold" anywhere in the font name carries over as a suffix.
std::string FaceForText(std::string_view font, std::string_view text) {
    bool hangul = false;
    bool japanese = false;
    for (size_t i = 0; i < text.size();) {
        // ASCII cannot affect the choice, so it is skipped without decoding.
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        const uint32_t cp = NextCodePoint(text, i);
        hangul = hangul || IsHangul(cp);
        japanese = japanese || IsJapaneseOrIdeograph(cp);
    }
    if (!hangul && !japanese) return std::string(font);
    std::string face(hangul ? kCjkKoreanFace : kCjkJapaneseFace);
    if (font.find("Bold") != std::string_view::npos) face += "-Bold";
    return face;
}

Vector2 TextLayout::size() const {
    float width = 0.f;
    for (float w : widths) width = std::max(width, w);
    return {width, lineHeight * static_cast<float>(lines.size())};
}

TextLayout LayoutText(std::string_view text, std::string_view font, int size, float max_width, bool wrap,
                      float line_spacing, FontMetrics& metrics) {
    TextLayout out;
    out.face = FaceForText(font, text);
    // A spacing of zero or less counts as 1, which keeps lines from collapsing onto each other.
    out.lineHeight = metrics.LineHeight(out.face, size) * (line_spacing > 0.f ? line_spacing : 1.f);
    size_t start = 0;
    // The test for the end comes after the paragraph is added, so empty text gives one line and
    // "a\n" gives two, the second empty.
    while (true) {
        const size_t end = text.find('\n', start);
        const std::string_view paragraph = text.substr(start, end == std::string_view::npos ? text.npos : end - start);
        if (wrap && max_width > 0.f) {
            WrapParagraph(paragraph, out.face, size, max_width, metrics, out);
        } else {
            // Without wrapping, a line may be wider than max_width; its true width is still
            // recorded.
            out.lines.emplace_back(paragraph);
            out.widths.push_back(metrics.Width(paragraph, out.face, size));
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return out;
}

}  // namespace engine
