/*
 * Checks the popup, page and background managers, and the parameter bag handed to popups, with
 * small test screens that write their callbacks to a log. The popup fixture puts screen callbacks
 * and manager events into one log, so a comparison also fixes the order between them. Popup closes
 * are requests that MoveFrame carries out after the ticks, and much of the popup table explores
 * what may happen between request and close. Pages switch inside the call instead, and backgrounds
 * keep the active flag they had in the scene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/base/background_ui_manager.h"
#include "core/base/page_ui_manager.h"
#include "core/base/params.h"
#include "core/base/popup_ui_manager.h"
#include "engine/base/log.h"
#include "engine/world.h"

namespace Client::Base::UI {
namespace {

// A to C double as indexes into the fixture's popup array and as letters in the log. Unregistered
// belongs to no screen, so it must not be passed to Popup().
enum class Kind : int { A = 0, B = 1, C = 2, Unregistered = 9 };
using Log = std::vector<std::string>;

std::string Name(Kind k) { return std::string(1, static_cast<char>('A' + static_cast<int>(k))); }

// A popup that logs its callbacks and can run a hook from inside two of them. The log pointer must
// be set before the first callback, since Record uses it unchecked.
class TestPopup : public PopupUI<Kind> {
public:
    Kind kind = Kind::A;
    Log* log = nullptr;
    std::function<void()> on_tick, on_close_event;
    Kind Type() const override { return kind; }
    void Active(const Params& param) override {
        Record(param.IsContainKey("x") ? "active(x)" : "active");
    }
    void Deactive() override { Record("deactive"); }
    void MoveFrame() override {
        Record("tick");
        // The hook is moved out before it runs, so it fires once and may install a new one while
        // running. Later ticks only log.
        if (on_tick) std::exchange(on_tick, nullptr)();
    }
    void CloseEvent() override {
        Record("close-event");
        if (on_close_event) std::exchange(on_close_event, nullptr)();
    }

private:
    void Record(const std::string& op) { log->push_back(Name(kind) + ":" + op); }
};

// Init logs too, so the log pointer has to be set before the manager's Init runs.
class TestPage : public PageUI<Kind> {
public:
    Kind kind = Kind::A;
    Log* log = nullptr;
    Kind Type() const override { return kind; }
    void Init() override { log->push_back(Name(kind) + ":init"); }
    void Active(PageEventListener*) override { log->push_back(Name(kind) + ":active"); }
    void Deactive() override { log->push_back(Name(kind) + ":deactive"); }
    void MoveFrame() override { log->push_back(Name(kind) + ":tick"); }
};

class TestBackground : public BackgroundUI<Kind> {
public:
    Kind kind = Kind::A;
    Kind Type() const override { return kind; }
};

using Popups = PopupUIManager<Kind, TestPopup>;
using Pages = PageUIManager<Kind, TestPage>;
using Backgrounds = BackgroundUIManager<Kind, TestBackground>;

class ScreenManagersTest : public ::testing::Test {
public:
    ScreenManagersTest() : scene(world.CreateScene("UI")) {
        engine::Object* root = world.CreateObjectIn(scene, "PopupUIManager");
        popups = root->AddComponent<Popups>();
        std::vector<engine::Ref<TestPopup>> list;
        for (Kind k : {Kind::A, Kind::B, Kind::C}) {
            auto* p = world.CreateObject("popup" + Name(k), root)->AddComponent<TestPopup>();
            p->kind = k;
            p->log = &log;
            list.emplace_back(p);
            popup[static_cast<int>(k)] = p;
        }
        // The list is handed over before Init, which takes the popups from it. The event handlers
        // come afterwards, so the log starts empty for the scripts.
        popups->SetTempPopupUIList(list);
        popups->Init();
        popups->onOpenedPopupUI.Add([this](Kind k) { log.push_back("opened " + Name(k)); });
        popups->onClosedPopupUI.Add([this](Kind k) { log.push_back("closed " + Name(k)); });
    }
    Popups& P() { return *popups; }
    TestPopup& Popup(Kind k) { return *popup[static_cast<int>(k)]; }
    // Lists popups in opening order. One whose close is queued still counts as open until the next
    // MoveFrame.
    Log Opened() {
        Log out;
        for (int i = 0; i < P().GetCountOfOpenedPopupUI(); ++i) out.push_back(Name(P().GetOpenedPopupUIByIndex(i)->Type()));
        return out;
    }

    engine::World world;
    engine::Scene& scene;
    Popups* popups = nullptr;
    TestPopup* popup[3] = {};
    Log log;
};

struct PopupCase {
    const char* name;
    std::function<void(ScreenManagersTest&)> script;
    Log expected;
    Log opened_after;
};

TEST(PopupManagerTable, OpenCloseAndEvents) {
    using A = ScreenManagersTest;
    const PopupCase cases[] = {
        {"open A,B; close B,A: both tick, then B, then A",
         [](A& t) {
             t.P().OpenPopupUI(Kind::A, Params::empty());
             t.P().OpenPopupUI(Kind::B, Params("x", 1));
             t.P().ClosePopupUI(Kind::B);
             t.P().ClosePopupUI(Kind::A);
             // Both closes are only queued here, so nothing has left the list yet. MoveFrame then
             // ticks A and B and carries out the closes in request order, B before A.
             EXPECT_EQ(t.Opened(), (Log{"A", "B"}));
             t.P().MoveFrame();
         },
         {"A:active", "opened A", "B:active(x)", "opened B", "A:tick", "B:tick", "B:deactive", "closed B",
          "A:deactive", "closed A"},
         {}},
        {"opening an open popup: same object, no Active, no event",
         [](A& t) {
             auto* first = t.P().OpenPopupUI(Kind::A, Params::empty());
             // The second Params is dropped: Active does not run again, so the log shows no
             // "active(x)".
             EXPECT_EQ(t.P().OpenPopupUI(Kind::A, Params("x", 1)), first);
         },
         {"A:active", "opened A"}, {"A"}},
        {"an unregistered type opens nothing",
         [](A& t) {
             EXPECT_EQ(t.P().OpenPopupUI(Kind::Unregistered, Params::empty()), nullptr);
             t.P().ClosePopupUI(Kind::Unregistered);
             t.P().MoveFrame();
         },
         {}, {}},
        {"double close: one Deactive, one event",
         [](A& t) {
             t.P().OpenPopupUI(Kind::A, Params::empty());
             t.P().ClosePopupUI(Kind::A);
             // The second request finds a close already queued and adds nothing. The extra
             // MoveFrame shows that no leftover close runs later.
             t.P().ClosePopupUI(Kind::A);
             t.P().MoveFrame();
             t.P().MoveFrame();
         },
         {"A:active", "opened A", "A:tick", "A:deactive", "closed A"}, {}},
        {"close then reopen in one frame still closes at the tick",
         [](A& t) {
             t.P().OpenPopupUI(Kind::A, Params::empty());
             t.P().ClosePopupUI(Kind::A);
             // A is still open at this point, so the call neither runs Active nor withdraws the
             // queued close.
             t.P().OpenPopupUI(Kind::A, Params::empty());
             t.P().MoveFrame();
         },
         {"A:active", "opened A", "A:tick", "A:deactive", "closed A"}, {}},
        {"ClosePopupUIAll with a queued close: no later event",
         [](A& t) {
             t.P().OpenPopupUI(Kind::A, Params::empty());
             t.P().OpenPopupUI(Kind::B, Params::empty());
             t.P().ClosePopupUI(Kind::A);
             // Closes at once, in opening order, and raises no closed events. It also drops the
             // close queued for A; otherwise the A opened two lines later would be closed by the
             // next tick.
             t.P().ClosePopupUIAll();
             t.P().MoveFrame();
             t.P().OpenPopupUI(Kind::A, Params::empty());
             t.P().MoveFrame();
         },
         {"A:active", "opened A", "B:active", "opened B", "A:deactive", "B:deactive", "A:active", "opened A",
          "A:tick"},
         {"A"}},
        {"a popup closing itself in its MoveFrame closes at that tick",
         [](A& t) {
             t.P().OpenPopupUI(Kind::A, Params::empty());
             // Queued during the tick pass, and carried out in the same MoveFrame because closes
             // come after the ticks.
             t.Popup(Kind::A).on_tick = [&t] { t.P().ClosePopupUI(Kind::A); };
             t.P().MoveFrame();
         },
         {"A:active", "opened A", "A:tick", "A:deactive", "closed A"}, {}},
        {"a popup closing itself in CloseEvent closes at the next tick",
         [](A& t) {
             t.P().OpenPopupUI(Kind::A, Params::empty());
             t.Popup(Kind::A).on_close_event = [&t] { t.P().ClosePopupUI(Kind::A); };
             // SendCloseEvent runs outside MoveFrame, so the close waits. A still gets one more
             // tick before Deactive.
             t.P().SendCloseEvent();
             t.P().MoveFrame();
         },
         {"A:active", "opened A", "A:close-event", "A:tick", "A:deactive", "closed A"}, {}},
        {"a close asked for in a closed handler runs at the next tick",
         [](A& t) {
             t.P().OpenPopupUI(Kind::A, Params::empty());
             t.P().OpenPopupUI(Kind::B, Params::empty());
             t.P().onClosedPopupUI.Add([&t](Kind k) {
                 // The request arrives while closes are being carried out. It is kept for the next
                 // MoveFrame, which is why A is still open after the first one and ticks twice in
                 // total.
                 if (k == Kind::B) t.P().ClosePopupUI(Kind::A);
             });
             t.P().ClosePopupUI(Kind::B);
             t.P().MoveFrame();
             EXPECT_EQ(t.Opened(), Log{"A"});
             t.P().MoveFrame();
         },
         {"A:active", "opened A", "B:active", "opened B", "A:tick", "B:tick", "B:deactive", "closed B", "A:tick",
          "A:deactive", "closed A"},
         {}},
        {"a popup opening another during the tick: the new one ticks next time",
         [](A& t) {
             t.P().OpenPopupUI(Kind::A, Params::empty());
             // C becomes active in the middle of the tick pass but is not part of it. Its first
             // tick comes in the second MoveFrame, after A's.
             t.Popup(Kind::A).on_tick = [&t] { t.P().OpenPopupUI(Kind::C, Params::empty()); };
             t.P().MoveFrame();
             t.P().MoveFrame();
         },
         {"A:active", "opened A", "A:tick", "C:active", "opened C", "A:tick", "C:tick"}, {"A", "C"}},
    };
    for (const PopupCase& row : cases) {
        SCOPED_TRACE(row.name);
        struct Fixture : ScreenManagersTest {
            void TestBody() override {}
        } t;
        row.script(t);
        EXPECT_EQ(t.log, row.expected);
        EXPECT_EQ(t.Opened(), row.opened_after);
    }
}

TEST_F(ScreenManagersTest, PopupQueriesAndStartState) {
    EXPECT_EQ(P().GetCountOfPopupUI(), 3);
    // Init leaves popups inactive until they are opened.
    EXPECT_FALSE(Popup(Kind::A).activeSelf());
    P().OpenPopupUI(Kind::B, Params::empty());
    EXPECT_TRUE(P().IsOpenedPopupUIByType(Kind::B));
    EXPECT_FALSE(P().IsOpenedPopupUIByType(Kind::A));
    EXPECT_EQ(P().GetOpenedPopupUIByIndex(-1), nullptr);
    // One popup is open, so index 1 is already past the end, and null comes back instead of an
    // error.
    EXPECT_EQ(P().GetOpenedPopupUIByIndex(1), nullptr);
    EXPECT_EQ(P().GetPopupUIByType<TestPopup>(Kind::C), &Popup(Kind::C));
}

TEST_F(ScreenManagersTest, PagesShowHideAndUnregistered) {
    engine::ScopedLogCapture capture;
    Log pages;
    engine::Object* root = world.CreateObjectIn(scene, "PageUIManager");
    auto* manager = root->AddComponent<Pages>();
    std::vector<engine::Ref<TestPage>> list;
    // The second A is a deliberate duplicate. The first registration wins: the count is 2, a
    // message is logged, and the log holds a single "A:init".
    for (Kind k : {Kind::A, Kind::B, Kind::A}) {
        auto* p = world.CreateObject("page", root)->AddComponent<TestPage>();
        p->kind = k;
        p->log = &pages;
        list.emplace_back(p);
    }
    manager->SetTempList(list);
    manager->Init();
    EXPECT_EQ(manager->GetCountOfPageUI(), 2);
    EXPECT_TRUE(capture.sink().Contains("registered twice"));
    EXPECT_FALSE(list[0]->activeSelf());

    manager->ShowPage(Kind::A, nullptr);
    manager->MoveFrame();
    // Showing an unknown type still leaves the current page: A is deactivated and becomes the
    // previous page, and the current one is null. The MoveFrame that follows therefore logs no
    // tick.
    manager->ShowPage(Kind::Unregistered, nullptr);
    EXPECT_EQ(manager->currPageUI(), nullptr);
    EXPECT_EQ(manager->prevPageUI(), list[0].get());
    manager->MoveFrame();
    EXPECT_EQ(manager->ShowPage<TestPage>(Kind::B, nullptr), list[1].get());
    // Deactivates B but keeps it as the current page, so IsShowPageByType stays true. The next
    // ShowPage deactivates B again, hence two "B:deactive" entries in a row. The previous page is
    // null because nothing was current when B was shown.
    manager->HidePage();
    EXPECT_TRUE(manager->IsShowPageByType(Kind::B));
    EXPECT_EQ(manager->prevPageUI(), nullptr);
    manager->ShowPage(Kind::A, nullptr);
    EXPECT_EQ(pages, (Log{"A:init", "B:init", "A:active", "A:tick", "A:deactive", "B:active", "B:deactive",
                          "B:deactive", "A:active"}));
}

TEST_F(ScreenManagersTest, BackgroundsKeepTheirSceneFlag) {
    engine::Object* root = world.CreateObjectIn(scene, "BackgroundUIManager");
    auto* manager = root->AddComponent<Backgrounds>();
    auto* bg = world.CreateObject("bg", root)->AddComponent<TestBackground>();
    manager->SetTempList({bg});
    manager->Init();
    // Unlike popups and pages, a background is not switched off by Init.
    EXPECT_TRUE(bg->activeSelf());
    EXPECT_EQ(manager->ShowBackground(Kind::A), bg);
    EXPECT_TRUE(manager->IsShowBackgroundByType(Kind::A));
}

TEST(ParamsTest, BagsKeysAndErrors) {
    engine::ScopedLogCapture capture;
    // Two calls to empty() must give separate bags; a key added to one may not show up in the
    // other.
    Params a = Params::empty();
    Params b = Params::empty();
    a.AddData("result_uid", 7).AddData("hint_list", std::string("x"));
    EXPECT_FALSE(b.IsContainKey("result_uid"));
    EXPECT_EQ(a.Get<int>("result_uid"), 7);
    // Adding an existing key keeps the first value, so the result stays 7 and not 8.
    a.AddData("result_uid", 8);
    EXPECT_EQ(a.Get<int>("result_uid"), 7);
    // A value of another type gives nullopt from TryGet. A missing key gives a default value from
    // Get, here 0, and an empty result from operator[].
    EXPECT_EQ(a.TryGet<int>("hint_list"), std::nullopt);
    EXPECT_EQ(a.Get<int>("TROPHY_TYPE"), 0);
    EXPECT_FALSE(a["CLEAR_DAY_TIME"].has_value());
    // Counts the error lines of the whole sequence, so adding a failing lookup above changes this
    // number.
    EXPECT_EQ(capture.sink().Count(engine::LogLevel::Error), 3u);
}

}  // namespace
}  // namespace Client::Base::UI
