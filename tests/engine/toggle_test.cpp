/*
 * Drives Toggle and ToggleGroup with taps and with calls from code, then checks the on flags, the
 * shown graphics and the exact order of change events. The fixture collects events in one log, and
 * Take empties it, so an expectation covers just what happened since the one before. Group tests
 * share a three-tab template and need a Step after building it, before the first tap.
 */
#include "engine/toggle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object_template.h"
#include "ui_widget_fixture.h"

namespace engine {
namespace {

class ToggleTest : public testing::UiWidgetTest {
protected:
    // Logs "name:value" for every change of `toggle`.
    void Watch(Toggle* toggle) {
        // The name is copied into the callback, so logging doesn't have to go back to the toggle's
        // object.
        const std::string name = toggle->object().name();
        toggle->onValueChanged.Add([this, name](bool on) { log.push_back(name + (on ? ":on" : ":off")); });
    }

    // Three tabs in a group, made from template data; the group sits on an inactive page so its
    // toggles have not woken when the group does.
    std::vector<Toggle*> MakeGroup(bool allow_off) {
        // A's toggle alone starts on. The tabs are 200 wide and centred at x = -300, 0 and 300, so
        // they don't overlap and a tap at x = 300 can reach only C. The "group" refs point at the
        // ToggleGroup on the template's root, and each "graphic" ref at the tab's own child.
        const auto tpl = ObjectTemplate::Parse(R"({
          "name": "Tabs", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [900, 200]}},
                                         {"type": "ToggleGroup", "fields": {"allowSwitchOff": )" +
                                                   std::string(allow_off ? "true" : "false") + R"(}}],
          "children": [
            {"name": "A", "position": [-300, 0, 0],
             "components": [{"type": "RectTransform", "fields": {"sizeDelta": [200, 150]}}, {"type": "Image"},
                            {"type": "Toggle", "fields": {"isOn": true}, "refs": {"group": ":ToggleGroup", "graphic": "A/On"}}],
             "children": [{"name": "On", "components": [{"type": "RectTransform"}]}]},
            {"name": "B", "position": [0, 0, 0],
             "components": [{"type": "RectTransform", "fields": {"sizeDelta": [200, 150]}}, {"type": "Image"},
                            {"type": "Toggle", "refs": {"group": ":ToggleGroup", "graphic": "B/On"}}],
             "children": [{"name": "On", "components": [{"type": "RectTransform"}]}]},
            {"name": "C", "position": [300, 0, 0],
             "components": [{"type": "RectTransform", "fields": {"sizeDelta": [200, 150]}}, {"type": "Image"},
                            {"type": "Toggle", "refs": {"group": ":ToggleGroup", "graphic": "C/On"}}],
             "children": [{"name": "On", "components": [{"type": "RectTransform"}]}]}]})",
                                               "tabs");
        EXPECT_TRUE(tpl);
        // The parent is whatever `canvas` holds at this moment; the exclusive group test relies on
        // that to build the tabs under its page.
        Object* tabs = tpl->Instantiate(harness.world(), canvas);
        std::vector<Toggle*> out;
        // The order fixes the indices the tests use: 0 is A, 1 is B, 2 is C. Watching starts after
        // instantiation, so events raised while the tabs are being made would not be logged.
        for (const char* name : {"A", "B", "C"}) {
            out.push_back(tabs->FindChild(name)->GetComponent<Toggle>());
            Watch(out.back());
        }
        return out;
    }

    std::vector<std::string> Take() { return std::exchange(log, {}); }

    std::vector<std::string> log;
};

TEST_F(ToggleTest, ClickFlipsAndRaisesOnlyOnChangeTheSilentSetterRaisesNothing) {
    Object* node = Node("Switch", nullptr, {}, {200.f, 100.f});
    Object* on = Node("On", node, {}, {160.f, 60.f}, {0.1f, 0.8f, 0.3f, 1.f});
    Object* off = Node("Off", node, {}, {160.f, 60.f}, {0.5f, 0.5f, 0.5f, 1.f});
    // With both images out of hit testing, a tap at the centre lands on the switch node itself.
    on->GetComponent<Image>()->SetRaycastTarget(false);
    off->GetComponent<Image>()->SetRaycastTarget(false);
    auto* toggle = node->AddComponent<Toggle>();
    toggle->graphic = on;
    toggle->offGraphic = off;
    Watch(toggle);
    // This first step brings the graphics in line with the starting off state: `graphic` is hidden
    // and `offGraphic` shown.
    harness.Step();
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());

    Shoot("toggle_off");
    // The off image's 0.5 red becomes 128 in 8 bits (127.5 rounded up); below, the on image's 0.8
    // green becomes 0.8 * 255 = 204.
    EXPECT_EQ(At({0.f, 0.f}).r, 128);
    Tap({0.f, 0.f});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    Shoot("toggle_on");
    EXPECT_EQ(At({0.f, 0.f}).g, 204);
    // x = 90 lies beyond the 160-wide graphic, which ends at 80, but inside the 200-wide switch,
    // which ends at 100.
    EXPECT_EQ(At({90.f, 0.f}), (Framebuffer::Pixel{255, 255, 255, 255}));  // the switch's own frame
    toggle->SetIsOn(true);  // the same value
    Tap({0.f, 0.f});
    // Two entries for three actions: the tap on, nothing for the repeated value, the tap off.
    EXPECT_EQ(Take(), (std::vector<std::string>{"Switch:on", "Switch:off"}));

    // The silent setter still swaps the graphics. The empty log at the end of the test shows that
    // it raised no event.
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(on->activeSelf());
    toggle->interactable = false;
    Tap({0.f, 0.f});
    EXPECT_TRUE(toggle->isOn());
    Tap({300.f, 0.f});  // beside it
    EXPECT_TRUE(Take().empty());
}

TEST_F(ToggleTest, ExclusiveGroupSwitchesTheOldOneOffFirstAndKeepsOneOn) {
    Object* page = harness.world().CreateObject("Page", canvas);
    page->AddComponent<RectTransform>()->SetSizeDelta({1080.f, 400.f});
    page->SetActive(false);
    const Object* pages_canvas = canvas;
    // MakeGroup parents the tabs to `canvas`, so it is pointed at the inactive page for that one
    // call and put back before the page wakes.
    canvas = page;
    std::vector<Toggle*> t = MakeGroup(false);
    canvas = const_cast<Object*>(pages_canvas);
    page->SetActive(true);
    harness.Step();
    ToggleGroup* group = t[0]->group();
    ASSERT_NE(group, nullptr);
    // All three toggles have joined although the group was built while inactive.
    EXPECT_EQ(group->toggles().size(), 3u);
    EXPECT_EQ(group->ActiveToggle(), t[0]);
    EXPECT_TRUE(t[0]->graphic.get()->activeSelf());
    EXPECT_FALSE(t[1]->graphic.get()->activeSelf());

    Tap({300.f, 0.f});  // C
    // This first Take also proves that waking the page and the first step raised no events. The
    // old toggle reports off before the new one reports on.
    EXPECT_EQ(Take(), (std::vector<std::string>{"A:off", "C:on"}));
    Tap({300.f, 0.f});  // C again: stays on
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(t[2]->isOn());

    t[1]->SetIsOn(true);  // in code, as a page refresh does
    EXPECT_EQ(Take(), (std::vector<std::string>{"C:off", "B:on"}));
    EXPECT_EQ(group->ActiveToggle(), t[1]);
    EXPECT_FALSE(t[2]->graphic.get()->activeSelf());
    // An explicit request to clear the group works even though a tap may not leave it empty.
    group->SetAllTogglesOff();
    EXPECT_EQ(Take(), (std::vector<std::string>{"B:off"}));
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ToggleTest, GroupThatAllowsAllOffLetsTheOnToggleSwitchOff) {
    std::vector<Toggle*> t = MakeGroup(true);
    harness.Step();
    // The same kind of tap on the toggle that is already on changes nothing in the exclusive
    // group; here it leaves no toggle on.
    Tap({-300.f, 0.f});
    EXPECT_EQ(Take(), (std::vector<std::string>{"A:off"}));
    EXPECT_FALSE(t[0]->group()->AnyTogglesOn());
}

TEST_F(ToggleTest, CopiesOfAGroupKeepTheirOwnMembers) {
    std::vector<Toggle*> t = MakeGroup(false);
    harness.Step();
    // The parent of A is the "Tabs" root that carries the group, so the whole set is cloned.
    Object* copy = harness.world().Instantiate(t[0]->object().parent() ? *t[0]->object().parent() : *canvas, canvas);
    harness.Step();
    ToggleGroup* copy_group = copy->GetComponent<ToggleGroup>();
    ASSERT_NE(copy_group, nullptr);
    ASSERT_NE(copy_group, t[0]->group());
    EXPECT_EQ(copy_group->toggles().size(), 3u);
    // References inside the cloned tree must point at the clone's own group, not at the source's.
    for (const auto& member : copy_group->toggles()) EXPECT_EQ(member.get()->group(), copy_group);
    // If the copies shared the first group, switching this B on would turn the original A off.
    copy->FindChild("B")->GetComponent<Toggle>()->SetIsOn(true);
    EXPECT_TRUE(t[0]->isOn());  // the original group is untouched
}

}  // namespace
}  // namespace engine
