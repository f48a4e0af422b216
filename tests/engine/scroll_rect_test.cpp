#include "engine/scroll_rect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/pointer_handler.h"
#include "engine/rect_mask.h"
#include "ui_widget_fixture.h"

namespace engine {
namespace {

struct Clicks : Component, PointerClickHandler {
    int count = 0;
    void OnPointerClick(const PointerEventData&) override { ++count; }
};

// A 400 x 400 viewport at the centre over a 400 x 1200 content hung from its top, with a button
// near the content's top.
class ScrollRectTest : public testing::UiWidgetTest {
protected:
    ScrollRectTest() {
        Object* view = Node("View", nullptr, {}, {400.f, 400.f}, {0.1f, 0.1f, 0.1f, 1.f});
        scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        view->AddComponent<RectMask>();
        Object* list = Node("Content", view, {}, {400.f, 1200.f}, {0.2f, 0.4f, 0.8f, 1.f});
        content = list->GetComponent<RectTransform>();
        content->SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
        content->SetPivot({0.5f, 1.f});
        content->SetAnchoredPosition({0.f, 0.f});
        scroll->content = content;
        button = Node("Button", list, {0.f, -100.f}, {300.f, 100.f})->AddComponent<Clicks>();
        button->object().GetComponent<RectTransform>()->SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
        scroll->onValueChanged.Add([this](Vector2 p) { positions.push_back(p.y); });
        harness.Step();
    }
    // How far the content has been scrolled up, in canvas units.
    float Offset() const { return content->anchoredPosition().y; }
    void Drag(float from_y, float to_y) { harness.Drag(Screen({0.f, from_y}), Screen({0.f, to_y}), 6); }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Clicks* button = nullptr;
    std::vector<float> positions;
};

TEST_F(ScrollRectTest, DragMovesTheContentAndClampsAtBothEnds) {
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 1.f);  // the top shows
    Drag(-150.f, 150.f);
    EXPECT_NEAR(Offset(), 300.f, 0.5f);
    EXPECT_NEAR(scroll->normalizedPosition().y, 0.625f, 0.01f);
    Drag(-180.f, 180.f);
    Drag(-180.f, 180.f);
    EXPECT_NEAR(Offset(), 800.f, 0.5f);  // the end: 1200 - 400
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 0.f);
    Drag(180.f, -180.f);
    Drag(180.f, -180.f);
    Drag(180.f, -180.f);
    EXPECT_NEAR(Offset(), 0.f, 0.5f);
    EXPECT_FALSE(positions.empty());
}

TEST_F(ScrollRectTest, WheelScrollsByTheSensitivityPerNotchAndStaysInside) {
    harness.Wheel(Screen({0.f, 0.f}), {0.f, -2.f});  // towards the user: further down the content
    harness.Step();
    EXPECT_NEAR(Offset(), 2.f * scroll->scrollSensitivity, 0.5f);
    harness.Wheel(Screen({0.f, 0.f}), {0.f, 5.f});
    harness.Step();
    EXPECT_NEAR(Offset(), 0.f, 0.5f);
    harness.Wheel(Screen({0.f, 0.f}), {0.f, -50.f});
    harness.Step();
    EXPECT_NEAR(Offset(), 800.f, 0.5f);
    harness.Wheel(Screen({0.f, 400.f}), {0.f, 5.f});  // outside the view: nothing
    harness.Step();
    EXPECT_NEAR(Offset(), 800.f, 0.5f);
}

TEST_F(ScrollRectTest, ATapClicksTheButtonButADragStartedOnItDoesNot) {
    Tap({0.f, 100.f});  // the button: 100 below the content's top, which is 200 above the centre
    EXPECT_EQ(button->count, 1);
    Drag(100.f, 160.f);
    EXPECT_EQ(button->count, 1);
    EXPECT_NEAR(Offset(), 60.f, 0.5f);
    EXPECT_FALSE(scroll->isDragging());
    harness.Drag(Screen({0.f, 160.f}), Screen({4.f, 164.f}), 2);  // under the drag threshold: a tap
    EXPECT_EQ(button->count, 2);
}

TEST_F(ScrollRectTest, TheViewportClipsDrawingAndHits) {
    Drag(-150.f, 150.f);
    Shoot("scroll_rect");
    EXPECT_EQ(At({0.f, 150.f}).b, 204);  // content inside the view
    EXPECT_EQ(At({0.f, 250.f}), (Framebuffer::Pixel{0, 0, 0, 255}));   // content above the view: clipped
    EXPECT_EQ(At({0.f, -250.f}), (Framebuffer::Pixel{0, 0, 0, 255}));  // and below it
    Tap({0.f, 260.f});  // where the scrolled-away button lies, outside the view
    EXPECT_EQ(button->count, 0);
}

TEST_F(ScrollRectTest, ContentShorterThanTheViewRestsAtTheTopAndNormalizedPositionMoves) {
    content->SetSizeDelta({400.f, 200.f});
    scroll->Clamp();
    Drag(-150.f, 150.f);
    EXPECT_NEAR(Offset(), 0.f, 0.5f);
    content->SetSizeDelta({400.f, 1200.f});
    scroll->SetNormalizedPosition({0.f, 0.f});
    EXPECT_NEAR(Offset(), 800.f, 0.5f);
    scroll->SetNormalizedPosition({0.f, 1.f});
    EXPECT_NEAR(Offset(), 0.f, 0.5f);
}

}  // namespace
}  // namespace engine
