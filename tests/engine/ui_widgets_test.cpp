/*
 * Checks text layout, font face choice, HTML colour parsing, and the draw commands and state of UI
 * widgets, all without real fonts. A fixture installs fixed-size font metrics through a static
 * call, so wrap points and sizes can be worked out by hand. The canvas tests add a world holding
 * one canvas, hang nodes under it, and then read either the DrawList built from the world or the
 * component's own values. Font metrics, canvas draw size and the current localization are static
 * state, so a test that sets a pointer to its own object has to clear it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/button.h"
#include "engine/draw_list.h"
#include "engine/html_color.h"
#include "engine/image.h"
#include "engine/localization.h"
#include "engine/localized_text.h"
#include "engine/rect_transform.h"
#include "engine/slider.h"
#include "engine/text_layout.h"
#include "engine/canvas.h"
#include "engine/world.h"

namespace engine {
namespace {

// Every character 10 wide, lines 20 tall: layouts checked without fonts.
class FixedMetrics : public FontMetrics {
public:
    // Counts bytes, not characters: a kana takes three bytes in UTF-8 and so measures 30, while an
    // ASCII letter measures 10.
    float Width(std::string_view text, std::string_view, int) override { return 10.f * static_cast<float>(text.size()); }
    float LineHeight(std::string_view, int) override { return 20.f; }
};

class FixedMetricsTest : public ::testing::Test {
protected:
    // The member is already built when this body runs and still alive in the destructor body, so
    // the static pointer never outlives its target. A derived fixture's members die before the
    // pointer is cleared.
    FixedMetricsTest() { FontMetrics::SetCurrent(&metrics); }
    ~FixedMetricsTest() override { FontMetrics::SetCurrent(nullptr); }
    FixedMetrics metrics;
};

TEST_F(FixedMetricsTest, LinesBreakAtNewlinesAndWrapAtSpacesOrCharacters) {
    struct Row {
        const char* text;
        float width;
        bool wrap;
        std::vector<std::string> lines;
    };
    // At width 75, "aaa bbb" takes 70 and adding " ccc" would make 110, so the line breaks and the
    // space is dropped. At width 95, three kana (90) fit and a fourth does not. In the last row
    // only one character moves down, although the second line still opens with a closer.
    const Row rows[] = {
        {"one line", 0.f, false, {"one line"}},
        {"a\nb", 0.f, false, {"a", "b"}},
        {"aaa bbb ccc", 75.f, true, {"aaa bbb", "ccc"}},
        {"aaaaaaaaaa", 45.f, true, {"aaaa", "aaaa", "aa"}},
        {"aaa bbb", 75.f, false, {"aaa bbb"}},
        // A Japanese closer never opens a line: the character before it moves down with it.
        {"あいう。えお", 95.f, true, {"あい", "う。え", "お"}},
        {"あいうー", 95.f, true, {"あい", "うー"}},
        {"あいうえ", 95.f, true, {"あいう", "え"}},
        {"。。。。", 95.f, true, {"。。", "。。"}},
    };
    for (const Row& row : rows) {
        const TextLayout layout = LayoutText(row.text, "DejaVuSans", 16, row.width, row.wrap);
        EXPECT_EQ(layout.lines, row.lines) << row.text;
        EXPECT_FLOAT_EQ(layout.size().y, 20.f * static_cast<float>(row.lines.size())) << row.text;
    }
}

// Hangul selects the Korean face, kana and Han characters the Japanese one; ASCII digits in the
// same text do not change the choice. A "-Bold" ending is kept, placed after the language part.
TEST(TextFace, KoreanAndJapaneseTakeTheCjkFace) {
    EXPECT_EQ(FaceForText("DejaVuSans", "Moves 12"), "DejaVuSans");
    EXPECT_EQ(FaceForText("DejaVuSans", "이동 12"), "NotoSansCJK-KR");
    EXPECT_EQ(FaceForText("DejaVuSans-Bold", "手数 12"), "NotoSansCJK-JP-Bold");
    EXPECT_EQ(FaceForText("DejaVuSans", "ゲーム"), "NotoSansCJK-JP");
}

TEST(HtmlColor, Forms) {
    struct Row {
        const char* text;
        bool ok;
        Color color;
    };
    // The short form doubles each digit, so "#36c" reads as 33 66 CC, or 0.2, 0.4, 0.8. An
    // eight-digit form ends in alpha: hex 80 is 128 of 255. Names ignore case.
    const Row rows[] = {
        {"#3366CC", true, {0.2f, 0.4f, 0.8f, 1.f}}, {"#36c", true, {0.2f, 0.4f, 0.8f, 1.f}},
        {"#3366CC80", true, {0.2f, 0.4f, 0.8f, 128.f / 255.f}}, {"Red", true, {1.f, 0.f, 0.f, 1.f}},
        {"gray", true, {128.f / 255.f, 128.f / 255.f, 128.f / 255.f, 1.f}}, {"nope", false, {}},
        {"#12345", false, {}}, {"#GG0000", false, {}}, {"", false, {}},
    };
    for (const Row& row : rows) {
        const auto c = ParseHtmlColor(row.text);
        ASSERT_EQ(c.has_value(), row.ok) << row.text;
        if (!c) continue;
        // The tolerance is a little more than one 8-bit step (1/255 is about 0.0039).
        EXPECT_NEAR(c->r, row.color.r, 0.005f) << row.text;
        EXPECT_NEAR(c->g, row.color.g, 0.005f) << row.text;
        EXPECT_NEAR(c->b, row.color.b, 0.005f) << row.text;
        EXPECT_NEAR(c->a, row.color.a, 0.005f) << row.text;
    }
}

class CanvasWorld : public FixedMetricsTest {
protected:
    CanvasWorld() {
        Scene& scene = world.CreateScene("ui");
        world.SetActiveScene(&scene);
        Object* c = world.CreateObjectIn(scene, "Canvas");
        c->AddComponent<Canvas>();
        canvas = c;
        world.WakeScene(scene);
        // Equals the screen size the tests pass to BuildDrawList, so one canvas unit is one pixel
        // and a centred 100 unit node spans 150 to 250.
        Canvas::SetDrawSize({400.f, 400.f});
    }
    Object* Node(const char* name, Vector2 size) {
        Object* o = world.CreateObject(name, canvas);
        o->AddComponent<RectTransform>()->SetSizeDelta(size);
        return o;
    }
    World world;
    Object* canvas = nullptr;
};

TEST_F(CanvasWorld, TextDrawsALinePerRowAtItsAlignmentAndLaysOutOnlyOnChange) {
    Object* o = Node("Label", {100.f, 100.f});
    auto* text = o->AddComponent<Text>();
    text->SetText("aaa bbb ccc");
    text->SetWrap(true);
    text->SetAlignment(TextAlignment::UpperLeft);
    DrawList list;
    BuildDrawList(world, {400.f, 400.f}, list);
    ASSERT_EQ(list.commands.size(), 2u);  // "aaa bbb" and "ccc"
    EXPECT_EQ(list.commands[0].text, "aaa bbb");
    EXPECT_FLOAT_EQ(list.commands[0].textAlign, 0.f);
    // The upper line's top edge is the rect's top (the rect spans 150..250 on a 400 screen).
    EXPECT_FLOAT_EQ(std::max(list.commands[0].corners[2].y, list.commands[0].corners[3].y), 250.f);
    // Taken after the first build as a baseline: an unchanged rebuild must reuse the layout, and
    // one text change must cost exactly one more.
    const int layouts = text->layoutCount();
    BuildDrawList(world, {400.f, 400.f}, list);
    EXPECT_EQ(text->layoutCount(), layouts);
    text->SetText("changed");
    BuildDrawList(world, {400.f, 400.f}, list);
    EXPECT_EQ(text->layoutCount(), layouts + 1);
    // Seven characters of 10 by one line of 20.
    EXPECT_EQ(text->PreferredSize(), (Vector2{70.f, 20.f}));
}

TEST_F(CanvasWorld, TiledAndCoverImages) {
    Object* tiled = Node("Tiled", {250.f, 100.f});
    auto* image = tiled->AddComponent<Image>();
    image->SetSprite(Sprite::WholeTexture("t", {100.f, 100.f}));
    image->SetType(Image::Type::Tiled);
    DrawList list;
    BuildDrawList(world, {400.f, 400.f}, list);
    ASSERT_EQ(list.commands.size(), 3u);  // 100 + 100 + a half tile clipped at the right edge
    EXPECT_FLOAT_EQ(list.commands[2].source.width, 50.f);

    image->SetType(Image::Type::Cover);
    BuildDrawList(world, {400.f, 400.f}, list);
    ASSERT_EQ(list.commands.size(), 1u);
    // The box is 2.5 times as wide as it is high, so the visible part of the 100 x 100 texture is
    // 100 / 2.5 = 40 high, starting at (100 - 40) / 2 = 30.
    EXPECT_FLOAT_EQ(list.commands[0].source.width, 100.f);  // a wide box keeps the width,
    EXPECT_FLOAT_EQ(list.commands[0].source.height, 40.f);  // cuts the height evenly
    EXPECT_FLOAT_EQ(list.commands[0].source.y, 30.f);
}

TEST_F(CanvasWorld, SliderButtonAndLocalizedText) {
    Object* bar = Node("Bar", {200.f, 20.f});
    Object* fill = Node("Fill", {0.f, 0.f});
    fill->SetParent(bar, false);
    auto* slider = bar->AddComponent<Slider>();
    // The slider shows its value by moving the fill's right anchor, so the fill's own zero size
    // does not matter: 0.25 covers a quarter of the bar.
    slider->SetFill(fill->GetComponent<RectTransform>());
    slider->SetValue(1.5f);
    EXPECT_FLOAT_EQ(slider->value(), 1.f);
    slider->SetValue(0.25f);
    EXPECT_FLOAT_EQ(fill->GetComponent<RectTransform>()->anchorMax().x, 0.25f);

    auto* button = Node("Button", {10.f, 10.f})->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    button->Click();
    button->SetInteractable(false);
    button->Click();
    EXPECT_EQ(clicks, 1);

    Localization localization;
    ASSERT_TRUE(localization.LoadFromText(
        R"({"languages": [{"name": "English", "code": "en"}, {"name": "Korean", "code": "ko"}],
            "terms": {"KEY_MOVES": {"en": "Moves {MOVE_COUNT} of {0}", "ko": "이동 {MOVE_COUNT}"}}})",
        "test"));
    Localization::SetCurrent(&localization);
    Object* label = Node("Label", {100.f, 20.f});
    auto* text = label->AddComponent<Text>();
    auto* localized = label->AddComponent<LocalizedText>();
    // Parameters may be set before the term. Named ones fill {MOVE_COUNT}, positional ones fill
    // {0} by index.
    localized->SetParam("MOVE_COUNT", "7");
    localized->SetPositional({"9"});
    localized->SetTerm("KEY_MOVES");
    EXPECT_EQ(text->text(), "Moves 7 of 9");
    localized->SetParam("MOVE_COUNT", "8");
    EXPECT_EQ(text->text(), "Moves 8 of 9");
    // The component follows a language switch by itself and keeps its parameters. The Korean text
    // has no {0}, so the positional value goes unused.
    localization.SetCurrentLanguage("Korean");
    EXPECT_EQ(text->text(), "이동 8");
    localized->SetTerm("KEY_MISSING");
    EXPECT_EQ(text->text(), "");
    // The current localization is a local of this test, so the static pointer must be cleared
    // before it goes out of scope.
    Localization::SetCurrent(nullptr);
}

}  // namespace
}  // namespace engine
