/*
 * Drives a drop-down through taps and direct calls and checks its caption, list entries, selection
 * and change events. The widget comes from a JSON template whose refs tie it to its caption, list
 * and entry template. The fixture records every raised index, so a test can tell a silent change
 * from an announced one. Entries exist only once the list has been opened, so tests tap the widget
 * before they look at them.
 */
#include "engine/dropdown.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object_template.h"
#include "ui_widget_fixture.h"

namespace engine {
namespace {

// A 400 x 100 drop-down at the centre; its list panel opens below it with 100-high entries.
constexpr const char* kDropdown = R"({
  "name": "Language",
  "components": [{"type": "RectTransform", "fields": {"sizeDelta": [400, 100]}}, {"type": "Image"},
                 {"type": "Dropdown", "fields": {"options": ["English", "Korean", "Japanese"], "value": 0},
                  "refs": {"captionText": "Caption:Text", "list": "List", "itemTemplate": "List/Item"}}],
  "children": [
    {"name": "Caption", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [400, 100]}},
                                       {"type": "Text", "fields": {"raycastTarget": false, "color": [0, 0, 0, 1]}}]},
    {"name": "List", "position": [0, -250, 0],
     "components": [{"type": "RectTransform", "fields": {"sizeDelta": [400, 400]}}],
     "children": [{"name": "Item", "position": [0, 150, 0],
                   "components": [{"type": "RectTransform", "fields": {"sizeDelta": [400, 100]}},
                                  {"type": "Image", "fields": {"color": [0.6, 0.7, 0.9, 1]}}],
                   "children": [{"name": "Label", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [300, 80]}},
                                                                {"type": "Text", "fields": {"color": [0, 0, 0, 1]}}]},
                                {"name": "Check", "components": [{"type": "RectTransform"}]}]}]}]})";

class DropdownTest : public testing::UiWidgetTest {
protected:
    DropdownTest() {
        const auto tpl = ObjectTemplate::Parse(kDropdown, "dropdown");
        dropdown = tpl->Instantiate(harness.world(), canvas)->GetComponent<Dropdown>();
        // Added after the template is instantiated, so the record holds only what happens from
        // here on.
        dropdown->onValueChanged.Add([this](int index) { raised.push_back(index); });
        // After this frame the tests expect the caption to show the chosen option and the list to
        // be closed.
        harness.Step();
    }
    // Entry i's centre, in canvas units: the list sits 250 below, its first entry 150 above that.
    static Vector2 Entry(int i) { return {0.f, -100.f - 100.f * static_cast<float>(i)}; }
    std::string Caption() const { return dropdown->captionText.get()->text(); }

    Dropdown* dropdown = nullptr;
    std::vector<int> raised;
};

TEST_F(DropdownTest, OpensPicksAnEntryClosesAndRaisesTheIndexOnce) {
    EXPECT_EQ(Caption(), "English");
    EXPECT_FALSE(dropdown->list.get()->activeSelf());
    Tap({0.f, 0.f});
    ASSERT_TRUE(dropdown->isExpanded());
    ASSERT_EQ(dropdown->items().size(), 3u);
    EXPECT_EQ(dropdown->items()[2].get()->GetComponentInChildren<Text>()->text(), "Japanese");
    // The check mark belongs to the selected entry, here value 0.
    EXPECT_TRUE(dropdown->items()[0].get()->FindChild("Check")->activeSelf());
    EXPECT_FALSE(dropdown->itemTemplate.get()->activeSelf());
    Shoot("dropdown_open");
    // An entry reaches 200 to each side and its label only 150, so a point 190 from the centre
    // shows the entry's own colour: blue 0.9 * 255 rounds to 230.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(At(Entry(i) + Vector2{190.f, 0.f}).b, 230) << i;
    // A fourth entry would be centred at y -400, still inside the list's span from -50 to -450.
    // Black there shows that only three were laid out.
    EXPECT_EQ(At(Entry(3) + Vector2{190.f, 0.f}), (Framebuffer::Pixel{0, 0, 0, 255}));

    Tap(Entry(1));
    EXPECT_EQ(raised, (std::vector<int>{1}));
    EXPECT_EQ(dropdown->value(), 1);
    EXPECT_EQ(Caption(), "Korean");
    EXPECT_FALSE(dropdown->isExpanded());

    Tap({0.f, 0.f});
    Tap(Entry(1));  // the same entry again
    // Picking the entry already selected raises nothing, so the record still holds the single
    // index from the first pick.
    EXPECT_EQ(raised, (std::vector<int>{1}));
    EXPECT_EQ(dropdown->items().size(), 3u);  // reused, not made again
}

TEST_F(DropdownTest, IndicesOutOfRangeDoNothingAndMinusOneMeansNoChoice) {
    // With three options, 3 is the first index past the end and -2 the first below the special
    // value -1. Neither the value nor the record may change.
    for (int index : {3, -2, 100}) dropdown->SetValue(index);
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(dropdown->value(), 0);
    dropdown->SetValueWithoutNotify(-1);
    EXPECT_EQ(Caption(), "");
    dropdown->SetValue(2);
    // The record starts at 2, which also shows that the silent change to -1 was not announced.
    EXPECT_EQ(raised, (std::vector<int>{2}));

    // Fewer options: the selection falls out of range and the extra entry hides.
    Tap({0.f, 0.f});
    // The selection was 2, which two options no longer cover, so it becomes -1 rather than moving
    // to the last option. The third entry stays in the item list, only inactive.
    dropdown->SetOptions({"English", "Korean"});
    EXPECT_EQ(dropdown->value(), -1);
    EXPECT_FALSE(dropdown->items()[2].get()->activeSelf());
    EXPECT_TRUE(dropdown->items()[1].get()->activeSelf());
}

}  // namespace
}  // namespace engine
