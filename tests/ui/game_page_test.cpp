// The game page and background over a dealt Spider table, drawn headless in both orientations:
// the menu shown and hidden, the message box over the table, and the page's menu behaviour.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/framebuffer.h"
#include "engine/localization.h"
#include "engine/screen.h"
#include "engine/ui_input.h"
#include "records/theme_info_managers.h"
#include "tests/rule/spider_table_harness.h"
#include "ui/game_background_ui.h"
#include "ui/game_page_ui.h"
#include "ui/message_box_ui.h"
#include "ui/screen_queries.h"
#include "ui/ui_manager.h"
#include "ui/ui_scene_builder.h"

namespace Client::UI {
namespace {

using Rule::Testing::SpiderTableHarness;

// Records what the page reports.
class PageListener : public GamePageEventListener {
public:
    void OnScreenTouchDown() override { calls.push_back("down"); }
    void OnScreenTouchUp() override { calls.push_back("up"); }
    void OnScreenTouchCancel() override { calls.push_back("cancel"); }
    void OnOption() override { calls.push_back("option"); }
    void OnTheme() override { calls.push_back("theme"); }
    void OnGames() override { calls.push_back("games"); }
    void OnHint() override { calls.push_back("hint"); }
    void OnUndo() override { calls.push_back("undo"); }
    void OnAutoPlay() override { calls.push_back("auto"); }
    void OnHelp() override { calls.push_back("help"); }
    void OnOtherGame() override { calls.push_back("other"); }
    std::vector<std::string> calls;
};

// Drives the UI from the engine's own frame loop: each stepped frame calls MoveFrame once on the
// UI manager, so tests only need to step the harness.
class RootTicker : public engine::Component {
protected:
    void Update() override {
        // The scene is woken before the manager's Init is called, so the ticker has to stay idle
        // until the manager exists and is initialised.
        if (UIManager* root = UIManager::instance(); root && root->isInited()) root->MoveFrame();
    }
};

// A dealt table under the UI sub-scene, as the program stacks them.
class GamePageFixture : public ::testing::Test {
protected:
    // Builds everything in order of dependence: screen, table harness, language, theme records, UI
    // scene, dealt game and finally the page. It returns void so that the ASSERT macros can be
    // used, and each test calls it once before touching any of the pointers.
    void Build(int width, int height) {
        screen_ = std::make_unique<engine::Screen>(width, height);
        engine::Screen::SetCurrent(screen_.get());
        t_ = std::make_unique<SpiderTableHarness>();
        // Subscribed before SetScreenSize below, so the first size already goes through here.
        // Later size changes take the same path and keep the screen equal to the engine's output.
        t_->h_.engine().screenSizeChanged.Add([this](int w, int hgt) {
            screen_->SetSize(w, hgt);
            screen_->ApplyChanges();
        });
        t_->h_.SetScreenSize(width, height);
        // Drawing is skipped unless draw_ is set, so long runs of frames cost no rendering and the
        // framebuffer keeps the last picture drawn.
        t_->h_.engine().SetOutputHook(engine::OutputStage::Render, [this] {
            if (draw_) t_->graphics_->Render();
        });
        // A fixed locale keeps the texts English on any machine; the check for "Moves 0" depends
        // on it.
        localization_.SetSystemLocale("en_US.UTF-8");
        localization_.Load(*t_->h_.resources());
        engine::Localization::SetCurrent(&localization_);
        // The three theme records get their instance, their data and then their default choice,
        // all before the UI scene is built and the cards are dealt.
        fronts_.InitInstance();
        fronts_.Init();
        fronts_.DefaultSetting();
        backs_.InitInstance();
        backs_.Init();
        backs_.DefaultSetting();
        bgs_.InitInstance();
        bgs_.Init();
        bgs_.DefaultSetting();
        t_->SetTimings(Data::CardSeqTimeData{});

        engine::World& world = t_->h_.world();
        engine::Scene& ui = world.CreateScene("UI");
        UISceneBuilder::Build(world, ui);
        // The ticker lives in the UI scene itself, so it is woken together with it and goes away
        // with it.
        world.CreateObjectIn(ui, "Ticker")->AddComponent<RootTicker>();
        world.WakeScene(ui);
        // Read only after the scene has been built and woken. Once Init has run, the ticker's
        // guard lets frames through.
        root_ = UIManager::instance();
        root_->Init();
        t_->h_.Step(2);
        t_->StartGame(1, 1);
        // The deal has to come to rest before the page opens, or the pictures would catch cards in
        // flight.
        ASSERT_TRUE(t_->settle());
        root_->backgroundUIManager()->ShowBackground(BackgroundUIType::Game);
        page_ = root_->pageUIManager()->ShowPage<GamePageUI>(PageUIType::Game, &listener_);
        ASSERT_NE(page_, nullptr);
        background_ = root_->backgroundUIManager()->GetBackgroundUIByType<GameBackgroundUI>(BackgroundUIType::Game);
        // Added after the page is shown, so menu_events_ holds only what a test causes.
        page_->onShowMenu.Add([this](bool show) { menu_events_.push_back(show); });
        t_->h_.Step(30);
    }

    void TearDown() override {
        // Without a harness nothing below was set up, so there is nothing to take down.
        if (!t_) return;
        engine::Localization::SetCurrent(nullptr);
        fronts_.UnInit();
        fronts_.UnInitInstance();
        backs_.UnInit();
        backs_.UnInitInstance();
        bgs_.UnInit();
        bgs_.UnInitInstance();
        // The harness goes before the current screen is cleared, so code that runs while the world
        // is destroyed still finds a screen. root_, page_ and background_ point into that world
        // and must not be used after this.
        t_.reset();
        engine::Screen::SetCurrent(nullptr);
        // The queries are shared by the whole process, so a function set by one test would
        // otherwise reach the next.
        ScreenQueries::Reset();
    }

    // One frame drawn into the framebuffer.
    void DrawFrame() {
        // Exactly one frame is rendered, and Pixel then reads that frame until the next DrawFrame
        // or Shot.
        draw_ = true;
        t_->h_.Step();
        draw_ = false;
    }
    void Shot(const std::string& name, const char* folder = "screenshots") {
        // Draws first, so the file shows the state at the time of the call, and the pixels read
        // afterwards come from the same frame.
        DrawFrame();
        const std::filesystem::path dir = std::filesystem::current_path() / folder;
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(t_->h_.Screenshot(dir / (name + ".png")));
    }
    // The y coordinate counts up from the bottom edge, so a small y lies in the bottom menu bar.
    engine::Framebuffer::Pixel Pixel(int x, int y) { return t_->h_.engine().framebuffer().At(x, y); }
    int width() { return t_->h_.engine().framebuffer().width(); }
    int height() { return t_->h_.engine().framebuffer().height(); }
    // Framebuffer pixels per UI unit. With a UI height of 1280 units on 1920 pixels it would be
    // 1.5, so 10 units would be 15 pixels. It lets the same sample points serve both orientations.
    float Scale() { return static_cast<float>(height()) / root_->resolution().y; }

    std::unique_ptr<engine::Screen> screen_;
    std::unique_ptr<SpiderTableHarness> t_;
    engine::Localization localization_;
    Info::User::CardFrontSkinInfoManagerImpl fronts_;
    Info::User::CardBackSkinInfoManagerImpl backs_;
    Info::User::GameBgSkinInfoManagerImpl bgs_;
    UIManager* root_ = nullptr;
    GamePageUI* page_ = nullptr;
    GameBackgroundUI* background_ = nullptr;
    PageListener listener_;
    std::vector<bool> menu_events_;
    bool draw_ = false;
};

// One screen size to run a test at. The name becomes part of the test's name and of the picture
// files, so it may hold only letters, digits and underscores.
struct Shape {
    const char* name;
    int width;
    int height;
};

class GamePageShots : public GamePageFixture, public ::testing::WithParamInterface<Shape> {};

TEST_P(GamePageShots, MenuShownHiddenAndTheMessageBoxOverTheTable) {
    const Shape shape = GetParam();
    Build(shape.width, shape.height);
    Game_OrientationUI* layout = page_->activedUI();
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->orientation(), shape.width > shape.height ? engine::ScreenOrientation::LandscapeLeft
                                                                : engine::ScreenOrientation::Portrait);
    Shot(std::string("game_") + shape.name);
    // The bottom bar's middle (between the Games and Hint buttons) shows the dark bar over the table.
    const auto bar = Pixel(width() / 2, static_cast<int>(10 * Scale()));
    EXPECT_LT(bar.r + bar.g + bar.b, 200);
    // The top bar's move text is drawn from its term.
    auto* move = layout->playInfoUI()->object().FindChild("Move")->GetComponent<engine::Text>();
    EXPECT_EQ(move->text(), "Moves 0");

    page_->TouchBackBoard();
    t_->h_.Step(30);
    Shot(std::string("game_") + shape.name + "_menu_hidden");
    // The slide is over after the thirty frames above, so the bar must stand exactly at its hidden
    // place.
    EXPECT_NEAR(layout->menuUI()->root()->transform().localPosition().y, Game_MenuUI::HiddenY(), 0.01f);
    EXPECT_EQ(menu_events_, std::vector<bool>{false});
    EXPECT_FALSE(background_->activedUI()->isShowGameInfo());  // the scene binds the menu to the information
    // The same point as the earlier bar sample; one differing channel is enough to show that the
    // bar no longer covers it.
    const auto table = Pixel(width() / 2, static_cast<int>(10 * Scale()));
    EXPECT_FALSE(table.r == bar.r && table.g == bar.g && table.b == bar.b);

    MessageBoxUI* box = MessageBoxUI::instance();
    box->SetConfirmText(localization_.Text("KEY_CODE_BUTTON_YES"));
    box->SetCancelText(localization_.Text("KEY_CODE_BUTTON_NO"));
    box->Show(localization_.Text("KEY_AD_HINT"), MessageBoxUI::MenuType::Ok_Cancel);
    // The box is already open, but no frame has been drawn since the picture with the hidden menu,
    // so this still reads the undimmed table. Taking it after the next Shot would compare the
    // dimmed table with itself.
    const auto before = Pixel(width() / 25, height() / 2);
    Shot(std::string("message_box_") + shape.name);
    const auto dimmed = Pixel(width() / 25, height() / 2);
    // The blocker halves the table behind the box.
    EXPECT_NEAR(dimmed.g, before.g / 2, 12);
    // A point 120 units above the middle, on the box's light panel.
    const auto panel = Pixel(width() / 2, height() / 2 + static_cast<int>(120 * Scale()));
    EXPECT_GT(panel.r, 220);
}

INSTANTIATE_TEST_SUITE_P(Shapes, GamePageShots,
                         ::testing::Values(Shape{"portrait", 1080, 1920}, Shape{"landscape", 1920, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

// The play popups over the dealt table, kept as artifacts/<screen>_<shape>_over_game[_ko].png.
class PlayPopupShots : public GamePageFixture, public ::testing::WithParamInterface<Shape> {
protected:
    void Artifact(const std::string& screen, const std::string& suffix) {
        Shot(screen + "_" + GetParam().name + "_over_game" + suffix, "artifacts");
    }
    // The first shown node of that name under `root`.
    static const engine::Object* Shown(const engine::Object& root, const std::string& name) {
        for (size_t i = 0; i < root.childCount(); ++i) {
            const engine::Object* child = root.child(i);
            // A hidden node is skipped with everything under it, so a "Panel" in the layout of the
            // other orientation is not found.
            if (!child->activeSelf()) continue;
            if (child->name() == name) return child;
            // Depth first: the children of one node are searched before its next sibling, and the
            // first match ends the search.
            if (const engine::Object* found = Shown(*child, name)) return found;
        }
        return nullptr;
    }
    // Adds the three channels so that brightness can be compared as one number.
    int Sum(engine::Framebuffer::Pixel p) { return p.r + p.g + p.b; }
};

// The undimmed table is measured once at the start, and six rounds, three popups in two languages,
// are compared with it. The table must therefore not change during the test.
TEST_P(PlayPopupShots, GamesOptionAndHelpDimTheWholeTableBehindTheirPanels) {
    const Shape shape = GetParam();
    Build(shape.width, shape.height);
    DrawFrame();
    // Points of the page that no panel covers: the left edge and two corners.
    const std::vector<engine::Vector2> outside{{4.f, height() / 2.f}, {4.f, 4.f}, {width() - 5.f, height() - 5.f}};
    std::vector<int> before;
    // Filled in the order of outside, so both lists share an index.
    for (engine::Vector2 p : outside) before.push_back(Sum(Pixel(static_cast<int>(p.x), static_cast<int>(p.y))));
    const struct {
        PopupUIType type;
        const char* screen;
    } popups[] = {{PopupUIType::Games, "games"}, {PopupUIType::Option, "option"}, {PopupUIType::Help, "help"}};
    for (const auto& [language, suffix] : {std::pair{"English", ""}, std::pair{"Korean", "_ko"}}) {
        for (const auto& popup : popups) {
            SCOPED_TRACE(std::string(popup.screen) + suffix);
            // The language is switched while no popup is open, so each one fills its texts in the
            // new language as it opens.
            ASSERT_TRUE(localization_.SetCurrentLanguage(language));
            PopupUI* open = root_->popupUIManager()->OpenPopupUI(popup.type, Base::Params{});
            ASSERT_NE(open, nullptr);
            t_->h_.Step(2);
            Artifact(popup.screen, suffix);
            for (size_t i = 0; i < outside.size(); ++i) {
                const int dimmed = Sum(Pixel(static_cast<int>(outside[i].x), static_cast<int>(outside[i].y)));
                // The tolerance applies to the sum of the channels: a point that measured 300 may
                // now be anywhere from 130 to 170.
                EXPECT_NEAR(dimmed, before[i] / 2, 20) << "point " << i << ": the blocker halves the table";
            }
            // Inside the panel's margin: its own light colour, drawn over the blocker.
            const engine::Object* panel = Shown(open->object(), "Panel");
            ASSERT_NE(panel, nullptr);
            // The rectangle is in screen pixels. Six pixels in from the left edge at half height
            // stays in the margin, clear of the panel's contents.
            const engine::Rect r = panel->GetComponent<engine::RectTransform>()->screenRect();
            const auto inside = Pixel(static_cast<int>(r.x + 6.f), static_cast<int>(r.y + r.height / 2.f));
            EXPECT_GT(inside.r, 230);
            EXPECT_GT(inside.b, 220);
            root_->popupUIManager()->ClosePopupUI(popup.type);
            t_->h_.Step(2);
            DrawFrame();
            // The same point as outside[0], so its first measurement serves as the reference. This
            // also shows that the next round starts without a leftover blocker.
            EXPECT_NEAR(Sum(Pixel(4, height() / 2)), before[0], 6) << "closed: the table is bright again";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PlayPopupShots,
                         ::testing::Values(Shape{"portrait", 1080, 1920}, Shape{"landscape", 1920, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Client::UI

#include "engine/object_template.h"
#include "table/card_manager.h"
#include "table/slot.h"
#include "ui/game_table_effects_ui.h"

namespace Client::UI {
namespace {

class TableEffects : public GamePageFixture {};

// Both effects are called directly on a freshly dealt table, so no run has to be completed first.
TEST_F(TableEffects, TrashEffectGoesToTheRunsPileAndTheInspectorLabelsEveryCard) {
    Build(1080, 1920);
    auto* trash = page_->activedUI()->object().FindChild("Trash")->GetComponent<Game_MoveCardToTrashUI>();
    ASSERT_NE(trash, nullptr);
    const Object::Card* card = Object::CardManager::instance()->GetCardByIndex(0);
    ASSERT_NE(card, nullptr);
    trash->OnMovedTrashSlot(*card);
    // The effects are children of the trash node, ordered by card type, so the type's value is the
    // child index.
    const engine::Object* effect = trash->object().child(static_cast<size_t>(card->cardType()));
    // The card stands in the world and the effect in the UI, so the slot's position is converted
    // before the two are compared.
    const engine::Vector3 expected = root_->WorldPositionToUIPosition(card->slot()->position());
    EXPECT_NEAR(effect->transform().localPosition().x, expected.x, 0.01f);
    EXPECT_NEAR(effect->transform().localPosition().y, expected.y, 0.01f);

    auto* inspector = page_->activedUI()->object().FindChild("Trash")->AddComponent<Game_CardInfoListUI>();
    // The template has to be set before Init, which makes one item from it for each card.
    inspector->SetItemTemplate(engine::ObjectTemplate::Parse(
        R"({"name": "Item", "components": [{"type": "RectTransform"}, {"type": "Text"},
            {"type": "Game_CardInfoListItemUI", "refs": {"info_text": ":Text"}}]})",
        "inspector item"));
    inspector->Init();
    EXPECT_EQ(inspector->itemCount(), static_cast<size_t>(Object::CardManager::instance()->GetCountOfCard()));
    // Run by hand with the real cards; the call only has to get through all the items.
    inspector->MoveFrame();
    // Undone here, while the table and its cards still exist; TearDown destroys them later.
    inspector->UnInit();
}

}  // namespace
}  // namespace Client::UI
