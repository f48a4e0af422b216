// The layout check of the shipped screens: every layout of the screen list loads without an error
// (files, references, pictures, handlers), every required widget is there, every key has a text in
// English, Korean and Japanese, one-line texts fit their boxes, wrapped messages fit the box, and
// every button lies inside the visible area, in both orientations.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/button.h"
#include "engine/component_registry.h"
#include "engine/localized_text.h"
#include "engine/pointer_area.h"
#include "engine/rect_transform.h"
#include "engine/scroll_rect.h"
#include "engine/text_layout.h"
#include "tests/ui/screens_fixture.h"
#include "ui/play_info_format.h"
#include "ui/popup_root_ui.h"

namespace Client::UI {
namespace {

// Held as a base listed ahead of ScreensFixture, so the capture is constructed first and is
// already recording when the fixture loads the screens. As a member of LayoutCheck it would start
// too late to see loading errors.
struct CaptureFirst {
    engine::ScopedLogCapture capture;
};

// Widgets a layout may leave out.
const std::set<std::string> kOptionalRefs{"theme_notice_icon", "params_manager", "game_info_canvas", "confirm_button",
                                          "cancel_button",     "close_button",   "button_text",      "button_icon",
                                          "group",             "offGraphic",     "other_game_button", "viewport",
                                          "auto_move_ui",      "suit_ui",        "help_ui"};

// Keys the screens and states use from code.
const std::vector<std::string> kCodeKeys{
    "KEY_CODE_INIT_HELPER",         "KEY_CODE_LOAD_SDK",          "KEY_CODE_INIT_GAME_DATA",  "KEY_CODE_CHECK_POLICY",
    "KEY_CODE_INIT_PLUGIN",         "KEY_CODE_GAME_MOVE_COUNT",   "KEY_CODE_GAME_MOVE_COUNT_OVER",
    "KEY_CODE_PLAY_TIME",           "KEY_CODE_PLAY_TIME_OVER",    "KEY_CODE_GAME_SCORE",      "KEY_CODE_GAME_SUIT_INFO",
    "KEY_CODE_SELECT_RETRY_MESSAGE", "KEY_CODE_RESET_MESSAGE",    "KEY_CODE_SELECT_SUIT_MESSAGE",
    "KEY_CODE_Suit_1",              "KEY_CODE_Suit_2",            "KEY_CODE_Suit_4",          "KEY_AD_HINT",
    "KEY_CODE_NOT_MOVE_PREV_MONTH", "KEY_CODE_BUTTON_YES",        "KEY_CODE_BUTTON_NO",       "KEY_CODE_QUIT_GAME_MESSAGE",
    "KEY_CODE_NOT_FOUND_HINT"};
// Shown in the message box's content.
const std::vector<std::string> kBoxMessages{"KEY_CODE_SELECT_RETRY_MESSAGE", "KEY_CODE_RESET_MESSAGE",
                                            "KEY_CODE_SELECT_SUIT_MESSAGE",  "KEY_AD_HINT",
                                            "KEY_CODE_NOT_MOVE_PREV_MONTH",  "KEY_CODE_QUIT_GAME_MESSAGE",
                                            "KEY_CODE_SKIN_COLLECT_AFTER_ADS"};
// CheckText measures these in a text named "State", which has no term of its own to look up.
const std::vector<std::string> kStepKeys{"KEY_CODE_INIT_HELPER", "KEY_CODE_LOAD_SDK", "KEY_CODE_INIT_GAME_DATA",
                                         "KEY_CODE_CHECK_POLICY", "KEY_CODE_INIT_PLUGIN"};
const std::vector<std::string> kLanguages{"en", "ko", "ja"};

// The widest values a dynamic text shows.
engine::TextParams WidestParams(const std::string& term, const engine::TextParams& own) {
    // The text's own parameters stay, and only the ones that vary in play are replaced with wide
    // values.
    engine::TextParams p = own;
    // The prefix also matches KEY_CODE_GAME_MOVE_COUNT_OVER; the play time test below covers its
    // _OVER key in the same way.
    if (term.starts_with("KEY_CODE_GAME_MOVE_COUNT")) p["MOVE_COUNT"] = "999";
    // A negative score adds the sign to five digits, and Number applies the formatting used for
    // display.
    if (term == "KEY_CODE_GAME_SCORE") p["SCORE"] = PlayInfoFormat::Number(-99999);
    if (term.starts_with("KEY_CODE_PLAY_TIME")) {
        p["MINUTES"] = "59";
        p["SECONDS"] = "59";
    }
    if (term == "KEY_CODE_GAME_SUIT_INFO") p["CARD_COUNT"] = "4";
    return p;
}

// Visits a node before its children and does not look at active state, so hidden widgets are
// checked as well.
void Walk(engine::Object& o, const std::function<void(engine::Object&)>& fn) {
    fn(o);
    for (size_t i = 0; i < o.childCount(); ++i) Walk(*o.child(i), fn);
}

// Places the node and its parents, also when hidden (the layout pass skips nothing but is per frame).
void Place(engine::Object& o) {
    // Parents go first because a child's rectangle is worked out from its parent's; the recursion
    // climbs to the root and applies layouts on the way back.
    if (engine::Object* p = o.parent()) Place(*p);
    if (auto* rt = o.GetComponent<engine::RectTransform>()) rt->ApplyLayout();
}

class LayoutCheck : public CaptureFirst, public Testing::ScreensFixture {
protected:
    // Bases are initialized before members, so the fixture receives the list name before it is
    // moved into list_.
    explicit LayoutCheck(std::string list = "Templates/UI/screens")
        : ScreensFixture(1080, 1920, list), list_(std::move(list)) {}

    void CheckAll();

    std::string list_;
    // A layout root; one without an orientation (a popup's scaled root) is checked in both.
    struct LayoutRoot {
        // Points into the loaded screens and owns nothing.
        engine::Object* object;
        std::optional<engine::ScreenOrientation> orientation;
    };

    // Every layout root of every screen, popup and of the message box.
    std::vector<LayoutRoot> Layouts() {
        // Built anew at every call. A popup root without an orientation is entered once here but
        // is checked in both passes.
        std::vector<LayoutRoot> out;
        // A generic lambda, because the screens return vectors of different layout types that all
        // convert to OrientationUI pointers.
        const auto add = [&](auto layouts) {
            for (OrientationUI* l : layouts) out.push_back({&l->object(), l->orientation()});
        };
        add(Title()->layouts());
        add(Game()->layouts());
        add(Background()->layouts());
        add(Box()->layouts());
        // The loop ends at DailyChallengeInduce, so a popup type with a higher value is not
        // visited until this bound is raised.
        for (int type = 0; type <= static_cast<int>(PopupUIType::DailyChallengeInduce); ++type) {
            auto* popup = root_->popupUIManager()->GetPopupUIByType(static_cast<PopupUIType>(type));
            if (!popup || !dynamic_cast<LayoutOwner*>(popup)) continue;  // a stand-in builds its own nodes
            engine::Object& screen = popup->gameObject();
            for (size_t i = 0; i < screen.childCount(); ++i) {
                engine::Object* child = screen.child(i);
                // The blocker is a sibling of the layouts, and counting it would break the
                // comparison with the screen list.
                if (child->name() == "Blocker") continue;
                if (const auto* layout = child->GetComponent<OrientationUI>()) {
                    out.push_back({child, layout->orientation()});
                } else {
                    out.push_back({child, std::nullopt});
                }
            }
        }
        return out;
    }

    void CheckOrientation(engine::ScreenOrientation orientation) {
        // Read once per pass, so the screen must already be turned to the given orientation when
        // this is called.
        const engine::Vector2 screen = engine::Canvas::screenSize();
        for (const LayoutRoot& layout : Layouts()) {
            if (layout.orientation && *layout.orientation != orientation) continue;
            engine::Object& root = *layout.object;
            // A scaled popup root serves both orientations and has to be set for this one before
            // its widgets are measured.
            if (auto* scaled = root.GetComponent<PopupRootUI>()) scaled->ApplyOrientation(orientation);
            // Roots that are hidden are switched on for the walk and put back afterwards, so the
            // check leaves the screens as it found them.
            const bool was_active = root.activeSelf();
            root.SetActive(true);
            Walk(root, [&](engine::Object& o) {
                const std::string where = root.name() + "/" + o.name();
                CheckRefs(o, where);
                for (auto* text : o.GetComponents<engine::Text>()) CheckText(*text, where);
                const bool clickable = o.GetComponent<engine::Button>() || o.GetComponent<engine::PointerArea>();
                if (clickable) {
                    // Counts visits over both passes, so a button under a root without an
                    // orientation adds two.
                    ++buttons_;
                    for (auto* button : o.GetComponents<engine::Button>()) EXPECT_FALSE(button->handler().empty()) << where;
                    // The node may be hidden or not yet laid out since the turn, so its chain of
                    // rectangles is applied before the position is read.
                    Place(o);
                    const engine::Rect r = o.GetComponent<engine::RectTransform>()->screenRect();
                    // One unit of slack absorbs rounding: on a 1080 wide screen a right edge at
                    // 1081 still passes, while 1081.5 fails.
                    EXPECT_GE(r.x, -1.f) << where;
                    EXPECT_GE(r.y, -1.f) << where;
                    EXPECT_LE(r.xMax(), screen.x + 1.f) << where;
                    EXPECT_LE(r.yMax(), screen.y + 1.f) << where;
                }
            });
            root.SetActive(was_active);
        }
    }

    void CheckRefs(engine::Object& o, const std::string& where) {
        for (size_t i = 0; i < o.componentCount(); ++i) {
            engine::Component* c = o.component(i);
            // typeid on the dereferenced pointer gives the component's dynamic type, so the
            // derived class's references are found and not those of Component.
            const engine::ComponentType* type = engine::ComponentRegistry::Find(std::type_index(typeid(*c)));
            // A component type without a registry entry declares no references to check.
            if (!type) continue;
            for (const auto& ref : type->refs) {
                if (kOptionalRefs.contains(ref.name)) continue;
                // One reference can yield several handles, as a list does. A reference that yields
                // none passes without a check.
                for (engine::Handle h : ref.get(*c)) {
                    // A handle may name an object or a component, so either lookup is enough.
                    const bool found = engine::detail::ResolveObject(h) || engine::detail::ResolveComponent(h);
                    EXPECT_TRUE(found) << where << ": " << type->name << "." << ref.name << " is missing";
                }
            }
        }
    }

    void CheckText(const engine::Text& text, const std::string& where) {
        const auto* rt = text.object().GetComponent<engine::RectTransform>();
        // Texts are expected to have a RectTransform; its rectangle is the limit for every string
        // tried below.
        const engine::Rect box = rt->rect();
        const auto* localized = text.object().GetComponent<engine::LocalizedText>();
        std::vector<std::string> strings;
        if (localized) {
            // Remembered so that CheckAll can verify the term in every language after both passes.
            terms_.insert(localized->term());
            for (const std::string& language : kLanguages) {
                const std::string raw = localization_.Text(localized->term(), language);
                // Formatting comes before measuring, since a placeholder and the value put in its
                // place differ in width.
                strings.push_back(engine::Localization::Format(raw, WidestParams(localized->term(), localized->params())));
            }
        } else if (text.object().name() == "State") {
            // Texts filled from code have no term, so the candidates are chosen by object name.
            // This comes before the wrap test, which takes the remaining wrapped texts as message
            // boxes. A text that matches no case gets no strings and is not measured.
            for (const std::string& key : kStepKeys) {
                for (const std::string& language : kLanguages) strings.push_back(localization_.Text(key, language));
            }
        } else if (text.object().name() == "Label") {
            for (const std::string& language : kLanguages) {
                strings.push_back(localization_.Text("KEY_CODE_BUTTON_YES", language));
                strings.push_back(localization_.Text("KEY_CODE_BUTTON_NO", language));
            }
        } else if (text.wrap()) {
            for (const std::string& key : kBoxMessages) {
                for (const std::string& language : kLanguages) {
                    // The suit name is passed as the positional argument, taken from the same
                    // language as the message.
                    strings.push_back(engine::Localization::Format(localization_.Text(key, language),
                                                                   std::vector<std::string>{localization_.Text("KEY_CODE_Suit_4", language)}));
                }
            }
        }
        for (const std::string& s : strings) {
            // Counts strings rather than widgets: a text with a term adds three, one for each
            // language.
            ++texts_;
            if (text.wrap()) {
                // A text in a scroll view's content has the content's height, which follows it.
                if (text.object().GetComponentInParent<engine::ScrollRect>()) continue;
                // Wraps at the box width, so only the height can overflow.
                const engine::TextLayout lines = engine::LayoutText(s, text.font(), text.fontSize(), box.width, true);
                EXPECT_LE(lines.size().y, box.height + 0.5f) << where << ": \"" << s << "\" overflows its box";
            } else {
                // Laid out without wrapping, so the size is the natural width of the string.
                const engine::TextLayout line = engine::LayoutText(s, text.font(), text.fontSize(), 0.f, false);
                EXPECT_LE(line.size().x, box.width + 0.5f) << where << ": \"" << s << "\" is wider than its box";
                // Line height may exceed the box by a quarter: a box 40 high accepts up to 40 *
                // 1.25 + 0.5 = 50.5.
                EXPECT_LE(line.size().y, box.height * 1.25f + 0.5f) << where << ": \"" << s << "\" is taller than its box";
            }
        }
    }

    // A set, because several layouts share terms and one lookup per language is enough.
    std::set<std::string> terms_;
    int buttons_ = 0;
    int texts_ = 0;
};

// Runs in a fixed order: the log is read before the turn, so it holds what loading produced, and
// the terms are checked last, after both passes have collected them.
void LayoutCheck::CheckAll() {
    // Loading logged nothing: every file, reference, picture and handler was found.
    for (const engine::LogLine& line : capture.sink().lines()) {
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.category << ": " << line.message;
    }
    // Every screen of the list has each of its layouts, one per orientation.
    std::ifstream list(std::string(SPIDER_RESOURCE_DIR) + "/" + list_ + ".json");
    // The list is read again from disk, independently of the loaded screens, so a layout that was
    // silently dropped shows up as a count mismatch. A missing or malformed file makes parse
    // throw, which fails the test.
    const nlohmann::json screens = nlohmann::json::parse(list);
    size_t listed = 0;
    for (const char* kind : {"backgrounds", "pages", "popups"}) {
        // screens is const, so indexing cannot add a missing key; the list must contain every key
        // used here.
        for (const auto& entry : screens[kind]) listed += entry["layouts"].size();
    }
    listed += screens["message_box"]["layouts"].size();
    // Compares roots rather than checks, so a popup with one scaled root counts as one on both
    // sides.
    EXPECT_EQ(Layouts().size(), listed);
    for (const auto& layouts : {Title()->layouts().size(), Game()->layouts().size(), Background()->layouts().size(),
                                Box()->layouts().size()}) {
        EXPECT_EQ(layouts, 2u);
    }

    CheckOrientation(engine::ScreenOrientation::Portrait);
    // The turn must come between the passes, because the second one reads the screen size at its
    // start.
    Turn(1920, 1080);
    CheckOrientation(engine::ScreenOrientation::LandscapeLeft);

    // Lower bounds against an empty success: if the walk found no widgets, none of the checks
    // inside it would run and the test would still pass.
    EXPECT_GE(buttons_, 32);
    EXPECT_GT(texts_, 150);
    // These keys are looked up from code and may not appear as the term of any walked text, so
    // they are added by hand.
    for (const std::string& key : kCodeKeys) terms_.insert(key);
    for (const std::string& key : terms_) {
        for (const std::string& language : kLanguages) {
            EXPECT_FALSE(localization_.Text(key, language).empty()) << key << " has no " << language << " text";
        }
    }
}

// Uses the default list, while the fixture below runs the same checks over another one.
TEST_F(LayoutCheck, ShippedScreensPassInBothOrientations) { CheckAll(); }

// The real popups' list: the shipped screens with every popup built so far.
class PopupLayoutCheck : public LayoutCheck {
protected:
    PopupLayoutCheck() : LayoutCheck("Templates/UI/popup_screens") {}
};

TEST_F(PopupLayoutCheck, ThePopupsPassInBothOrientations) { CheckAll(); }

}  // namespace
}  // namespace Client::UI
