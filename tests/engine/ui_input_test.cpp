/*
 * Checks which UI nodes a pointer hits and which handlers hear about it. The fixture sets up two
 * canvases, one sorted above the other, and the tests add 200 x 200 nodes to them. Hit tests ask
 * UiInput directly for the ordered list, while press tests send pointer events through the harness
 * and compare the log the handlers wrote.
 */
#include "engine/ui_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas.h"
#include "engine/canvas_group.h"
#include "engine/headless/harness.h"
#include "engine/image.h"
#include "engine/pointer_handler.h"
#include "engine/rect_transform.h"

namespace engine {
namespace {

// Components are created by AddComponent without arguments, so they reach the running test's log
// through this pointer. The fixture sets it before any handler can run and clears it at the end.
std::vector<std::string>* g_log = nullptr;

struct Recorder : Component, PointerDownHandler, PointerUpHandler, PointerClickHandler {
    std::string tag;
    void OnPointerDown(const PointerEventData&) override { g_log->push_back(tag + " down"); }
    void OnPointerUp(const PointerEventData& e) override {
        g_log->push_back(tag + (e.cancelled ? " up cancelled" : " up"));
    }
    void OnPointerClick(const PointerEventData&) override { g_log->push_back(tag + " click"); }
};

// Has no down or up handler, which shows that a click can reach a component that took no part in
// the press.
struct ClickOnly : Component, PointerClickHandler {
    std::string tag;
    void OnPointerClick(const PointerEventData&) override { g_log->push_back(tag + " click"); }
};

class UiInputTest : public ::testing::Test {
protected:
    UiInputTest() : scene(harness.world().CreateScene("main")), ui(harness.world(), harness.input()) {
        g_log = &log;
        Canvas::SetDrawSize({1080.f, 1920.f});
        low = MakeCanvas("low", 0);
        high = MakeCanvas("high", 5);
    }
    ~UiInputTest() override { g_log = nullptr; }

    Object* MakeCanvas(const char* name, int32_t order) {
        Object* o = harness.world().CreateObjectIn(scene, name);
        o->AddComponent<RectTransform>();
        o->AddComponent<Canvas>()->SetSortingOrder(order);
        return o;
    }

    // A node centred at canvas point `at` (pixels: canvas centre is 540, 960), 200 x 200.
    Object* Node(const char* name, Object* parent, Vector2 at = {}, bool target = true) {
        Object* o = harness.world().CreateObject(name, parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetSizeDelta({200.f, 200.f});
        rt->SetAnchoredPosition(at);
        o->AddComponent<Image>()->SetRaycastTarget(target);
        return o;
    }

    std::vector<std::string> Names(Vector2 p) const {
        std::vector<std::string> out;
        // The order of the hits is kept, topmost first; the tests compare it exactly.
        for (const auto& h : ui.HitTestAll(p)) out.push_back(h.object->name());
        return out;
    }

    // Has to stay ahead of `scene` and `ui`, which are both built from it.
    headless::Harness harness;
    Scene& scene;
    UiInput ui;
    std::vector<std::string> log;
    Object* low;
    Object* high;
};

// The middle of the 1080 x 1920 draw size, where a node at offset zero is centred.
const Vector2 kCentre{540.f, 960.f};

TEST_F(UiInputTest, HitOrderOverCanvasesSiblingsInactiveNodesTargetsAndGroups) {
    Node("page", low);
    Object* popup = Node("popup", low);
    Node("label", popup, {}, /*target=*/false);
    Node("off", low)->SetActive(false);
    Node("top", high, {300.f, 0.f});  // elsewhere
    Object* blocker = Node("blocker", high);
    // The higher canvas comes first, and within a canvas the later sibling comes before the
    // earlier one. The non-target label, the inactive node and "top", which spans 200 to 400 right
    // of the centre, are absent.
    EXPECT_EQ(Names(kCentre), (std::vector<std::string>{"blocker", "popup", "page"}));

    // A group that doesn't block raycasts drops out of the list, whereas a non-interactable one
    // stays in it with its flag cleared.
    blocker->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_EQ(Names(kCentre), (std::vector<std::string>{"popup", "page"}));
    popup->AddComponent<CanvasGroup>()->interactable = false;
    const auto hits = ui.HitTestAll(kCentre);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_FALSE(hits[0].interactable);  // still blocks, but gets no press
    EXPECT_TRUE(hits[1].interactable);

    Object* page = low->child(0);
    // Sibling order decides what is on top, so moving the page last puts it above the popup.
    page->SetAsLastSibling();
    EXPECT_EQ(Names(kCentre).front(), "page");
    // No node reaches this corner, and the bare canvases don't count as hits.
    EXPECT_TRUE(Names({5.f, 5.f}).empty());
}

TEST_F(UiInputTest, PressBubblesReleaseGoesToPressedClickReachesEveryHandler) {
    Object* button = Node("button", low);
    auto* a = button->AddComponent<Recorder>();
    a->tag = "scale";
    button->AddComponent<ClickOnly>()->tag = "sound";
    Node("icon", button, {}, true);  // a child without handlers: presses bubble to the button

    harness.Tap(kCentre);
    // Both components on the button get the click, in the order they were added.
    EXPECT_EQ(log, (std::vector<std::string>{"scale down", "scale up", "scale click", "sound click"}));

    // Released outside the pressed node: the release still goes to it, no click.
    log.clear();
    harness.PointerDown(kCentre);
    harness.Step();
    // The button covers x from 440 to 640, so this point is well outside it.
    harness.PointerUp({10.f, 10.f});
    harness.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"scale down", "scale up"}));

    // Down, move and up inside one frame make one click.
    log.clear();
    harness.PointerDown(kCentre);
    // A drift of 5 pixels during the press doesn't cost the click.
    harness.PointerMove(kCentre + Vector2{5.f, 5.f});
    harness.PointerUp(kCentre);
    harness.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"scale down", "scale up", "scale click", "sound click"}));

    // Focus lost while pressed: a cancelled release, no click.
    log.clear();
    harness.PointerDown(kCentre);
    harness.Step();
    harness.Focus(false);
    harness.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"scale down", "scale up cancelled"}));
    // After the focus loss no node is held as pressed, so a later release has nothing to go to.
    EXPECT_EQ(ui.pressed(), nullptr);
}

TEST_F(UiInputTest, NonInteractableGroupBlocksWithoutPress) {
    Node("under", low)->AddComponent<Recorder>()->tag = "under";
    Object* over = Node("over", high);
    over->AddComponent<Recorder>()->tag = "over";
    // The upper node gets no press, and the press doesn't fall through to the recorder beneath it,
    // so the log stays empty.
    over->AddComponent<CanvasGroup>()->interactable = false;
    harness.Tap(kCentre);
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace engine
