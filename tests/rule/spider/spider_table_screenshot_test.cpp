// A Spider game played through the rule, the table and the engine on a portrait and a landscape
// screen, drawn headless: mid-game, with a run held under the finger, and after the win. The
// pictures are kept under the build folder and probed at known pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/framebuffer.h"
#include "engine/screen.h"
#include "records/theme_info_managers.h"
#include "table/card_object.h"
#include "tests/rule/spider_table_harness.h"

namespace Client::Rule::Testing {
namespace {

constexpr engine::Color kFelt{0.05f, 0.35f, 0.18f, 1.f};

bool IsFelt(engine::Framebuffer::Pixel p) {
    return std::abs(p.r - 13) < 8 && std::abs(p.g - 89) < 8 && std::abs(p.b - 46) < 8;
}
// The blue of the default back's pattern.
bool IsBack(engine::Framebuffer::Pixel p) { return p.b > p.r + 60 && p.b > p.g + 40; }
// A card's face: drawn, and neither table nor a back.
bool IsFace(engine::Framebuffer::Pixel p) { return !IsFelt(p) && !IsBack(p) && p.a > 0; }

struct ScreenShape {
    const char* name;
    int width;
    int height;
    engine::ScreenOrientation orientation;
};

void PrintTo(const ScreenShape& shape, std::ostream* os) { *os << shape.name; }

// One step of the engine's auto player: a deal, or the run headed by `key_card_uid` onto
// `target_slot_uid`.
struct AutoStep {
    bool deal = false;
    int key_card_uid = 0;
    int target_slot_uid = 0;
};

// The engine's auto player on its own from the current position until the game is won; none when
// it got stuck.
std::optional<std::vector<AutoStep>> AutoPlayToWin(int max_steps) {
    std::vector<AutoStep> steps;
    for (int i = 0; i < max_steps; ++i) {
        nlohmann::json answer;
        SpiderTableHarness::logic().RequestAIRun([&](const nlohmann::json& j) { answer = j; });
        if (answer.value("ret", -1) != 0) return std::nullopt;
        AutoStep step;
        if (answer.value("Command", 0) == 1) {
            step.deal = true;
        } else {
            const auto& move = answer.at("MoveCard").at(0);
            step.key_card_uid = move.at("Cards").at(0).at("CardID").get<int>();
            step.target_slot_uid = move.at("TargetSlotID").get<int>();
        }
        steps.push_back(step);
        if (answer.contains("GameClear") && answer["GameClear"].value("Success", 0) == 1) return steps;
    }
    return std::nullopt;
}

// The harness on a screen of the given shape: the screen model sees it from the first frame, so
// the deal builds the groups in that orientation. Gestures are aimed through the screen's size.
class SpiderTableScreenshotTest : public ::testing::TestWithParam<ScreenShape> {
protected:
    void SetUp() override {
        const ScreenShape shape = GetParam();
        screen_ = std::make_unique<engine::Screen>(shape.width, shape.height);
        engine::Screen::SetCurrent(screen_.get());
        t_ = std::make_unique<SpiderTableHarness>();
        t_->h_.SetScreenSize(shape.width, shape.height);
        t_->camera_->SetBackgroundColor(kFelt);
        // Drawn only for the pictures: painting every frame of a whole game is slow under sanitizers.
        t_->h_.engine().SetOutputHook(engine::OutputStage::Render, [this] {
            if (draw_) t_->graphics_->Render();
        });
        t_->SetTimings(Data::CardSeqTimeData{});
        t_->h_.Step(2);  // the framebuffer and the screen model follow the screen
        ASSERT_EQ(framebuffer().width(), shape.width);
        ASSERT_EQ(framebuffer().height(), shape.height);
        ASSERT_EQ(t_->resolution_->currOrientation(), shape.orientation);
    }

    void TearDown() override {
        t_.reset();
        engine::Screen::SetCurrent(nullptr);
        screen_.reset();
    }

    const engine::Framebuffer& framebuffer() const { return t_->h_.engine().framebuffer(); }
    engine::Vector2 ScreenSize() const {
        return {static_cast<float>(framebuffer().width()), static_cast<float>(framebuffer().height())};
    }
    engine::Vector2 ScreenOf(engine::Vector3 world) const { return t_->camera_->WorldToScreenPoint(world, ScreenSize()); }
    engine::Framebuffer::Pixel At(engine::Vector3 world) const {
        const engine::Vector2 p = ScreenOf(world);
        return framebuffer().At(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    static engine::Vector2 HalfSize(const Object::Card& card) {
        return static_cast<const Object::CardImpl&>(card).cardObject()->colliderSize() * 0.5f;
    }
    // The middle of a card's left border: clear of a face's corners and of the emblem in the
    // middle of a back.
    static engine::Vector3 BorderProbe(const Object::Card& card) {
        return card.position() + engine::Vector3{-HalfSize(card).x * 0.8f, 0.f, 0.f};
    }

    // A point on the card's visible strip, as the harness aims, on this screen.
    engine::Vector2 AimAt(const Object::Card& card) const {
        const Object::Slot* slot = card.slot();
        engine::Vector3 at = card.position();
        if (const Object::Card* above = slot ? slot->GetCardOfNext(card) : nullptr) {
            const float half_height = HalfSize(card).y;
            at.y = (at.y + half_height + above->position().y + half_height) / 2.f;
        }
        return ScreenOf(at);
    }
    engine::Vector2 AimAt(const Object::Slot& slot) const {
        if (const Object::Card* top = slot.GetCardAtLast()) return AimAt(*top);
        return ScreenOf(slot.position());
    }

    void Play(const AutoStep& step, const std::string& where) {
        if (step.deal) {
            t_->h_.Tap(AimAt(*t_->StockPile()));
        } else {
            Object::Card* key = t_->cards_->GetCardByUniqueID(step.key_card_uid);
            Object::Slot* target = t_->slots_->GetSlotByUniqueID(step.target_slot_uid);
            ASSERT_TRUE(key && target) << where;
            t_->h_.Drag(AimAt(*key), AimAt(*target), 2);
        }
        ASSERT_TRUE(t_->settle()) << where;
    }

    // One frame drawn and kept as `what`.
    std::filesystem::path Shoot(const std::string& what) {
        draw_ = true;
        t_->h_.Step();
        draw_ = false;
        const std::filesystem::path file =
            std::filesystem::current_path() / "artifacts" / ("spider_" + what + "_" + GetParam().name + ".png");
        std::filesystem::create_directories(file.parent_path());
        EXPECT_TRUE(t_->h_.Screenshot(file)) << file;
        return file;
    }

    // Every card drawn inside the view.
    void ExpectAllCardsInView(const std::string& where) const {
        SCOPED_TRACE(where);
        const float half_h = t_->camera_->orthographicSize();
        const float half_w = half_h * ScreenSize().x / ScreenSize().y;
        for (int i = 0; i < t_->cards_->GetCountOfCard(); ++i) {
            const Object::Card* card = t_->cards_->GetCardByIndex(i);
            const engine::Vector3 p = card->position();
            const engine::Vector2 half = HalfSize(*card);
            EXPECT_GE(p.x - half.x, -half_w - 1e-3f) << "card " << card->uniqueID();
            EXPECT_LE(p.x + half.x, half_w + 1e-3f) << "card " << card->uniqueID();
            EXPECT_GE(p.y - half.y, -half_h - 1e-3f) << "card " << card->uniqueID();
            EXPECT_LE(p.y + half.y, half_h + 1e-3f) << "card " << card->uniqueID();
        }
    }

    engine::ScopedLogCapture logs_;
    std::unique_ptr<engine::Screen> screen_;
    std::unique_ptr<SpiderTableHarness> t_;
    bool draw_ = false;
};

// A deal the auto player wins, replayed as drags and stock taps: shot a third of the way in, with
// the next run held over the stock, and once won.
TEST_P(SpiderTableScreenshotTest, MidGameDragAndWin) {
    const ScreenShape shape = GetParam();
    const bool landscape = shape.orientation != engine::ScreenOrientation::Portrait;
    std::optional<std::vector<AutoStep>> script;
    std::string opening;
    for (int seed = 1; seed <= 20 && !script; ++seed) {
        t_->StartGame(seed, 1);
        ASSERT_TRUE(t_->settle(600));
        opening = t_->logic().ToInfo();
        script = AutoPlayToWin(500);
    }
    ASSERT_TRUE(script.has_value()) << "no seed was won by the auto player";
    ASSERT_TRUE(t_->logic().Init(opening));

    // Mid-game: the first move after a third of the script, with the stock not yet dealt out.
    size_t held = script->size() / 3;
    while (held < script->size() && (*script)[held].deal) ++held;
    ASSERT_LT(held, script->size());
    for (size_t i = 0; i < held; ++i) {
        Play((*script)[i], "step " + std::to_string(i));
        if (HasFatalFailure()) return;
    }
    t_->assert_consistent("mid-game");
    if (HasFatalFailure()) return;
    Shoot("mid_game");
    ExpectAllCardsInView("mid-game");
    Object::Slot* stock = t_->StockPile();
    ASSERT_FALSE(stock->IsEmptySlot()) << "the stock was dealt out by mid-game";
    ASSERT_TRUE(IsBack(At(BorderProbe(*stock->GetCardAtLast()))));
    for (int i = 0; i < 10; ++i) {
        const Object::Card* top = t_->PlayPile(i)->GetCardAtLast();
        if (!top) continue;  // an emptied column
        EXPECT_TRUE(IsFace(At(BorderProbe(*top)))) << "column " << i;
    }

    // A drag in progress: the run lifted over the stock, finger still down.
    const AutoStep& step = (*script)[held];
    Object::Card* key = t_->cards_->GetCardByUniqueID(step.key_card_uid);
    Object::Slot* target = t_->slots_->GetSlotByUniqueID(step.target_slot_uid);
    ASSERT_TRUE(key && target);
    // Over the stock: its cards draw above every column, so only the drag offset lifts the run
    // above them.
    const Object::Card* under = stock->GetCardAtLast();
    const engine::Vector3 probe = BorderProbe(*under);
    const engine::Vector2 down = AimAt(*key);
    const engine::Vector2 over = down + (ScreenOf(under->position()) - ScreenOf(key->position()));
    ASSERT_GT(std::hypot(over.x - down.x, over.y - down.y), 40.f) << "too short a drag";
    const engine::Vector3 rest = key->position();
    t_->h_.PointerDown(down);
    t_->h_.Step();
    for (int i = 1; i <= 6; ++i) {
        t_->h_.PointerMove(down + (over - down) * (static_cast<float>(i) / 6.f));
        t_->h_.Step();
    }
    // The run follows the finger from the tick the drag began; one more move makes up the start.
    ASSERT_EQ(t_->drag_->keyCard(), key) << "the drag did not begin";
    t_->h_.PointerMove(over + (ScreenOf(under->position()) - ScreenOf(key->position())));
    t_->h_.Step();
    Shoot("drag");
    ASSERT_EQ(t_->drag_->keyCard(), key);
    EXPECT_NEAR(key->position().x, under->position().x, 1e-2f);
    EXPECT_NEAR(key->position().y, under->position().y, 1e-2f);
    EXPECT_GT(std::abs(key->position().y - rest.y) + std::abs(key->position().x - rest.x), 0.1f);
    const std::vector<int> held_ids = t_->drag_->GetIDListOfCard();
    int resting_max = 0;
    for (int i = 0; i < t_->cards_->GetCountOfCard(); ++i) {
        const Object::Card* card = t_->cards_->GetCardByIndex(i);
        if (std::find(held_ids.begin(), held_ids.end(), card->uniqueID()) != held_ids.end()) continue;
        EXPECT_EQ(card->offsetSortingOrder(), 0) << "card at rest " << card->uniqueID();
        resting_max = std::max(resting_max, card->sortingOrder());
    }
    for (int i = 0; i < t_->drag_->GetCountOfCard(); ++i) {
        const Object::Card* card = t_->drag_->GetCardByIndex(i);
        EXPECT_EQ(card->offsetSortingOrder(), CardDragController::kDragSortingOffset) << "held card " << i;
        EXPECT_GT(card->sortingOrder(), resting_max) << "held card " << i;
    }
    // Where a back showed before, the held run's face shows now.
    EXPECT_TRUE(IsFace(At(probe))) << "the held run is drawn below the cards at rest";
    ExpectAllCardsInView("drag");

    // The drop on the script's target, then the rest of the game.
    const engine::Vector2 drop = AimAt(*target);
    t_->h_.PointerMove(drop);
    t_->h_.Step();
    t_->h_.PointerUp(drop);
    t_->h_.Step();
    ASSERT_TRUE(t_->settle()) << "the held run did not land";
    ASSERT_EQ(t_->logic().UndoCount(), static_cast<int>(held) + 1) << "the drop was not taken";
    t_->assert_consistent("after the drop");
    if (HasFatalFailure()) return;
    for (size_t i = held + 1; i < script->size(); ++i) {
        Play((*script)[i], "step " + std::to_string(i));
        if (HasFatalFailure()) return;
    }

    // After the win: eight runs home, the tableau and the stock empty.
    ASSERT_TRUE(t_->rule_->IsCurrentState(RuleStateType::Result));
    ASSERT_EQ(t_->FoundationCardCount(), 104);
    Shoot("won");
    ExpectAllCardsInView("won");
    const Object::SlotGroup* trash = t_->groups_->GetSlotGroupBySlotGroupType(Object::SlotGroupType::Trash);
    ASSERT_EQ(trash->GetCountOfSlot(), 8);
    const Object::Slot* first = trash->GetSlotByIndex(0);
    for (int i = 0; i < 8; ++i) {
        const Object::Slot* home = trash->GetSlotByIndex(i);
        SCOPED_TRACE("foundation " + std::to_string(i));
        ASSERT_EQ(home->GetCountOfCard(), 13);
        EXPECT_TRUE(IsFace(At(BorderProbe(*home->GetCardAtLast()))));
        // Portrait lines the foundations up in a row, landscape stacks them in a column.
        if (i == 0) continue;
        const engine::Vector3 d = home->position() - first->position();
        EXPECT_NEAR(landscape ? d.x : d.y, 0.f, 1e-3f);
        EXPECT_GT(std::abs(landscape ? d.y : d.x), 0.1f);
    }
    EXPECT_TRUE(IsFelt(At(t_->StockPile()->position())));
    // Landscape puts the foundations and the stock beside the columns, portrait above them.
    const Object::Slot* left_column = t_->PlayPile(0);
    const Object::Slot* right_column = t_->PlayPile(9);
    const float card_w = HalfSize(*first->GetCardAtLast()).x * 2.f;
    if (landscape) {
        EXPECT_LT(first->position().x + card_w, left_column->position().x);
        EXPECT_GT(t_->StockPile()->position().x - card_w, right_column->position().x);
    } else {
        EXPECT_GT(first->position().y, left_column->position().y);
        EXPECT_GT(t_->StockPile()->position().y, right_column->position().y);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, SpiderTableScreenshotTest,
                         ::testing::Values(ScreenShape{"portrait_720x1280", 720, 1280, engine::ScreenOrientation::Portrait},
                                           ScreenShape{"landscape_1280x720", 1280, 720,
                                                       engine::ScreenOrientation::LandscapeLeft}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Client::Rule::Testing
