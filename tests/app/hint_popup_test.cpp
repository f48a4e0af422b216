// The hint popup over the real table, headless: the flights of each hint, the stock pulse, the
// closes, a turn in the middle and a reopening after a close in flight; then the page's hint button
// through its handler, with the credits kept over a restart mid-deal.
#include "tests/app/game_flow_fixture.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "records/avatar_info_manager.h"
#include "rule/hint_result.h"
#include "scenes/game/fsm/game_play_state.h"
#include "table/card_object.h"
#include "table/card_skin_object.h"
#include "ui/hint_popup_ui.h"
#include "ui/message_box_ui.h"

namespace app::testing {
namespace {

using Client::Object::Card;
using Client::Object::Slot;
using Client::UI::Hint_CardAttachHintUI;
using Client::UI::Hint_CardItemUI;
using Client::UI::HintPopupUI;
using Client::UI::PopupUIType;

// The program on a tall 1080 x 1920 screen, at the first deal at rest, card moves instant.
class HintFlow : public GameFlow {
protected:
    void SetUp() override {
        Boot();
        platform_->SetScreenSize(1080, 1920);
        AgreeToPlay();
        ASSERT_TRUE(Settle());
        Table().SetCardSeqTimeData({});
    }

    HintPopupUI* Hint() const { return Popup<HintPopupUI>(PopupUIType::Hint); }
    Hint_CardAttachHintUI* Animator() const {
        const HintPopupUI* popup = Hint();
        return popup && popup->activedUI() ? popup->activedUI()->hintUI() : nullptr;
    }
    std::vector<Hint_CardItemUI*> Shown() const {
        std::vector<Hint_CardItemUI*> out;
        if (const Hint_CardAttachHintUI* animator = Animator()) {
            for (const auto& ref : animator->cardItems()) {
                if (ref.get() && ref.get()->activeSelf()) out.push_back(ref.get());
            }
        }
        return out;
    }
    static Slot* Pile(int index) {
        const auto* groups = Client::Object::SlotGroupManager::instance();
        return groups->GetSlotGroupBySlotGroupType(Client::Object::SlotGroupType::Play)->GetSlotByIndex(index);
    }
    static engine::Vector3 UI(engine::Vector3 world) {
        return Client::UI::UIManager::instance()->WorldPositionToUIPosition(world);
    }
    // Where card `i` of a run lands on `target` as the pile lies now.
    static engine::Vector3 Landing(const Slot& target, int i) {
        return UI(target.position() + target.GetCardLocalPositionByIndex(target.GetCountOfCard() + i));
    }

    // A one-card hint (pile 0's top onto pile 1), then a three-card one (pile 2's top three onto pile 3).
    static std::vector<Client::Rule::HintResult> Fixture() {
        Slot* from = Pile(2);
        const int n = from->GetCountOfCard();
        return {{{Pile(0)->GetCardAtLast()}, Pile(1)},
                {{from->GetCardByIndex(n - 3), from->GetCardByIndex(n - 2), from->GetCardByIndex(n - 1)}, Pile(3)}};
    }

    // Opens as the page's handler does: its close closes it; each close is counted.
    HintPopupUI* OpenHints(Client::Base::Params params) {
        HintPopupUI* popup = Hint();
        EXPECT_NE(popup, nullptr);
        popup->onClose = [this] {
            ++closes_;
            Client::UI::PopupUIManager::instance()->ClosePopupUI(PopupUIType::Hint);
        };
        Client::UI::PopupUIManager::instance()->OpenPopupUI(PopupUIType::Hint, std::move(params));
        return popup;
    }
    HintPopupUI* OpenHints(std::vector<Client::Rule::HintResult> hints) {
        return OpenHints(Client::Base::Params("hint_list", std::move(hints)));
    }

    // Frames until none of the shown images flies any more.
    int FramesOfFlight(int max_frames = 200) {
        int frames = 0;
        const auto items = Shown();
        while (frames < max_frames && std::any_of(items.begin(), items.end(), [](const Hint_CardItemUI* i) { return i->isMove(); })) {
            Step();
            ++frames;
        }
        return frames;
    }

    int closes_ = 0;
};

void ExpectNear(engine::Vector3 a, engine::Vector3 b, float tolerance, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
}

TEST_F(HintFlow, EachHintFliesItsRunOntoTheTargetThenTheNextAndThePopupClosesAfterTheLast) {
    const auto hints = Fixture();
    const Card& lone = *hints[0].cardList[0];
    const engine::Vector3 lone_landing = Landing(*Pile(1), 0);
    std::vector<engine::Vector3> run_landing;
    for (int i = 0; i < 3; ++i) run_landing.push_back(Landing(*Pile(3), i));

    const auto table = program_->engine().framebuffer().At(540, 700);
    OpenHints(hints);
    ASSERT_EQ(Shown().size(), 1u);
    ExpectNear(Shown()[0]->localPosition(), UI(lone.position()), 2.f, "the first copy starts over its card");
    EXPECT_TRUE(Shown()[0]->frontObject()->activeSelf());
    const engine::Vector3 start = Shown()[0]->localPosition();
    Step(30);
    const engine::Vector3 mid = Shown()[0]->localPosition();
    EXPECT_GT(std::hypot(mid.x - start.x, mid.y - start.y), 1.f) << "half way it has left its card";
    EXPECT_TRUE(Shot("hint_portrait"));
    EXPECT_GT(program_->engine().framebuffer().At(static_cast<int>(540 + mid.x * 1.5f), static_cast<int>(960 + mid.y * 1.5f)).r, 150)
        << "the copy's white face is drawn where it flies";
    EXPECT_EQ(program_->engine().framebuffer().At(540, 700), table) << "the table is not dimmed";

    const int first = 31 + FramesOfFlight();
    EXPECT_GE(first, 60);
    EXPECT_LE(first, 62);
    ExpectNear(Animator()->cardItems()[0].get()->localPosition(), lone_landing, 0.5f, "landed on pile 1's next place");

    // The run's three copies start together once the first has landed, and land on the next three places.
    if (Shown().size() != 3u) Step();
    ASSERT_EQ(Shown().size(), 3u);
    EXPECT_EQ(Animator()->cardItems().size(), 3u) << "one image per card of the longest run";
    const int second = FramesOfFlight();
    EXPECT_GE(second, 59);
    EXPECT_LE(second, 62);
    for (int i = 0; i < 3; ++i) {
        ExpectNear(Animator()->cardItems()[static_cast<size_t>(i)].get()->localPosition(), run_landing[static_cast<size_t>(i)], 0.5f,
                   "run card " + std::to_string(i));
    }
    Step(2);
    EXPECT_EQ(closes_, 1);
    EXPECT_FALSE(IsOpen(PopupUIType::Hint));
    EXPECT_TRUE(Shown().empty());
}

TEST_F(HintFlow, ACopyKeepsTheTablesProportionsOfItsCardsTheme) {
    for (const int front : {1, 9}) {  // 9 prints its picture larger
        SCOPED_TRACE(front);
        Client::Object::CardManager::instance()->RefreshCardSkinAll(front, 1);
        const auto hints = Fixture();
        const auto* card = dynamic_cast<const Client::Object::CardImpl*>(hints[0].cardList[0]);
        ASSERT_NE(card, nullptr);
        const auto* table_main = card->cardObject()->cardSkinObject()->mainImage();
        OpenHints({hints[0]});
        ASSERT_EQ(Shown().size(), 1u);
        const engine::Transform& copy = Shown()[0]->mainImage()->transform();
        EXPECT_FLOAT_EQ(copy.localScale().x, table_main->transform().localScale().x);
        EXPECT_NEAR(copy.localPosition().y, table_main->transform().localPosition().y * 100.f, 0.01f);
        EXPECT_EQ(copy.localScale().x > 1.5f, front == 9);
        Back();
        Step();
        ASSERT_FALSE(IsOpen(PopupUIType::Hint));
    }
}

TEST_F(HintFlow, WithNoHintTheStockBackPulsesUntilATap) {
    const Slot* stock = StockPile();
    OpenHints(std::vector<Client::Rule::HintResult>{});
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    Hint_CardItemUI* item = shown[0];
    EXPECT_TRUE(item->backObject()->activeSelf());
    EXPECT_FALSE(item->frontObject()->activeSelf());
    ExpectNear(item->localPosition(), UI(stock->GetCardByIndex(0)->position()), 1.f, "over the last stock row");
    std::vector<float> alpha;
    for (int f = 0; f < 84; ++f) {
        Step();
        alpha.push_back(item->bgImage()->alpha());
    }
    EXPECT_NEAR(alpha[41], 0.5f, 0.02f);
    EXPECT_NEAR(item->backImage()->alpha(), 1.f, 0.03f);
    EXPECT_NEAR(*std::min_element(alpha.begin(), alpha.end()), 0.5f, 0.02f);
    EXPECT_NEAR(alpha[20], 1.f - 0.5f * std::pow(21.f / 42.f, 2.f), 0.03f) << "in-quadratic";
    Step(41);
    EXPECT_TRUE(Shot("hint_portrait_stock"));  // at half opacity
    {
        // The gold rim just above the copy's top edge.
        const engine::Vector3 at = item->localPosition();
        const float top = at.y + 144.5f * item->localScale().y;
        const auto rim = program_->engine().framebuffer().At(static_cast<int>(540 + at.x * 1.5f), static_cast<int>(960 + top * 1.5f));
        EXPECT_GT(rim.r, 200);
        EXPECT_GT(rim.g, 150);
        EXPECT_LT(rim.b, 120);
    }
    Step(200);
    EXPECT_EQ(closes_, 0) << "the pulse never ends by itself";

    // A tap anywhere closes it; the fades are rewound.
    Tap({100.f, 100.f});
    Step();
    EXPECT_EQ(closes_, 1);
    EXPECT_FALSE(IsOpen(PopupUIType::Hint));
    EXPECT_FLOAT_EQ(item->bgImage()->alpha(), 1.f);
}

TEST_F(HintFlow, AMissingHintListIsLoggedAndShowsTheStock) {
    engine::ScopedLogCapture capture;
    OpenHints(Client::Base::Params::empty());
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_TRUE(Shown()[0]->backObject()->activeSelf());
    int errors = 0;
    for (const auto& line : capture.sink().lines()) errors += line.level == engine::LogLevel::Error;
    EXPECT_EQ(errors, 1);
}

TEST_F(HintFlow, ATurnInTheSecondHintRestartsAtTheFirstInTheOtherLayout) {
    const auto hints = Fixture();
    const Card& lone = *hints[0].cardList[0];
    OpenHints(hints);
    const auto* portrait = Hint()->activedUI();
    Step(75);
    ASSERT_EQ(Shown().size(), 3u) << "in the second hint";

    platform_->SetScreenSize(1920, 1080);
    ASSERT_TRUE(StepUntil([&] { return Hint()->activedUI() != portrait; }, 3));
    EXPECT_EQ(Hint()->activedUI()->orientation(), engine::ScreenOrientation::LandscapeLeft);
    for (const auto& ref : portrait->hintUI()->cardItems()) EXPECT_FALSE(ref.get()->activeSelf());
    ASSERT_EQ(Shown().size(), 1u) << "back at the first hint";
    ExpectNear(Shown()[0]->localPosition(), UI(lone.position()), 3.f, "from the card as the table now lies");
    Step(30);
    EXPECT_TRUE(Shot("hint_landscape"));
    EXPECT_EQ(closes_, 0);
}

TEST_F(HintFlow, ClosedInFlightTheNextOpeningShowsNoLeftoverImage) {
    const auto hints = Fixture();
    OpenHints(hints);
    Step(75);
    ASSERT_EQ(Shown().size(), 3u);
    Back();
    Step();
    EXPECT_EQ(closes_, 1);
    ASSERT_FALSE(IsOpen(PopupUIType::Hint));

    OpenHints({hints[0]});
    EXPECT_EQ(Shown().size(), 1u);
    for (size_t i = 1; i < Animator()->cardItems().size(); ++i) EXPECT_FALSE(Animator()->cardItems()[i].get()->activeSelf());
}

// The page's hint button: at 0 credits the video question, whose reward gives five and is saved at
// once; a press then uses one and plays the table's hints, and the popup closes after them. The
// credits survive a restart mid-deal.
TEST_F(HintFlow, ThePageButtonAsksForAVideoAtNoCreditsThenPlaysTheTablesHints) {
    using Client::Scene::Game::FSM::GamePlayState;
    ASSERT_EQ(Profile()->HintCountAD(), 0);
    GamePlayState::instance()->OnHint();
    auto* box = Client::UI::MessageBoxUI::instance();
    ASSERT_TRUE(box->IsShow());
    EXPECT_TRUE(Has("question KEY_AD_HINT"));
    EXPECT_FALSE(IsOpen(PopupUIType::Hint));
    box->OnConfirmClick();
    ASSERT_TRUE(StepUntilLine("hint credits +5", 600));
    EXPECT_EQ(Profile()->HintCountAD(), 5);
    // The reward is saved at once: a run killed right after it keeps the five.
    Stop();
    Boot();
    ASSERT_TRUE(StepUntilLine("Play enter Play", 200));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Profile()->HintCountAD(), 5);

    GamePlayState::instance()->OnHint();
    EXPECT_EQ(Profile()->HintCountAD(), 4);
    ASSERT_TRUE(IsOpen(PopupUIType::Hint));
    const size_t hint_count = Hint()->hintList().size();
    ASSERT_GT(hint_count, 0u) << "a fresh deal has moves";
    ASSERT_TRUE(StepUntil([this] { return !IsOpen(PopupUIType::Hint); }, static_cast<int>(hint_count) * 62 + 10));
    EXPECT_EQ(CountEvents("item_inout"), 1) << "one hint used";

    Push(engine::PlatformEvent::QuitRequest(engine::QuitSource::WindowClose));
    Step(3);
    Stop();
    Boot();
    ASSERT_TRUE(StepUntilLine("Play enter Play", 200));
    EXPECT_EQ(Profile()->HintCountAD(), 4);
}

}  // namespace
}  // namespace app::testing
