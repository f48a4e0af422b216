// A full Spider table drawn headless at phone sizes, saved under the build folder and probed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/base/invoker_manager.h"
#include "core/base/resolution.h"
#include "core/data/definition_data_manager.h"
#include "engine/camera.h"
#include "engine/framebuffer.h"
#include "engine/graphics.h"
#include "engine/headless/harness.h"
#include "engine/screen.h"
#include "table/card_manager.h"
#include "table/card_object.h"
#include "table/game_root.h"
#include "table/slot.h"
#include "table/slot_group.h"
#include "table/slot_group_manager.h"
#include "table/shrink_to_fit.h"
#include "table/slot_manager.h"
#include "card_timeline_fixture.h"

namespace Client::Object {
namespace {

// Builds a Spider table in a headless engine for each screen shape, then compares what the
// framebuffer shows with where the cards say they are. Build sets up the scene, creates the groups
// and piles, deals, and steps the engine until the slides end. The tests then turn card positions
// into pixels and classify the colours there as felt, paper or ink. Both tests share the fixture's
// camera, managers and pile lists, so nothing may be read before Build has succeeded. TearDown
// takes the parts down in dependency order.
constexpr engine::Color kFelt{0.05f, 0.35f, 0.18f, 1.f};
// The foundation run is dealt as kHeartsAce - 1 + rank, so rank 1 gives 27 and rank 13 gives 39,
// the id the king check expects.
constexpr int kHeartsAce = 27;  // card ids 27..39: the hearts, ace to king

// One table to draw. The name serves as both the test's suffix and the PNG's file name, so it must
// be unique and hold only letters, digits and underscores.
struct Shot {
    const char* name;
    int width;
    int height;
    bool left_hand;
    // Face-up cards on the first column: enough to overflow it.
    int tall_column;
    // The first column's face-up steps are at the shrink's minimum (landscape leaves the smallest strip).
    bool at_min_step = false;
};

// GoogleTest finds this overload through the argument's namespace and prints the name in failure
// messages instead of the struct's raw bytes.
void PrintTo(const Shot& shot, std::ostream* os) { *os << shot.name; }

class TableScreenshotTest : public ::testing::TestWithParam<Shot> {
protected:
    // The ASSERT inside returns from this function only, not from the test that called it. Each
    // test therefore checks HasFatalFailure right after the call, before it touches the pile
    // lists.
    void Build(const Shot& shot) {
        engine::headless::Harness::Config config;
        config.width = shot.width;
        config.height = shot.height;
        config.trace_updates = false;
        config.resources_root = SPIDER_RESOURCE_DIR;
        harness_ = std::make_unique<engine::headless::Harness>(config);
        screen_ = std::make_unique<engine::Screen>(shot.width, shot.height);
        // The current screen is a global raw pointer to an object the fixture owns, so TearDown
        // has to clear it before screen_ is destroyed.
        engine::Screen::SetCurrent(screen_.get());
        graphics_ = std::make_unique<engine::Graphics>(harness_->engine(), harness_->resources());
        engine::World& world = harness_->world();
        engine::Scene& scene = world.CreateScene("game");
        world.SetActiveScene(&scene);
        definitions_.Init();
        definitions_.Load();

        engine::Object* eye = world.CreateObjectIn(scene, "Camera");
        eye->SetTag(engine::Camera::kMainTag);
        camera_ = eye->AddComponent<engine::Camera>();
        camera_->SetBackgroundColor(kFelt);
        resolution_ = world.CreateObjectIn(scene, "Resolution")->AddComponent<Client::Base::Resolution>();
        resolution_->SetTargetCamera(camera_);
        GameRoot::Create(world, scene);
        engine::Object* registries = world.CreateObjectIn(scene, "Registries");
        registries->AddComponent<Client::Base::InvokerManager>();
        cards_ = registries->AddComponent<CardManager>();
        slots_ = registries->AddComponent<SlotManager>();
        groups_ = registries->AddComponent<SlotGroupManager>();
        auto* ticker = registries->AddComponent<Testing::TableTicker>();
        ticker->cards = cards_;
        ticker->slots = slots_;
        // The orientation is read only after these steps. It is then handed to the pile and group
        // managers before any group exists, so the groups are created under the right layout.
        harness_->Step(2);  // the screen model settles

        const engine::ScreenOrientation orientation = resolution_->currOrientation();
        cards_->Init();
        slots_->Init();
        groups_->Init();
        slots_->ChangeOrientation(orientation);
        groups_->ChangeOrientation(orientation);
        SlotGroupImpl* deck = groups_->CreateSlotGroup(1, SlotGroupType::Deck);
        SlotGroupImpl* play = groups_->CreateSlotGroup(2, SlotGroupType::Play);
        SlotGroupImpl* trash = groups_->CreateSlotGroup(3, SlotGroupType::Trash);
        ASSERT_TRUE(deck && play && trash);
        deck->SetStartOrder(200);
        trash->SetStartOrder(200);
        play->SetStartOrder(100);
        play->SetAscendingOrder(false);
        // One counter runs through all three groups, which keeps pile ids unique across the table:
        // columns take 1 to 10, stock piles 11 to 15 and foundations 16 to 23.
        int slot_uid = 0;
        for (int i = 0; i < 10; ++i) {
            Slot* slot = play->CreateSlot(++slot_uid, 1);
            slot->SetCardAlignmentAxis(SlotAxis::Vertical);
            slot->SetCardAlignment(SlotAlignment::Right);
            slot->SetCardAlignmnetReverse(true);
            // Columns must be allowed to shrink their steps when they overflow; the tall-column
            // shots depend on this, and the openOffset check looks for its effect.
            slot->SetCheckResizeSlot(true);
            columns_.push_back(slot);
        }
        for (int i = 0; i < 5; ++i) stock_.push_back(deck->CreateSlot(++slot_uid, 1));
        for (int i = 0; i < 8; ++i) foundations_.push_back(trash->CreateSlot(++slot_uid, 1));
        for (SlotGroup* g : {static_cast<SlotGroup*>(deck), static_cast<SlotGroup*>(play), static_cast<SlotGroup*>(trash)}) {
            g->Refresh();
        }
        // The hand is switched before dealing, so the cards are attached to piles that already
        // belong to the mirrored table.
        if (shot.left_hand) {
            groups_->ChangeLeftMode(true);
            slots_->ChangeLeftMode(true);
        }

        int uid = 0;
        // Card ids in the deal may repeat, but uid must not, so it is raised on each call.
        // Arguments are evaluated before that increment: a stock card's id comes from the number
        // of cards dealt so far. After the 54 column cards, with no tall column, the first stock
        // card gets 1 + (54 * 5) % 52 = 11.
        auto deal = [&](Slot& slot, int card_id, bool open) {
            Card* card = cards_->CreateCard(++uid, card_id, 1, 1);
            card->SetOpen(open);
            slot.AttachCard(*card);
            card->Ready();
            if (open) card->OpenCard(0.f, 0.f);
        };
        for (int c = 0; c < 10; ++c) {
            // The opening Spider deal: 4 columns of 6 and 6 columns of 5 make 54 cards, and the 50
            // stock cards below bring it to 104, two full decks. Only the last card of each column
            // is face up.
            const int count = c < 4 ? 6 : 5;
            for (int i = 0; i < count; ++i) deal(*columns_[c], 1 + (c * 7 + i * 3) % 52, i == count - 1);
        }
        // These go on top of the six cards already in the first column, so 40 extra cards make a
        // column of 46, with the lowest 5 face down.
        for (int i = 0; i < shot.tall_column; ++i) deal(*columns_[0], 1 + (i % 13), true);
        for (Slot* slot : stock_) {
            for (int i = 0; i < 10; ++i) deal(*slot, 1 + (uid * 5) % 52, false);
        }
        // A completed run of hearts as it lands: the ace first, the king last and on top.
        for (int rank = 1; rank <= 13; ++rank) deal(*foundations_[0], kHeartsAce - 1 + rank, true);
        harness_->Step(24);  // layout passes and the slides they start (0.3 s)
    }

    // Runs even when Build stopped early, hence the null checks. The managers let go of their
    // objects while the world still exists, and graphics_ goes before harness_ because it was
    // built on the harness's engine and resources.
    void TearDown() override {
        if (cards_) cards_->UnInit();
        if (groups_) groups_->UnInit();
        if (slots_) slots_->UnInit();
        if (harness_) harness_->world().FreeDestroyed();
        graphics_.reset();
        harness_.reset();
        engine::Screen::SetCurrent(nullptr);
        definitions_.UnInit();
    }

    // World units to framebuffer pixels (origin bottom left).
    engine::Vector2 ToPixel(engine::Vector3 world) const {
        // The orthographic size is half the view's height, and the width follows from the
        // framebuffer's aspect. The camera's own position is not subtracted, so the result holds
        // for a camera at the world origin. At 1080 × 1920 the origin maps to (540, 960), and a
        // point at x = half_w maps to 1080, one past the last column.
        const float half_h = camera_->orthographicSize();
        const float w = static_cast<float>(harness_->engine().framebuffer().width());
        const float h = static_cast<float>(harness_->engine().framebuffer().height());
        const float half_w = half_h * w / h;
        return {(world.x / half_w * 0.5f + 0.5f) * w, (world.y / half_h * 0.5f + 0.5f) * h};
    }
    engine::Framebuffer::Pixel At(engine::Vector3 world) const {
        // The cast drops the fraction, picking the pixel that contains the point. The point must
        // lie inside the view.
        const engine::Vector2 p = ToPixel(world);
        return harness_->engine().framebuffer().At(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // The card's drawn rectangle in world units (centre and half size).
    static engine::Vector2 HalfSize(const Card& card) {
        // The card's object is reachable only through CardImpl, so this relies on each Card being
        // one. The collider's size stands for the drawn size.
        const auto* o = static_cast<const CardImpl&>(card).cardObject();
        return o->colliderSize() * 0.5f;
    }

    // The unique_ptrs own the engine side. The raw pointers below belong to the world inside the
    // harness and dangle once it is reset.
    std::unique_ptr<engine::headless::Harness> harness_;
    std::unique_ptr<engine::Screen> screen_;
    std::unique_ptr<engine::Graphics> graphics_;
    Data::DefinitionDataManager definitions_;
    engine::Camera* camera_ = nullptr;
    Client::Base::Resolution* resolution_ = nullptr;
    CardManager* cards_ = nullptr;
    SlotManager* slots_ = nullptr;
    SlotGroupManager* groups_ = nullptr;
    std::vector<Slot*> columns_;
    std::vector<Slot*> stock_;
    std::vector<Slot*> foundations_;
};

// The expected values are kFelt scaled to bytes: 0.05 * 255 = 12.75, 0.35 * 255 = 89.25 and 0.18 *
// 255 = 45.9, rounded to 13, 89 and 46. Changing kFelt means changing these too. Each channel may
// be off by up to 7.
bool IsFelt(engine::Framebuffer::Pixel p) {
    return std::abs(p.r - 13) < 8 && std::abs(p.g - 89) < 8 && std::abs(p.b - 46) < 8;
}
bool IsPaper(engine::Framebuffer::Pixel p) { return p.r > 200 && p.g > 200 && p.b > 200; }

TEST_P(TableScreenshotTest, EveryCardSitsInsideTheView) {
    const Shot shot = GetParam();
    Build(shot);
    ASSERT_FALSE(HasFatalFailure());
    // A card still sliding would be measured at a passing position, so the table must be at rest
    // before positions and pixels are compared.
    ASSERT_TRUE(cards_->IsAllStateType(CardStateType::Idle));
    const std::filesystem::path file = std::filesystem::current_path() / "artifacts" / (std::string(shot.name) + ".png");
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(harness_->Screenshot(file));

    const float half_h = camera_->orthographicSize();
    const float half_w = half_h * static_cast<float>(shot.width) / static_cast<float>(shot.height);
    for (int i = 0; i < cards_->GetCountOfCard(); ++i) {
        const Card* card = cards_->GetCardByIndex(i);
        const engine::Vector3 p = card->position();
        const engine::Vector2 half = HalfSize(*card);
        SCOPED_TRACE("card " + std::to_string(card->uniqueID()));
        // The small margin absorbs float rounding for a card that sits exactly on the edge of the
        // view.
        EXPECT_GE(p.x - half.x, -half_w - 1e-3f);
        EXPECT_LE(p.x + half.x, half_w + 1e-3f);
        EXPECT_GE(p.y - half.y, -half_h - 1e-3f);
        EXPECT_LE(p.y + half.y, half_h + 1e-3f);
    }

    // Probes: the top card of a column shows paper, a stock card its back, open table shows felt.
    const Card* top = columns_[5]->GetCardAtLast();
    const engine::Vector2 top_half = HalfSize(*top);
    // 0.8 of the half width left of the centre is a tenth of the card's width in from its left
    // edge, at mid height, which keeps the probe away from the middle of the face.
    EXPECT_TRUE(IsPaper(At(top->position() + engine::Vector3{-top_half.x * 0.8f, 0.f, 0.f})));
    const Card* stocked = stock_[2]->GetCardAtLast();
    EXPECT_FALSE(IsPaper(At(stocked->position())));
    EXPECT_FALSE(IsFelt(At(stocked->position())));
    // The probe lies 1.5% of the view's height above the bottom edge, at the middle of the width:
    // row 28 on a screen 1920 high, row 16 on one 1080 high.
    EXPECT_TRUE(IsFelt(At({0.f, -half_h * 0.97f, 0.f})));
    const Card* run_top = foundations_[0]->GetCardAtLast();
    EXPECT_FALSE(IsFelt(At(run_top->position())));
    EXPECT_EQ(run_top->cardID(), kHeartsAce + 12) << "the king shows on the foundation";
    // An overflowing column took smaller steps.
    const auto* first = static_cast<const SlotImpl*>(columns_[0]);
    // Comparing two booleans checks both directions: a tall column must have shrunk, and an
    // ordinary one must keep an offset of exactly zero.
    EXPECT_EQ(first->openOffset() != 0.f, shot.tall_column > 0);
    // Left-handed tables put the stock on the other side.
    const float stock_x = stock_[0]->position().x;
    EXPECT_EQ(stock_x < 0.f, shot.left_hand);
}

// Ink of a corner index on the classic face: the black and red of the rank and suit, not the paper
// and not the grey border.
bool IsInk(engine::Framebuffer::Pixel p) { return std::min({p.r, p.g, p.b}) < 150; }

// Every face-up card covered by the next one shows its corner index (rank at the left, suit at the
// right) whole in the strip left showing: ink in the strip, none in the pixel row just above the
// covering card's edge, where a clipped index would run on.
TEST_P(TableScreenshotTest, CornerIndexIsWholeInEveryVisibleStrip) {
    const Shot shot = GetParam();
    Build(shot);
    ASSERT_FALSE(HasFatalFailure());
    const engine::Framebuffer& frame = harness_->engine().framebuffer();
    const auto* first = static_cast<const SlotImpl*>(columns_[0]);
    if (shot.at_min_step) {
        // The last two cards are both face up in a tall column, so their distance is the open
        // step. It is scaled by 100 from world units to the units of kMinStep. Without this guard
        // the shot could pass at a roomier step and prove nothing about the smallest strip.
        const float step = first->GetCardByIndex(first->GetCountOfCard() - 2)->position().y -
                           first->GetCardByIndex(first->GetCountOfCard() - 1)->position().y;
        ASSERT_NEAR(step * 100.f, ShrinkToFit::kMinStep, 0.1f) << "the column is not at the minimum step";
    }
    int strips = 0;
    for (const Slot* column : columns_) {
        // Stops one short of the end, because the last card has nothing over it and so no strip.
        for (int k = 0; k + 1 < column->GetCountOfCard(); ++k) {
            const Card* card = column->GetCardByIndex(k);
            const Card* over = column->GetCardByIndex(k + 1);
            if (!card->isOpened()) continue;
            const engine::Vector2 half = HalfSize(*card);
            const engine::Vector2 top_left = ToPixel(card->position() + engine::Vector3{-half.x, half.y, 0.f});
            const engine::Vector2 bottom_right = ToPixel(card->position() + engine::Vector3{half.x, -half.y, 0.f});
            // The top edge of the covering card is where the visible strip of this one ends. Rows
            // grow upwards, so the strip lies at higher y than the edge.
            const float edge = ToPixel(over->position() + engine::Vector3{0.f, HalfSize(*over).y, 0.f}).y;
            const float width = bottom_right.x - top_left.x;
            const float height = top_left.y - bottom_right.y;
            SCOPED_TRACE("column " + std::to_string(column->uniqueID()) + " card " + std::to_string(k));
            ++strips;
            // Rank and suit areas, clear of the rounded corners; rows from under the border down.
            const std::pair<float, float> areas[2] = {{0.12f, 0.36f}, {0.80f, 0.91f}};
            const int first_row = static_cast<int>(top_left.y - height * 0.02f);
            // Rounding up gives the first row wholly above the covering card. With an edge at
            // 812.3, row 812 mixes both cards, so row 813 is the one that must be clean and the
            // ink count stops at row 814.
            const int clean_row = static_cast<int>(std::ceil(edge));
            for (const auto& [from, to] : areas) {
                // The fractions are of the card's drawn width, so they hold at any resolution: on
                // a card 200 pixels wide the rank area spans about 24 to 72 pixels from the left
                // edge.
                const int x0 = static_cast<int>(top_left.x + width * from);
                const int x1 = static_cast<int>(top_left.x + width * to);
                int inked = 0;
                for (int y = first_row; y > clean_row; --y)
                    for (int x = x0; x <= x1; ++x) inked += IsInk(frame.At(x, y)) ? 1 : 0;
                // A strip too thin to leave any row between first_row and clean_row counts zero
                // ink and fails here too.
                EXPECT_GE(inked, 3) << "no index in the strip at x " << from;
                for (int x = x0; x <= x1; ++x) {
                    EXPECT_FALSE(IsInk(frame.At(x, clean_row)))
                        << "the index runs on under the next card at x " << x << ", row " << clean_row;
                }
            }
        }
    }
    // In an ordinary deal the one face-up card of each column is uncovered, so there are no
    // strips. A tall column must yield some; otherwise the loops would have passed without
    // checking anything.
    EXPECT_EQ(strips > 0, shot.tall_column > 0);
}

// The 48-card shot is the one that sets at_min_step, so it also has to prove that the column
// really reached the minimum.
INSTANTIATE_TEST_SUITE_P(Tables, TableScreenshotTest,
                         ::testing::Values(Shot{"portrait_1080x1920", 1080, 1920, false, 0},
                                           Shot{"landscape_1920x1080", 1920, 1080, false, 0},
                                           Shot{"landscape_left_hand_1920x1080", 1920, 1080, true, 0},
                                           Shot{"portrait_tall_column_1080x1920", 1080, 1920, false, 40},
                                           Shot{"landscape_tall_column_1920x1080", 1920, 1080, false, 24},
                                           Shot{"landscape_min_step_1920x1080", 1920, 1080, false, 48, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Client::Object
