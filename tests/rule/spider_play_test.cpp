#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <vector>
#include <string>
#include <tuple>

#include "engine/base/log.h"
#include "records/adv_control_info_manager.h"
#include "records/game_statistics_info_manager.h"
#include "tests/rule/scripted_interstitial_ad_platform.h"
#include "tests/rule/spider_table_harness.h"

namespace Client::Rule::Testing {
namespace {

// The running expectation of score and move count (A3).
struct Tally {
    int score = 500;
    int moves = 0;

    void Step(bool completed_run) {
        score = std::max(0, score - 1 + (completed_run ? 100 : 0));
        ++moves;
    }
};

class SpiderPlayTest : public ::testing::Test {
protected:
    // One settled step, checked against the engine and the tally.
    void Settled(const std::string& where) {
        ASSERT_TRUE(t_->settle()) << where << ": the table did not come to rest";
        t_->assert_consistent(where);
        EXPECT_EQ(t_->record()->score(), tally_.score) << where;
        EXPECT_EQ(t_->record()->moveCount(), tally_.moves) << where;
    }

    // A draggable column top with no target, if any.
    Object::Card* CardWithoutTarget() const {
        for (int i = 0; i < 10; ++i) {
            Object::Card* top = t_->PlayPile(i)->GetCardAtLast();
            if (top && top->isDragable() && !t_->attach_->FindAttachableSlot(*top)) return top;
        }
        return nullptr;
    }

    // A column the card may not go onto, if any.
    Object::Slot* RefusingPile(const Object::Card& card) const {
        for (int i = 0; i < 10; ++i) {
            Object::Slot* pile = t_->PlayPile(i);
            if (pile != card.slot() && !t_->attach_->IsAttachable(card.uniqueID(), pile->uniqueID())) return pile;
        }
        return nullptr;
    }

    struct PlayResult {
        int steps = 0;
        int accepted = 0;
        bool refused_drop = false;
        bool no_target_tap = false;
    };

    void Accepted(bool completed_run) {
        const int before = tally_.score;
        tally_.Step(completed_run);
        gains_.push_back(tally_.score - before);
        ++result_.accepted;
    }

    // Steps chosen from the hints: a tap where the tap target is the hint, a drag otherwise, a
    // stock tap when nothing is hinted; one refused drop and one tap without a target on the way.
    void PlayHinted(int max_steps) {
        for (int& step = result_.steps; step < max_steps; ++step) {
            const std::string where = "step " + std::to_string(step);
            if (!result_.no_target_tap) {
                if (Object::Card* lonely = CardWithoutTarget()) {
                    t_->tap(*lonely);
                    result_.no_target_tap = true;
                    Settled(where + " (no-target tap)");
                    if (HasFatalFailure()) return;
                    continue;
                }
            }
            const auto hints = t_->hints_->FindHintList();
            const int trash_before = t_->FoundationCardCount();
            const int undo_before = t_->logic().UndoCount();
            if (hints.empty()) {
                if (!t_->StockPile() || t_->StockPile()->IsEmptySlot()) return;  // nothing left to play
                t_->tap(*t_->StockPile());
                ASSERT_TRUE(t_->settle()) << where;
                if (t_->logic().UndoCount() == undo_before) return;  // refused: nothing was dealt
                Accepted(t_->FoundationCardCount() > trash_before);
                Settled(where + " (deal)");
                if (HasFatalFailure()) return;
                continue;
            }
            Object::Card* head = hints.front().cardList.front();
            Object::Slot* target = hints.front().targetSlot;
            if (!result_.refused_drop) {
                if (Object::Slot* wrong = RefusingPile(*head)) {
                    Object::Slot* from = head->slot();
                    t_->drag(*head, *wrong);
                    result_.refused_drop = true;
                    Settled(where + " (refused drop)");
                    if (HasFatalFailure()) return;
                    EXPECT_EQ(head->slot(), from) << where;
                    continue;
                }
            }
            if (t_->attach_->FindAttachableSlot(*head) == target) {
                t_->tap(*head);
            } else {
                t_->drag(*head, *target);
            }
            ASSERT_TRUE(t_->settle()) << where;
            ASSERT_EQ(t_->logic().UndoCount(), undo_before + 1) << where << ": the hinted move was not made";
            const bool completed_run = t_->FoundationCardCount() > trash_before;
            if (!completed_run) {
                EXPECT_EQ(head->slot(), target) << where;
            }
            Accepted(completed_run);
            Settled(where);
            if (HasFatalFailure()) return;
        }
    }

    engine::ScopedLogCapture logs_;
    std::unique_ptr<SpiderTableHarness> t_ = std::make_unique<SpiderTableHarness>();
    Tally tally_;
    PlayResult result_;
    std::vector<int> gains_;
};


TEST_F(SpiderPlayTest, ANewDealSettlesInWaitInputMatchingTheEngine) {
    t_->StartGame(12345, 1);
    ASSERT_TRUE(t_->settle(600));
    EXPECT_TRUE(t_->rule_->IsCurrentState(RuleStateType::WaitInput));
    t_->assert_consistent("deal");
    EXPECT_EQ(t_->record()->score(), 500);
    EXPECT_EQ(t_->record()->moveCount(), 0);
}

// Leaving the deal early (the skip or an orientation change) finishes the table at once: every
// card shown, in its place and showing its face.
TEST_F(SpiderPlayTest, SkippingTheDealFinishesTheTableAtOnce) {
    t_->StartGame(12345, 4);
    t_->h_.Step(20);
    ASSERT_TRUE(t_->rule_->IsCurrentState(RuleStateType::Ready));
    t_->rule_manager_->SkipReady();
    t_->h_.Step();
    EXPECT_TRUE(t_->rule_->IsCurrentState(RuleStateType::WaitInput));
    for (int i = 0; i < t_->cards_->GetCountOfCard(); ++i) {
        const Object::Card* card = t_->cards_->GetCardByIndex(i);
        EXPECT_TRUE(card->isShow()) << card->uniqueID();
        EXPECT_EQ(static_cast<const Object::CardImpl*>(card)->cardObject()->isOpenedSkin(), card->isOpened())
            << card->uniqueID();
    }
    ASSERT_TRUE(t_->settle());
    Settled("skipped deal");
}

class SpiderScriptedPlayTest : public SpiderPlayTest, public ::testing::WithParamInterface<std::tuple<int, int>> {};

// Forty steps chosen from the hints: a tap where the tap target is the hint, a drag otherwise, a
// stock tap when nothing is hinted; one refused drop and one tap without a target on the way.
TEST_P(SpiderScriptedPlayTest, HintedStepsKeepTableAndEngineInStep) {
    const auto [seed, suits] = GetParam();
    t_->StartGame(seed, suits);
    ASSERT_TRUE(t_->settle(600));
    t_->assert_consistent("deal");
    PlayHinted(40);
    if (HasFatalFailure()) return;
    EXPECT_GE(result_.steps, 25) << "play ended early";
    EXPECT_TRUE(result_.refused_drop);
    EXPECT_TRUE(result_.no_target_tap);
}
// Every pile's cards with their faces, bottom first, from the engine's state text.
std::string PileText(const std::string& state_text) {
    const auto state = nlohmann::json::parse(state_text);
    std::string out;
    for (const char* key : {"SlotPlay", "SlotDeck", "SlotTrash"}) {
        for (const auto& pile_json : state.at(key)) {
            Protocol::SlotData pile;
            pile.LoadFromJsonData(&pile_json);
            out += std::string(key) + " " + std::to_string(pile.slotUID) + ":";
            for (const auto& [card, order] : Protocol::ListOrEmpty(pile.cardDataList)) {
                out += " " + std::to_string(card.cardUID) + (card.cardFront ? "+" : "-");
            }
            out += "\n";
        }
    }
    return out;
}

// Scripted play, then the undo button until nothing is left: back to the dealt layout, every
// step matching the engine; one more undo is refused by the engine and changes nothing.
TEST_F(SpiderPlayTest, UndoButtonWalksBackToTheDeal) {
    t_->StartGame(12345, 2);
    ASSERT_TRUE(t_->settle(600));
    const std::string dealt = PileText(t_->logic().ToInfo());
    PlayHinted(25);
    if (HasFatalFailure()) return;
    ASSERT_GT(result_.accepted, 10);
    const int accepted = result_.accepted;
    while (!gains_.empty()) {
        const std::string where = "undo " + std::to_string(gains_.size());
        ASSERT_TRUE(t_->undo_button()) << where;
        tally_.score = std::max(0, tally_.score - gains_.back());
        ++tally_.moves;
        gains_.pop_back();
        Settled(where);
        if (HasFatalFailure()) return;
    }
    EXPECT_FALSE(t_->history()->IsUndoable());
    EXPECT_FALSE(t_->undo_button());
    EXPECT_EQ(PileText(t_->logic().ToInfo()), dealt);
    EXPECT_EQ(t_->record()->score(), 500);
    EXPECT_EQ(t_->record()->moveCount(), 2 * accepted);

    // The rule itself still takes the request; the engine refuses it.
    const std::string before = t_->logic().ToInfo();
    ASSERT_TRUE(t_->rule_manager_->UndoGame());
    t_->h_.Step();
    EXPECT_TRUE(t_->rule_->IsCurrentState(RuleStateType::Undo));
    t_->h_.Step();
    EXPECT_TRUE(t_->rule_->IsCurrentState(RuleStateType::WaitInput));
    EXPECT_EQ(t_->logic().ToInfo(), before);
    Settled("refused undo");
}

class SpiderResumeTest : public SpiderPlayTest {
protected:
    // The slot's game text saved, the scene torn down and built again, the text loaded and the
    // game started as a resumed one; counts the flights and turns of its opening.
    void SaveAndResume() {
        const std::string saved = t_->game_infos_.SaveToJsonText();
        t_.reset();
        t_ = std::make_unique<SpiderTableHarness>();
        ASSERT_TRUE(t_->game_infos_.LoadFromJsonText(saved));
        flights_ = turns_ = 0;
        t_->cards_->onChangeState.Add([this](Object::Card&, Object::CardStateType type) {
            if (type == Object::CardStateType::MoveToSlot) ++flights_;
            if (type == Object::CardStateType::Open) ++turns_;
        });
        t_->StartGame(0, 2);
        ASSERT_TRUE(t_->settle(600));
    }

    int PlayStarts() const {
        const auto* sink = dynamic_cast<const AnalyticsSinkImpl*>(&t_->events_->sink());
        return sink ? sink->Count("play_start") : -1;
    }

    void UndoAllTo(const std::string& dealt) {
        while (!gains_.empty()) {
            const std::string where = "undo " + std::to_string(gains_.size());
            ASSERT_TRUE(t_->undo_button()) << where;
            tally_.score = std::max(0, tally_.score - gains_.back());
            ++tally_.moves;
            gains_.pop_back();
            Settled(where);
            if (HasFatalFailure()) return;
        }
        EXPECT_FALSE(t_->history()->IsUndoable());
        EXPECT_EQ(PileText(t_->logic().ToInfo()), dealt);
    }

    int flights_ = 0;
    int turns_ = 0;
};

// Rows: saved at rest after a few steps; saved one frame into a move's animation.
TEST_F(SpiderResumeTest, ASavedGameResumesWithoutFlightsAndUndoesToTheDeal) {
    for (const bool mid_animation : {false, true}) {
        SCOPED_TRACE(mid_animation ? "saved mid-animation" : "saved at rest");
        t_.reset();
        t_ = std::make_unique<SpiderTableHarness>();
        tally_ = Tally{};
        result_ = PlayResult{};
        gains_.clear();
        t_->StartGame(12345, 2);
        ASSERT_TRUE(t_->settle(600));
        EXPECT_EQ(PlayStarts(), 1);
        const std::string dealt = PileText(t_->logic().ToInfo());
        PlayHinted(12);
        if (HasFatalFailure()) return;
        if (mid_animation) {
            const auto hints = t_->hints_->FindHintList();
            ASSERT_FALSE(hints.empty());
            const int trash_before = t_->FoundationCardCount();
            t_->drag(*hints.front().cardList.front(), *hints.front().targetSlot);
            t_->h_.Step();
            ASSERT_FALSE(t_->AtRest());  // the run is still in flight
            Accepted(t_->FoundationCardCount() > trash_before);
        }
        const int open_cards = [&] {
            int n = 0;
            for (int i = 0; i < t_->cards_->GetCountOfCard(); ++i) n += t_->cards_->GetCardByIndex(i)->isOpened();
            return n;
        }();
        SaveAndResume();
        if (HasFatalFailure()) return;
        EXPECT_EQ(flights_, 0);
        EXPECT_EQ(turns_, open_cards);
        EXPECT_EQ(PlayStarts(), 0);
        Settled("resumed");
        if (HasFatalFailure()) return;
        UndoAllTo(dealt);
        if (HasFatalFailure()) return;
    }
}

// A player who has finished games before, so a deal may be preceded by an interstitial.
struct ReturningPlayerStatistics {
    ReturningPlayerStatistics() {
        records.Init();
        records.GetGameStatisticsInfoByStatisticsType(Info::User::StatisticsType::Suit1)->PlayCountUp();
    }
    void InitInstance() { records.InitInstance(); }
    void UnInitInstance() { records.UnInitInstance(); }
    Info::User::GameStatisticsInfoManagerImpl records;
};

// Every deal from the stock is preceded by an interstitial whose answer the test scripts.
class SpiderAdTest : public SpiderResumeTest {
protected:
    using Outcome = ScriptedInterstitialAdPlatform::Outcome;

    SpiderAdTest() {
        statistics_.InitInstance();
        pacing_.Init();
        pacing_.AddAdvControlInfo(std::make_unique<Info::User::AdvControlInfoImpl>(Info::User::AdvViewType::Deal, 0, 100));
        pacing_.SetDraw([] { return 0; });
    }
    ~SpiderAdTest() override { statistics_.UnInitInstance(); }

    ScriptedInterstitialAdPlatform& Ads(Outcome outcome, int frames) {
        auto platform = std::make_shared<ScriptedInterstitialAdPlatform>();
        platform->SetScript({outcome, frames});
        t_->agent_->SetAdPlatform(platform);
        return *platform;
    }

    // Deals, settles and taps the stock; two frames later the deal is accepted and the ad asked for.
    void DealAndTapStock() {
        t_->StartGame(12345, 1);
        ASSERT_TRUE(t_->settle(600));
        dealt_ = PileText(t_->logic().ToInfo());
        stock_before_ = t_->StockCount();
        t_->tap(*t_->StockPile());
        t_->h_.Step();
        ASSERT_TRUE(t_->rule_->IsCurrentState(RuleStateType::OpenDeck));
        ASSERT_EQ(t_->logic().UndoCount(), 1);
    }

    ReturningPlayerStatistics statistics_;
    Info::User::AdvControlInfoManagerImpl pacing_;
    std::string dealt_;
    int stock_before_ = 0;
};

// An ad that never answers: the deal is in the history at once (a save then stays in step),
// the table waits, and after 15 s of unscaled time the deal plays anyway.
TEST_F(SpiderAdTest, AnUnansweredAdTimesOutAndTheDealPlays) {
    Ads(Outcome::Never, 1);
    DealAndTapStock();
    if (HasFatalFailure()) return;
    EXPECT_EQ(static_cast<int>(t_->history()->redoCount()), 1);
    // Game time stands still; the wait runs on unscaled time.
    t_->h_.world().time().SetTimeScale(0.0);
    t_->h_.Step(60 * 15 - 10);
    EXPECT_TRUE(t_->rule_->IsCurrentState(RuleStateType::OpenDeck));
    EXPECT_EQ(t_->StockCount(), stock_before_);
    t_->h_.Step(20);
    t_->h_.world().time().SetTimeScale(1.0);
    tally_.Step(false);
    gains_.push_back(-1);
    Settled("dealt after the time-out");
    if (HasFatalFailure()) return;
    EXPECT_EQ(t_->StockCount(), stock_before_ - 10);
}

// A late answer after the time-out is dropped: nothing plays twice.
TEST_F(SpiderAdTest, ALateAdAnswerIsIgnored) {
    ScriptedInterstitialAdPlatform& ads = Ads(Outcome::NotShown, 60 * 15 + 200);
    DealAndTapStock();
    if (HasFatalFailure()) return;
    t_->h_.Step(60 * 15 + 5);
    ASSERT_TRUE(t_->settle());
    EXPECT_EQ(ads.pendingCount(), 1u);
    t_->h_.Step(200);
    EXPECT_EQ(ads.pendingCount(), 0u);
    tally_.Step(false);
    Settled("after the late answer");
    EXPECT_EQ(t_->logic().UndoCount(), 1);
}

// A shown ad holds the deal back until it closes.
TEST_F(SpiderAdTest, TheDealPlaysWhenTheAdCloses) {
    Ads(Outcome::Shown, 30);
    DealAndTapStock();
    if (HasFatalFailure()) return;
    t_->h_.Step(25);
    EXPECT_TRUE(t_->rule_->IsCurrentState(RuleStateType::OpenDeck));
    EXPECT_EQ(t_->StockCount(), stock_before_);
    tally_.Step(false);
    Settled("dealt after the ad");
    EXPECT_LT(t_->h_.frame(), 60u * 15u);
}

// Saved while the ad is pending: the resumed game has the deal on the table and in the history,
// and undoes back to the opening layout.
TEST_F(SpiderAdTest, ASaveDuringTheAdResumesInStep) {
    Ads(Outcome::Never, 1);
    DealAndTapStock();
    if (HasFatalFailure()) return;
    tally_.Step(false);
    gains_.push_back(-1);
    SaveAndResume();
    if (HasFatalFailure()) return;
    Settled("resumed");
    if (HasFatalFailure()) return;
    EXPECT_EQ(t_->StockCount(), stock_before_ - 10);
    UndoAllTo(dealt_);
}

// A saved game that cannot be resumed is dropped and a new one dealt: one deal, one play_start,
// an empty history; and the save written then launches cleanly.
TEST_F(SpiderResumeTest, AnUnusableSaveFallsBackToANewDeal) {
    struct Row {
        const char* name;
        // Edits the saved slot text (as JSON) or the loaded play record's engine text.
        std::function<void(nlohmann::json& slot)> edit_slot;
        std::function<std::string(const std::string& engine_text)> edit_engine_text;
    };
    const Row rows[] = {
        {"engine text not JSON", nullptr, [](const std::string&) { return std::string("not { json"); }},
         {"empty slot text", [](nlohmann::json& slot) { slot = nlohmann::json::object(); }, nullptr},
        {"no Info", nullptr,
         [](const std::string& text) {
             auto json = nlohmann::json::parse(text);
             json.erase("Info");
             return json.dump();
         }},
        {"Kind is not Spider", nullptr,
         [](const std::string& text) {
             auto json = nlohmann::json::parse(text);
             json["Info"]["Kind"] = 3;
             return json.dump();
         }},
        {"history without play record", [](nlohmann::json& slot) { slot.erase("GamePlay"); }, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        t_.reset();
        t_ = std::make_unique<SpiderTableHarness>();
        tally_ = Tally{};
        result_ = PlayResult{};
        t_->StartGame(12345, 2);
        ASSERT_TRUE(t_->settle(600));
        PlayHinted(6);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(t_->history()->IsUndoable());
        auto slot = nlohmann::json::parse(t_->game_infos_.SaveToJsonText());
        ASSERT_TRUE(slot.contains("GamePlay") && slot.contains("CardAction")) << slot.dump().substr(0, 200);
        if (row.edit_slot) row.edit_slot(slot);

        t_.reset();
        t_ = std::make_unique<SpiderTableHarness>();
        t_->game_infos_.LoadFromJsonText(slot.dump());
        if (row.edit_engine_text) {
            ASSERT_NE(t_->record(), nullptr);
            t_->record()->SetGamePlayData(row.edit_engine_text(t_->record()->gamePlayData()));
        }
        flights_ = 0;
        t_->cards_->onChangeState.Add([this](Object::Card&, Object::CardStateType type) {
            if (type == Object::CardStateType::MoveToSlot) ++flights_;
        });
        t_->StartGame(7, 2);
        ASSERT_TRUE(t_->settle(600));
        EXPECT_GE(flights_, 104);
        EXPECT_EQ(PlayStarts(), 1);
        EXPECT_EQ(t_->logic().UndoCount(), 0);
        EXPECT_FALSE(t_->history()->IsUndoable());
        tally_ = Tally{};
        Settled("new deal");
        if (HasFatalFailure()) return;
        // The next launch resumes what was written.
        SaveAndResume();
        if (HasFatalFailure()) return;
        EXPECT_EQ(flights_, 0);
        Settled("next launch");
        if (HasFatalFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(SeedsAndSuits, SpiderScriptedPlayTest,
                         ::testing::Combine(::testing::Values(1, 2, 12345), ::testing::Values(1, 2, 4)));

}  // namespace
}  // namespace Client::Rule::Testing

namespace Client::Rule::Testing {
namespace {

// One step of the auto player: a deal, or the run headed by `key_card_uid` onto `target_slot_uid`.
struct AutoStep {
    bool deal = false;
    int key_card_uid = 0;
    int target_slot_uid = 0;
    bool completes_run = false;
};

// One step of the engine's auto player on its own; none when it has no move.
std::optional<AutoStep> AutoPlayOnce(bool* won = nullptr) {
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
    step.completes_run = answer.contains("MadeCard") && !answer["MadeCard"].empty();
    if (won) *won = answer.contains("GameClear") && answer["GameClear"].value("Success", 0) == 1;
    return step;
}

// The auto player from the current position until the game is won; none when it got stuck.
std::optional<std::vector<AutoStep>> AutoPlayToWin(int max_steps) {
    std::vector<AutoStep> steps;
    for (int i = 0; i < max_steps; ++i) {
        bool won = false;
        const auto step = AutoPlayOnce(&won);
        if (!step) return std::nullopt;
        steps.push_back(*step);
        if (won) return steps;
    }
    return std::nullopt;
}

class SpiderWinTest : public SpiderPlayTest {};

// A deal the auto player wins, replayed as drags and stock taps on all-zero timings (every wait
// must still end): the rule ends in Result with every run on the foundations.
TEST_F(SpiderWinTest, AWinReplayedFromTheAutoPlayer) {
    t_->SetTimings(Data::CardSeqTimeData{});
    std::optional<std::vector<AutoStep>> script;
    std::string opening;
    for (int seed = 1; seed <= 20 && !script; ++seed) {
        t_->StartGame(seed, 1);
        ASSERT_TRUE(t_->settle(600));
        opening = t_->logic().ToInfo();
        script = AutoPlayToWin(500);
    }
    ASSERT_TRUE(script.has_value()) << "no seed was won by the auto player";
    // Back to the deal: the ids are kept, the history is empty.
    ASSERT_TRUE(t_->logic().Init(opening));
    ASSERT_EQ(t_->logic().UndoCount(), 0);
    t_->assert_consistent("opening");

    for (size_t i = 0; i < script->size(); ++i) {
        const AutoStep& step = (*script)[i];
        const std::string where = "step " + std::to_string(i);
        const int trash_before = t_->FoundationCardCount();
        if (step.deal) {
            t_->tap(*t_->StockPile());
        } else {
            Object::Card* key = t_->cards_->GetCardByUniqueID(step.key_card_uid);
            Object::Slot* target = t_->slots_->GetSlotByUniqueID(step.target_slot_uid);
            ASSERT_TRUE(key && target) << where;
            ASSERT_TRUE(key->isDragable()) << where;
            t_->drag(*key, *target, 2);
        }
        if (i + 1 == script->size()) {
            // The win is booked only once the last run has landed.
            ASSERT_TRUE(t_->h_.StepUntil([this] { return t_->rule_->IsCurrentState(RuleStateType::Result); }, 240));
            for (int c = 0; c < t_->cards_->GetCountOfCard(); ++c) {
                EXPECT_TRUE(t_->cards_->GetCardByIndex(c)->IsCurrStateType(Object::CardStateType::Idle));
            }
        }
        ASSERT_TRUE(t_->settle()) << where;
        ASSERT_EQ(t_->logic().UndoCount(), static_cast<int>(i) + 1) << where << ": the step was not taken";
        tally_.Step(t_->FoundationCardCount() > trash_before);
        if (i + 1 < script->size()) Settled(where);
    }
    EXPECT_TRUE(t_->rule_->IsCurrentState(RuleStateType::Result));
    EXPECT_EQ(t_->game_ends_, (std::vector<bool>{true}));
    EXPECT_EQ(t_->FoundationCardCount(), 104);
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(t_->PlayPile(i)->IsEmptySlot());
    EXPECT_TRUE(t_->StockPile()->IsEmptySlot());
    // The won game's record is forgotten by the rule; the registry still holds it.
    EXPECT_EQ(t_->rule_->gamePlayInfo(), nullptr);
    EXPECT_EQ(t_->record()->score(), tally_.score);
    EXPECT_EQ(t_->record()->moveCount(), tally_.moves);
}


void Replay(SpiderTableHarness& t, const AutoStep& step) {
    if (step.deal) {
        t.tap(*t.StockPile());
    } else {
        t.drag(*t.cards_->GetCardByUniqueID(step.key_card_uid), *t.slots_->GetSlotByUniqueID(step.target_slot_uid), 2);
    }
}

// A game saved just before its first run-completing step, and that step: played by the auto
// player and replayed on zero timings once for the whole test program.
struct BeforeFirstRun {
    std::string saved;
    AutoStep step;
};

const BeforeFirstRun* GameBeforeFirstRun() {
    static const std::optional<BeforeFirstRun> cached = []() -> std::optional<BeforeFirstRun> {
        SpiderTableHarness t;
        t.SetTimings(Data::CardSeqTimeData{});
        // The auto player's choices are not seeded: a deal where it gets stuck first is skipped.
        for (int seed = 1; seed <= 20; ++seed) {
            t.game_infos_.DestoryGame();
            t.StartGame(seed, 1);
            if (!t.settle(600)) return std::nullopt;
            const std::string opening = t.logic().ToInfo();
            std::vector<AutoStep> script;
            while (script.size() < 300 && (script.empty() || !script.back().completes_run)) {
                const auto step = AutoPlayOnce();
                if (!step) break;
                script.push_back(*step);
            }
            if (script.empty() || !script.back().completes_run) continue;
            if (!t.logic().Init(opening)) return std::nullopt;
            for (size_t i = 0; i + 1 < script.size(); ++i) {
                Replay(t, script[i]);
                if (!t.settle()) return std::nullopt;
            }
            return BeforeFirstRun{t.game_infos_.SaveToJsonText(), script.back()};
        }
        return std::nullopt;
    }();
    return cached ? &*cached : nullptr;
}

class SpiderTeardownTest : public SpiderPlayTest {
protected:
    // The scene's games menu: the running game ends, the next one is dealt at once.
    void NewGame() {
        t_->rule_manager_->NewGame();
        t_->game_infos_.DestoryGame();
        t_->StartGame(0, 1);
    }
    void ExpectFreshGame(const std::string& where) {
        ASSERT_TRUE(t_->settle(600)) << where;
        EXPECT_TRUE(t_->rule_->IsCurrentState(RuleStateType::WaitInput)) << where;
        EXPECT_EQ(t_->logic().UndoCount(), 0) << where;
        EXPECT_EQ(t_->game_ends_, (std::vector<bool>{false})) << where;
        tally_ = Tally{};
        Settled(where);
    }
};

// A new game while a completed run is still flying home, or while its undo plays: the old
// animation stops, its completion never reaches the new game, and the new deal settles.
TEST_F(SpiderTeardownTest, NewGameDuringARunCompletingMoveOrItsUndo) {
    for (const bool during_undo : {false, true}) {
        // An undo of a run plays faster than the run's flight home.
        for (const int frames : during_undo ? std::vector<int>{1, 3, 6} : std::vector<int>{1, 5, 30}) {
            const std::string where = std::string(during_undo ? "undo" : "move") + ", new game after " +
                                      std::to_string(frames) + " frames";
            SCOPED_TRACE(where);
            t_.reset();  // one scene at a time: the registries are single instances
            const BeforeFirstRun* before = GameBeforeFirstRun();
            ASSERT_NE(before, nullptr) << "the auto player completed no run";
            t_ = std::make_unique<SpiderTableHarness>();
            ASSERT_TRUE(t_->game_infos_.LoadFromJsonText(before->saved));
            t_->StartGame(0, 1);
            ASSERT_TRUE(t_->settle());
            const int trash_before = t_->FoundationCardCount();
            Replay(*t_, before->step);
            if (during_undo) {
                ASSERT_TRUE(t_->settle());
                ASSERT_GT(t_->FoundationCardCount(), trash_before);
                ASSERT_TRUE(t_->undo_button());
            }
            if (during_undo) {
                ASSERT_TRUE(t_->settle());
                ASSERT_TRUE(t_->undo_button());
            }
            t_->h_.Step(frames);
            ASSERT_FALSE(t_->AtRest());
            t_->game_ends_.clear();
            t_->SetTimings(Data::CardSeqTimeData{});  // the new deal lands at once
            NewGame();
            ExpectFreshGame(where);
            if (HasFatalFailure()) return;
        }
    }
}

// A new game while the deal waits for an ad that never answers: the time-out later finds nothing
// to play.
TEST_F(SpiderTeardownTest, NewGameWhileADealWaitsForItsAd) {
    ReturningPlayerStatistics statistics;
    statistics.InitInstance();
    Info::User::AdvControlInfoManagerImpl pacing;
    pacing.Init();
    pacing.AddAdvControlInfo(std::make_unique<Info::User::AdvControlInfoImpl>(Info::User::AdvViewType::Deal, 0, 100));
    pacing.SetDraw([] { return 0; });
    auto platform = std::make_shared<ScriptedInterstitialAdPlatform>();
    platform->SetScript({ScriptedInterstitialAdPlatform::Outcome::Never, 1});
    t_->agent_->SetAdPlatform(platform);
    t_->SetTimings(Data::CardSeqTimeData{});
    t_->StartGame(12345, 1);
    ASSERT_TRUE(t_->settle(600));
    t_->tap(*t_->StockPile());
    t_->h_.Step();
    ASSERT_TRUE(t_->rule_->IsCurrentState(RuleStateType::OpenDeck));
    t_->game_ends_.clear();
    NewGame();
    ExpectFreshGame("new game");
    t_->h_.Step(60 * 16);
    EXPECT_EQ(t_->logic().UndoCount(), 0);
    Settled("after the old time-out");
    statistics.UnInitInstance();
}


class SpiderRapidInputTest : public SpiderPlayTest {
protected:
    void SetUp() override {
        t_->StartGame(12345, 1);
        ASSERT_TRUE(t_->settle(600));
        const auto hints = t_->hints_->FindHintList();
        ASSERT_FALSE(hints.empty());
        head_ = hints.front().cardList.front();
        target_ = hints.front().targetSlot;
        for (int i = 0; i < 10; ++i) {
            Object::Card* top = t_->PlayPile(i)->GetCardAtLast();
            if (top->slot() != head_->slot() && top->slot() != target_ && t_->attach_->FindAttachableSlot(*top)) other_ = top;
        }
        undo_before_ = t_->logic().UndoCount();
    }
    // A drag of the hinted run up to its lift over the target, without the frame after the lift.
    void DragToTargetUntilLift() {
        const engine::Vector2 from = t_->AimAt(*head_);
        const engine::Vector2 to = t_->AimAt(*target_);
        t_->h_.PointerDown(from);
        t_->h_.Step();
        for (int i = 1; i <= 4; ++i) {
            t_->h_.PointerMove(from + (to - from) * (static_cast<float>(i) / 4.f));
            t_->h_.Step();
        }
        t_->h_.PointerUp(to);
    }
    void TapNow(engine::Vector2 at) {
        t_->h_.PointerDown(at);
        t_->h_.PointerUp(at);
    }
    int Requests() const { return t_->logic().UndoCount() - undo_before_; }

    Object::Card* head_ = nullptr;
    Object::Slot* target_ = nullptr;
    Object::Card* other_ = nullptr;
    int undo_before_ = 0;
};

TEST_F(SpiderRapidInputTest, ASecondTapWhileTheFirstMovesIsIgnored) {
    ASSERT_NE(other_, nullptr);
    t_->tap(*head_);
    t_->tap(*other_);
    ASSERT_TRUE(t_->settle());
    EXPECT_EQ(Requests(), 1);
    tally_.Step(false);
    Settled("two taps");
}

TEST_F(SpiderRapidInputTest, ADropAndAStockTapInOneFrameMakeOneMove) {
    DragToTargetUntilLift();
    TapNow(t_->AimAt(*t_->StockPile()));
    ASSERT_TRUE(t_->settle());
    EXPECT_EQ(Requests(), 1);
    EXPECT_EQ(head_->slot(), target_);
    tally_.Step(false);
    Settled("drop and stock tap");
}

TEST_F(SpiderRapidInputTest, AnUndoClickThenADropTakesOnlyTheUndo) {
    t_->tap(*head_);
    ASSERT_TRUE(t_->settle());
    tally_.Step(false);
    const int history_before = static_cast<int>(t_->history()->redoCount());
    ASSERT_EQ(history_before, 1);
    // A run raised by a drag, then the undo click before the lift: refused, the run is held.
    const auto hints = t_->hints_->FindHintList();
    ASSERT_FALSE(hints.empty());
    Object::Card* card = hints.front().cardList.front();
    Object::Slot* pile = hints.front().targetSlot;
    const engine::Vector2 from = t_->AimAt(*card);
    const engine::Vector2 to = t_->AimAt(*pile);
    t_->h_.PointerDown(from);
    t_->h_.Step();
    t_->h_.PointerMove(to);
    t_->h_.Step();
    ASSERT_TRUE(t_->drag_->isKeyCard());
    EXPECT_FALSE(t_->undo_button());
    t_->h_.PointerUp(to);
    ASSERT_TRUE(t_->settle());
    EXPECT_EQ(static_cast<int>(t_->history()->redoCount()), 2);
    tally_.Step(false);
    Settled("drag while undo refused");
    // The undo click first, then a drop in the same frame: the undo alone is made.
    ASSERT_TRUE(t_->undo_button());
    const auto more = t_->hints_->FindHintList();
    if (!more.empty()) {
        t_->h_.PointerDown(t_->AimAt(*more.front().cardList.front()));
        t_->h_.PointerUp(t_->AimAt(*more.front().targetSlot));
    }
    ASSERT_TRUE(t_->settle());
    EXPECT_EQ(static_cast<int>(t_->history()->redoCount()), 1);
    tally_.score = std::max(0, tally_.score + 1);
    ++tally_.moves;
    Settled("undo then drop");
}

TEST_F(SpiderRapidInputTest, AnUndoClickDuringTheMoveRequestIsRefused) {
    t_->h_.PointerDown(t_->AimAt(*head_));
    t_->h_.Step();
    t_->h_.PointerUp(t_->AimAt(*head_));
    t_->h_.Step();  // the tap is settled and the move requested and sent in this frame
    EXPECT_FALSE(t_->rule_->IsCurrentState(RuleStateType::WaitInput));
    EXPECT_FALSE(t_->undo_button());
    ASSERT_TRUE(t_->settle());
    EXPECT_EQ(Requests(), 1);
    tally_.Step(false);
    Settled("undo during the move");
}

TEST_F(SpiderRapidInputTest, StockTapsEveryFrameDealOncePerAcceptedRequest) {
    const engine::Vector2 stock = t_->AimAt(*t_->StockPile());
    for (int frame = 0; frame < 120; ++frame) {
        TapNow(stock);
        t_->h_.Step();
    }
    ASSERT_TRUE(t_->settle());
    EXPECT_GE(Requests(), 1);
    EXPECT_EQ(static_cast<int>(t_->history()->redoCount()), t_->logic().UndoCount());
    EXPECT_EQ(t_->StockCount(), 50 - 10 * Requests());
    for (int i = 0; i < Requests(); ++i) tally_.Step(false);
    Settled("stock taps");
}

TEST_F(SpiderRapidInputTest, AFlickInOneFrameIsATap) {
    const engine::Vector2 at = t_->AimAt(*head_);
    t_->h_.PointerDown(at);
    t_->h_.PointerMove(at + engine::Vector2{31.f, 0.f});
    t_->h_.PointerUp(at + engine::Vector2{31.f, 0.f});
    ASSERT_TRUE(t_->settle());
    EXPECT_EQ(Requests(), 1);  // the tap found the hinted target
    tally_.Step(false);
    Settled("flick");
}

TEST_F(SpiderRapidInputTest, LosingFocusMidDragSendsTheRunBack) {
    Object::Slot* from = head_->slot();
    const engine::Vector2 at = t_->AimAt(*head_);
    t_->h_.PointerDown(at);
    t_->h_.Step();
    t_->h_.PointerMove(t_->AimAt(*target_));
    t_->h_.Step();
    ASSERT_TRUE(t_->drag_->isKeyCard());
    t_->h_.Focus(false);
    t_->h_.Step();
    t_->h_.Focus(true);
    ASSERT_TRUE(t_->settle());
    EXPECT_EQ(Requests(), 0);
    EXPECT_EQ(head_->slot(), from);
    Settled("focus lost");
}


// A drop and an undo click close together: exactly one request, and the undo counts only when the
// button took it.
TEST_F(SpiderRapidInputTest, ADropAndAnUndoClickTogetherMakeOneRequest) {
    enum class Order { DropQueuedThenUndo, DropThenUndoInItsFrame, UndoThenTap };
    for (const Order order : {Order::DropQueuedThenUndo, Order::DropThenUndoInItsFrame, Order::UndoThenTap}) {
        const std::string where = "order " + std::to_string(static_cast<int>(order));
        SCOPED_TRACE(where);
        t_.reset();
        t_ = std::make_unique<SpiderTableHarness>();
        tally_ = Tally{};
        SetUp();
        if (HasFatalFailure()) return;
        t_->tap(*head_);
        ASSERT_TRUE(t_->settle());
        tally_.Step(false);
        const auto hints = t_->hints_->FindHintList();
        ASSERT_FALSE(hints.empty());
        head_ = hints.front().cardList.front();
        target_ = hints.front().targetSlot;
        const int count_before = t_->logic().UndoCount();
        const int history_before = static_cast<int>(t_->history()->redoCount());
        bool undone = false;
        if (order == Order::UndoThenTap) {
            undone = t_->undo_button();
            EXPECT_TRUE(undone);
            TapNow(t_->AimAt(*head_));
        } else {
            DragToTargetUntilLift();
            if (order == Order::DropThenUndoInItsFrame) t_->h_.Step();
            undone = t_->undo_button();
        }
        ASSERT_TRUE(t_->settle());
        const int step = undone ? -1 : 1;
        EXPECT_EQ(t_->logic().UndoCount(), count_before + step);
        EXPECT_EQ(static_cast<int>(t_->history()->redoCount()), history_before + step);
        if (undone) {
            tally_.score = std::max(0, tally_.score + 1);
            ++tally_.moves;
        } else {
            EXPECT_EQ(head_->slot(), target_);
            tally_.Step(false);
        }
        Settled(where);
    }
}

// Seeded random taps, drags, stock taps and undo clicks with random gaps: the table stays in step.
TEST_F(SpiderRapidInputTest, RandomGesturesWithRandomGapsKeepTheTableInStep) {
    std::mt19937 random(20261227);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    auto any_card = [&]() -> Object::Card* {
        Object::Slot* pile = t_->PlayPile(pick(10));
        if (pile->GetCountOfCard() == 0) return nullptr;
        const int down = pick(std::min(3, pile->GetCountOfCard()));
        return pile->GetCardByReverseIndex(down);
    };
    for (int gesture = 0; gesture < 500; ++gesture) {
        switch (pick(5)) {
            case 0:
                if (Object::Card* card = any_card()) TapNow(t_->AimAt(*card));
                break;
            case 1:
                if (Object::Card* card = any_card()) t_->drag(*card, *t_->PlayPile(pick(10)), 1 + pick(3));
                break;
            case 2:
                if (Object::Slot* stock = t_->StockPile()) TapNow(t_->AimAt(*stock));
                break;
            case 3: t_->undo_button(); break;
            default: {
                const auto hints = t_->hints_->FindHintList();
                if (!hints.empty()) t_->drag(*hints.front().cardList.front(), *hints.front().targetSlot, 1);
                break;
            }
        }
        t_->h_.Step(pick(4));
        if (HasFatalFailure()) return;
    }
    ASSERT_TRUE(t_->settle(600));
    t_->assert_consistent("after the random gestures");
}

// Gestures while the rule is not waiting for input are dropped, not queued: nothing is asked of
// the engine, and once the table is at rest the same gesture acts exactly once.
TEST_F(SpiderPlayTest, InputOutsideWaitInputIsDroppedNotQueued) {
    enum class Phase { Ready, MoveCard, OpenDeckWithAd, Undo, Result };
    enum class Gesture { TapWithTarget, LegalDrag, StockTap, UndoButton };
    for (const Phase phase : {Phase::Ready, Phase::MoveCard, Phase::OpenDeckWithAd, Phase::Undo, Phase::Result}) {
        for (const Gesture gesture : {Gesture::TapWithTarget, Gesture::LegalDrag, Gesture::StockTap, Gesture::UndoButton}) {
            const std::string where = "phase " + std::to_string(static_cast<int>(phase)) + ", gesture " +
                                      std::to_string(static_cast<int>(gesture));
            SCOPED_TRACE(where);
            t_.reset();
            t_ = std::make_unique<SpiderTableHarness>();
            ReturningPlayerStatistics statistics;
            Info::User::AdvControlInfoManagerImpl pacing;
            if (phase == Phase::OpenDeckWithAd) {
                statistics.InitInstance();
                pacing.Init();
                pacing.AddAdvControlInfo(std::make_unique<Info::User::AdvControlInfoImpl>(Info::User::AdvViewType::Deal, 0, 100));
                pacing.SetDraw([] { return 0; });
                auto platform = std::make_shared<ScriptedInterstitialAdPlatform>();
                platform->SetScript({ScriptedInterstitialAdPlatform::Outcome::Shown, 200});
                t_->agent_->SetAdPlatform(platform);
            }
            if (phase == Phase::MoveCard || phase == Phase::Undo) {
                // Slow flights, so the phase outlasts the gesture.
                Data::CardSeqTimeData slow = SpiderTableHarness::Timings();
                slow.cardMoveTime = 30.f / 60.f;
                t_->SetTimings(slow);
            }
            auto hinted_move = [&]() {
                const auto hints = t_->hints_->FindHintList();
                if (hints.empty()) return false;
                t_->drag(*hints.front().cardList.front(), *hints.front().targetSlot, 1);
                return true;
            };
            t_->StartGame(12345, 1);
            // One move made first, so the undo button has something to undo; two before an undo.
            if (phase != Phase::Ready) {
                ASSERT_TRUE(t_->settle(600));
                ASSERT_TRUE(hinted_move());
                ASSERT_TRUE(t_->settle());
            }
            if (phase == Phase::Undo) {
                ASSERT_TRUE(hinted_move());
                ASSERT_TRUE(t_->settle());
                ASSERT_TRUE(t_->undo_button());
                t_->h_.Step();
                ASSERT_TRUE(t_->rule_->IsCurrentState(RuleStateType::Undo));
            }
            if (phase == Phase::MoveCard) {
                ASSERT_TRUE(hinted_move());
                ASSERT_TRUE(t_->h_.StepUntil([&] { return t_->rule_->IsCurrentState(RuleStateType::MoveCard); }, 3));
            }
            if (phase == Phase::OpenDeckWithAd) {
                t_->tap(*t_->StockPile());
                ASSERT_TRUE(t_->rule_->IsCurrentState(RuleStateType::OpenDeck));
            }
            if (phase == Phase::Result) {
                t_->rule_->SetAllowForceResult(true);
                ASSERT_TRUE(t_->rule_->ForceResult());
                t_->h_.Step();
                ASSERT_TRUE(t_->rule_->IsCurrentState(RuleStateType::Result));
            } else if (phase == Phase::Ready || phase == Phase::OpenDeckWithAd) {
                t_->h_.Step(3);
            }
            auto act = [&]() {
                if (gesture == Gesture::TapWithTarget) {
                    for (int i = 0; i < 10; ++i) {
                        Object::Card* top = t_->PlayPile(i)->GetCardAtLast();
                        if (top && top->isOpened() && t_->attach_->FindAttachableSlot(*top)) {
                            t_->tap(*top);
                            return;
                        }
                    }
                } else if (gesture == Gesture::LegalDrag) {
                    for (int i = 0; i < 10; ++i) {
                        Object::Card* top = t_->PlayPile(i)->GetCardAtLast();
                        if (!top || !top->isOpened()) continue;
                        if (Object::Slot* target = t_->attach_->FindAttachableSlot(*top)) {
                            t_->drag(*top, *target, 2);
                            return;
                        }
                    }
                } else if (gesture == Gesture::StockTap) {
                    t_->tap(*t_->StockPile());
                } else {
                    t_->undo_button();
                }
            };
            // A plain move hands back to WaitInput a frame after it is played, while its cards still
            // fly: input is judged by the rule's state, so a stock tap then deals. Taps, drags and the
            // undo button find no card at rest to act on.
            if (phase == Phase::MoveCard && gesture == Gesture::StockTap) continue;
            const int undo_before = t_->logic().UndoCount();
            const std::string text_before = t_->record() ? t_->record()->gamePlayData() : std::string();
            act();
            t_->h_.Step();
            EXPECT_TRUE(phase == Phase::Result || !t_->AtRest()) << "the phase ended before the gesture did";
            EXPECT_EQ(t_->logic().UndoCount(), undo_before);
            if (t_->record()) {
                EXPECT_EQ(t_->record()->gamePlayData(), text_before);
            }
            if (phase == Phase::Result) continue;
            ASSERT_TRUE(t_->settle(phase == Phase::Ready ? 600 : 400));
            t_->assert_consistent(where + ", settled");
            const int settled = t_->logic().UndoCount();
            act();
            ASSERT_TRUE(t_->settle(600));
            const int delta = gesture == Gesture::UndoButton ? settled - t_->logic().UndoCount()
                                                               : t_->logic().UndoCount() - settled;
            if (!(gesture == Gesture::UndoButton && settled == 0)) {
                EXPECT_EQ(delta, 1);
            }
            t_->assert_consistent(where + ", acted");
        }
    }
}

}  // namespace
}  // namespace Client::Rule::Testing
