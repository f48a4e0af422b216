/*
 * Runs a two-deck Spider game: it deals from a seed, restores saved boards, and applies moves,
 * stock deals and undo. MoveStep and DealStep share one ending, FinishStep, which takes off
 * completed runs, turns cards up, tests for a win and settles the score. They take a table pointer
 * that may be null, so a step can be played without writing a reply. m_score holds the gain of the
 * current step and m_score_total the running sum, and Undo relies on the reply of the earlier step
 * to reverse both cards and score.
 */
#include "logic/game_spider.h"

#include <algorithm>
#include <cassert>
#include <map>
#include <numeric>
#include <set>
#include <utility>

#include "core/util/json_wrapper.h"
#include "logic/engine_context.h"
#include "logic/logic_manager.h"
#include "logic/spider_const.h"

namespace PJ::Logic {
namespace {

using Json = nlohmann::json;

constexpr int kSeedFallbackRange = 10000000;

}  // namespace

GameSpider::GameSpider(EngineContext& ctx, GAME_MODE mode, int stage)
    : GameBase(ctx, GAME_KIND::SPIDER, mode, stage, SpiderConst::START_SCORE) {}

bool GameSpider::PlaysMode(GAME_MODE mode) {
    return mode == GAME_MODE::SPIDER_ONE_EASY || mode == GAME_MODE::SPIDER_TWO_NORMAL ||
           mode == GAME_MODE::SPIDER_FOUR_HARD;
}

// Gives the suits of the four 13-card sets in one deck, repeating a suit where the mode uses fewer
// than four. An empty result marks a mode that is not Spider, which CheckResume relies on.
std::vector<CARD_KIND> GameSpider::SetKinds(GAME_MODE mode) {
    switch (mode) {
        case GAME_MODE::SPIDER_ONE_EASY: return {CARD_KIND::SPADE, CARD_KIND::SPADE, CARD_KIND::SPADE, CARD_KIND::SPADE};
        case GAME_MODE::SPIDER_TWO_NORMAL:
            return {CARD_KIND::SPADE, CARD_KIND::DIAMOND, CARD_KIND::SPADE, CARD_KIND::DIAMOND};
        case GAME_MODE::SPIDER_FOUR_HARD:
            return {CARD_KIND::SPADE, CARD_KIND::DIAMOND, CARD_KIND::HEART, CARD_KIND::CLOVER};
        default: return {};
    }
}

// ---- Deal -------------------------------------------------------------------------------------

void GameSpider::Init(int seed, int /*difficulty*/) {
    m_move_total = 0;
    m_score = 0;
    m_score_total = SpiderConst::START_SCORE;
    // A Spider mode overrides the stage number, so the seed lists looked up below belong to the
    // mode.
    if (PlaysMode(m_game_mode)) m_stage = static_cast<int>(m_game_mode);
    if (const Data::DataStageList* data = m_ctx.StageData(SpiderConst::PATH_GAMEDATALIST)) {
        const Data::DataStageInfo* stage = data->GetStage(m_stage);
        if (seed == 0 && stage != nullptr) seed = GetSeed(0, *stage);
    }
    // Reached with 0 when there is no stage data, no such stage or an empty list, so a deal is
    // still possible.
    if (seed == 0) seed = m_ctx.Unseeded().Range(0, kSeedFallbackRange);
    CreateCard19(seed);
    // The check vanishes in builds with NDEBUG; that is harmless because CheckCreate changes
    // nothing.
    assert(CheckCreate());
    // Read back from the generator instead of copied from the argument, so it is the seed the
    // generator holds.
    m_init_seed = m_ctx.Random().Seed();
    m_ai_card_move_count = 0;
    m_guid = m_ctx.Uuid().NewUuid();
    TurnTopsUp();
}

// Picks a list by a weighted draw, then one seed from it; 0 means the list was empty, and Init
// then draws a number instead. Either plain or graded is set, not both.
int GameSpider::GetSeed(int /*difficulty*/, const Data::DataStageInfo& stage_info) {
    Base::UnseededRandom& random = m_ctx.Unseeded();
    const std::vector<int>* plain = nullptr;
    const std::vector<Data::SeedInfo>* graded = nullptr;
    if (m_game_mode == GAME_MODE::SPIDER_FOUR_HARD) {
        plain = &stage_info.seed(1);
    } else if (m_game_mode == GAME_MODE::SPIDER_TWO_NORMAL) {
        const int r = random.Range(0, 10000);
        // Low draws pick the rare lists: 5 takes list 3, 57 takes list 2, and anything from 100 up
        // takes list 1.
        plain = r < 10 ? &stage_info.seed(3) : r < 100 ? &stage_info.seed(2) : &stage_info.seed(1);
    } else {
        const int r = random.Range(0, 10000);
        static constexpr int kBounds[] = {10, 20, 30, 40, 50, 100, 1000, 5000, 9000};
        int list = 1;
        // The first bound above r decides, so the bounds must stay ascending. For r = 700 that is
        // 1000 at i = 6, giving list 4; r = 9000 or more matches none and keeps list 1.
        for (int i = 0; i < 9; ++i) {
            if (r < kBounds[i]) {
                list = 10 - i;
                break;
            }
        }
        graded = &stage_info.key_seed(list);
    }
    if (plain != nullptr) {
        if (plain->empty()) return 0;
        return (*plain)[static_cast<size_t>(Base::DrawIndex(random, static_cast<int>(plain->size())))];
    }
    if (graded->empty()) return 0;
    return (*graded)[static_cast<size_t>(Base::DrawIndex(random, static_cast<int>(graded->size())))].seed;
}

// Deals by drawing cards at random from an ordered double deck, so the creation order of the cards
// and each draw both shape the board for a seed.
void GameSpider::CreateCard19(int seed) {
    SequenceID& ids = m_ctx.Ids();
    m_DummyCard.Init();
    m_Play.Init(SpiderConst::COUNT_SLOT_PLAY, ids);
    m_Deck.Init(SpiderConst::COUNT_SLOT_DECK, ids);
    m_Trash.Init(SpiderConst::COUNT_SLOT_TRASH, ids);
    m_Free.Init(0, ids);
    const std::vector<CARD_KIND> kinds = SetKinds(m_game_mode);
    m_DummyCard.m_data.reserve(104);
    for (int set = 0; set < 2; ++set) CardList::Create(kinds, m_DummyCard.m_data, ids);

    std::vector<int> index(m_DummyCard.m_data.size());
    std::iota(index.begin(), index.end(), 0);
    Base::RandomSeed& random = m_ctx.Random();
    random.Init(seed);
    for (int i = 0; !index.empty(); ++i) {
        const int r = random.Range(0, static_cast<int>(index.size()));
        const Card& card = m_DummyCard.m_data[static_cast<size_t>(index[static_cast<size_t>(r)])];
        // Erasing keeps the remaining indexes in order. A quicker removal, such as swapping with
        // the last one, would change the board of existing seeds.
        index.erase(index.begin() + r);
        // The first cards fill the columns one by one, five each; the rest of the opening cards go
        // round one per column. With ten columns, i = 7 lands in column 1 and i = 50 in column 0
        // as its sixth card.
        if (i < SpiderConst::COUNT_SLOT_PLAY * 5) {
            m_Play[i / 5].AddCard(card);
        } else if (i < SpiderConst::COUNT_CARD_PLAY) {
            m_Play[i % SpiderConst::COUNT_SLOT_PLAY].AddCard(card);
        } else {
            // The remaining cards form stock piles of ten, added with AddFrontCard rather than the
            // plain AddCard used for the columns.
            m_Deck[(i - SpiderConst::COUNT_CARD_PLAY) / 10].AddFrontCard(card);
        }
    }
    m_DummyCard.Init();
}

// Builds a board backwards: complete runs start on the foundations, go one at a time to random
// columns, and are mixed by AlignMove, with stock piles lifted off the columns along the way.
void GameSpider::CreateCard(int seed) {
    SequenceID& ids = m_ctx.Ids();
    m_DummyCard.Init();
    m_Play.Init(SpiderConst::COUNT_SLOT_PLAY, ids);
    m_Deck.Init(SpiderConst::COUNT_SLOT_DECK, ids);
    m_Trash.Init(SpiderConst::COUNT_SLOT_TRASH, ids);
    m_Free.Init(0, ids);
    Base::RandomSeed& random = m_ctx.Random();
    random.Init(seed);
    if (m_game_mode == GAME_MODE::SPIDER_FOUR_HARD) {
        m_Trash.CreateDeckFour(ids);
    } else if (m_game_mode == GAME_MODE::SPIDER_TWO_NORMAL) {
        m_Trash.CreateDeckTwo(ids);
    } else {
        m_Trash.CreateDeckOne(ids);
    }
    const LogicManager& rules = m_ctx.Logic();
    int stock_piles = 0;
    for (int j = 0; m_Trash.HasCardSlot() > 0; ++j) {
        const std::vector<Card> run = m_Trash.RandomRemoveCard(random);  // King first
        m_Play.AddCards(random.Range(0, SpiderConst::COUNT_SLOT_PLAY), run);
        // Mixing grows as the board fills: 5 calls after the first run, 14 when j = 3.
        for (int k = 0; k < j * j + 5; ++k) m_Play.AlignMove(rules, random);
        // Stock piles start with the fourth run, once the columns have had some cards; eight runs
        // leave room for at most five piles.
        if (j > 2 && stock_piles < SpiderConst::COUNT_SLOT_DECK) {
            Deck();
            ++stock_piles;
        }
    }
    // Tries to fill empty columns, with a cap so that the loop ends even if one stays empty.
    for (int k = 0; k < 1001 && m_Play.EmptyCardSlot() > 0; ++k) m_Play.AlignMove(rules, random);
}

void GameSpider::Deck() {
    const int pile = m_Deck.FirstEmpty();
    if (pile < 0) return;  // no room: the columns keep their cards
    m_Deck.AddCards(pile, m_Play.RemoveLastCard());
}

// Accepts only columns of 5 or 6 cards, the two heights CreateCard19 deals.
bool GameSpider::CheckCreate() const {
    if (m_Play.CardCount() <= 0) return false;
    for (const SlotInfo& column : m_Play.m_slots) {
        if (column.Count() != 5 && column.Count() != 6) return false;
    }
    return true;
}

void GameSpider::InitSlot(Json& table) {
    m_Play.DataHash(table);
    m_Deck.DataHash(table);
    m_Trash.DataHash(table);
    table["ret"] = 0;
    table["Command"] = static_cast<int>(Command::SLOT_INIT);
    table["MoveCount"] = m_move_total;
    table["Score"] = m_score_total;
    table["Seed"] = m_init_seed;
    table["PlayKey"] = m_guid ? Json(*m_guid) : Json(nullptr);
}

// ---- Resume -----------------------------------------------------------------------------------

std::string GameSpider::CheckResume(const Json& jData) const {
    ResumeShape shape;
    shape.groups = {{"SlotPlay", SpiderConst::COUNT_SLOT_PLAY},
                    {"SlotDeck", SpiderConst::COUNT_SLOT_DECK, SpiderConst::COUNT_SLOT_PLAY},
                    {"SlotTrash", SpiderConst::COUNT_SLOT_TRASH, SpiderConst::COUNT_MADE_CARD}};
    shape.kinds = SetKinds(m_game_mode);
    shape.decks = 2;
    // Tested before the shape check, which would otherwise have no suits to compare with.
    if (shape.kinds.empty()) return "mode is not a Spider mode";
    if (std::string why = CheckResumeShape(jData, shape); !why.empty()) return why;
    // The pointers are used without a null test here and below, so the shape check has to pass
    // first.
    for (const Json& pile : *JsonWrapper::GetArray(jData, "SlotDeck")) {
        const size_t n = JsonWrapper::GetArray(pile, "Cards")->size();
        // A pile is either used up or still whole, because a stock deal gives one card to each
        // column.
        if (n != 0 && n != static_cast<size_t>(SpiderConst::COUNT_SLOT_PLAY))
            return "a stock pile holds " + std::to_string(n) + " cards";
    }
    for (const Json& pile : *JsonWrapper::GetArray(jData, "SlotTrash")) {
        if (!JsonWrapper::GetArray(pile, "Cards")->empty() && !IsFoundationRun(pile))
            return "a foundation does not hold one complete run";
    }
    return "";
}

// Restores a board without judging it; CheckResume does that. A group absent from jData leaves the
// current piles in place, and a missing Info keeps the current move count and total.
void GameSpider::Init(int seed, const Json& jData) {
    SequenceID& ids = m_ctx.Ids();
    m_ctx.Random().Init(seed);
    m_init_seed = m_ctx.Random().Seed();
    // A resumed game has no play key, so InitSlot writes null for it.
    m_guid.reset();
    m_score = 0;
    m_ai_card_move_count = 0;
    if (const Json* info = JsonWrapper::GetObject(jData, "Info")) {
        m_move_total = JsonWrapper::GetInt(info, "Move", 0);
        m_score_total = JsonWrapper::GetInt(info, "Score", 0);
    }
    if (const Json* deck = JsonWrapper::GetArray(jData, "SlotDeck")) m_Deck.Init(*deck, ids);
    if (const Json* trash = JsonWrapper::GetArray(jData, "SlotTrash")) m_Trash.Init(*trash, ids);
    if (const Json* play = JsonWrapper::GetArray(jData, "SlotPlay")) m_Play.Init(*play, ids);
}

// ---- Rules ------------------------------------------------------------------------------------

bool GameSpider::CheckMadeCard(const std::vector<Card>& cards) const {
    return IsCompletedRun(cards, SpiderConst::COUNT_MADE_CARD);
}

// ---- Steps ------------------------------------------------------------------------------------

bool GameSpider::CardMoveSlot(int target_slot_id, int touch_slot_id, const std::vector<int>& selected_card_id,
                              std::vector<Card>& selected_cards) {
    Selection sel;
    if (!Select(target_slot_id, touch_slot_id, selected_card_id, sel)) return false;
    // Only column to column is allowed, so stock and foundation cards cannot be moved by hand. The
    // card at sel.base is the one that must fit on the target.
    if (sel.touch->Kind() != SLOT_KIND::PLAY || sel.target->Kind() != SLOT_KIND::PLAY) return false;
    if (!CheckAttachCard(sel.target->Last(), &sel.touch->m_Cards.m_data[sel.base])) return false;
    Take(sel, selected_cards);
    return true;
}

void GameSpider::CardMove(Json& table, int target_slot_id, int touch_slot_id, const std::vector<int>& selected_card_id) {
    MoveStep(&table, target_slot_id, touch_slot_id, selected_card_id);
}

// The requested count is ignored: one call deals one pile.
void GameSpider::DeckOpen(Json& table, int /*cnt*/) { DealStep(&table); }

GameSpider::StepOutcome GameSpider::MoveStep(Json* table, int target_slot_id, int touch_slot_id,
                                             const std::vector<int>& selected_card_id) {
    StepOutcome outcome;
    // Cleared before the attempt, so a refused move leaves no gain from the step before.
    m_score = 0;
    std::vector<Card> moved;
    if (!CardMoveSlot(target_slot_id, touch_slot_id, selected_card_id, moved)) {
        if (table) Refuse(*table, Command::CARD_MOVE);
        outcome.ret = 1;
        return outcome;
    }
    ++m_move_total;
    // Each accepted move costs a point; the total changes only later, in ApplyGain.
    m_score -= 1;
    if (table) WriteMoveCard(*table, target_slot_id, touch_slot_id, moved);
    FinishStep(table, Command::CARD_MOVE, outcome);
    return outcome;
}

GameSpider::StepOutcome GameSpider::DealStep(Json* table) {
    StepOutcome outcome;
    m_score = 0;
    const int order = DealStockPile(table);
    // A negative index means nothing was dealt, so neither the move count nor the score is
    // touched.
    if (order < 0) {
        if (table) Refuse(*table, Command::DECK_OPEN);
        outcome.ret = 1;
        return outcome;
    }
    outcome.dealt = true;
    ++m_move_total;
    m_score -= 1;
    FinishStep(table, Command::DECK_OPEN, outcome);
    if (table) (*table)["DeckSlotID"] = m_Deck[order].ID();
    return outcome;
}

void GameSpider::FinishStep(Json* table, Command command, StepOutcome& outcome) {
    // Runs come off before OpenCard, since removing one can uncover a face-down card that must
    // then be turned. The win test follows both, when the columns have their final cards.
    outcome.made = MoveCompletedRuns(table, SpiderConst::COUNT_MADE_CARD) > 0;
    outcome.opened = m_Play.OpenCard(table) > 0;
    outcome.cleared = m_Play.CardCount() == 0;
    if (table) WriteGameClear(*table, {&m_Play});
    // Has to precede WriteStep, because it may still change both m_score and the total.
    ApplyGain();
    if (table) WriteStep(*table, command);
}

// Keeps the total at 0 or above and cuts the gain to what was really lost. With a total of 3 and a
// gain of -5, the total becomes 0 and the gain -3, so an undo gets back to 3.
void GameSpider::ApplyGain() {
    const int before = m_score_total;
    m_score_total += m_score;
    if (m_score_total < 0) {
        m_score_total = 0;
        m_score = -before;
    }
}

// ---- Undo -------------------------------------------------------------------------------------

bool GameSpider::Undo(Json& table, const Json& resp) {
    const int command = JsonWrapper::GetInt(resp, "Command", -1);
    if (command != static_cast<int>(Command::CARD_MOVE) && command != static_cast<int>(Command::DECK_OPEN)) return false;
    // All work is done on a copy, so a failure at any stage returns false with the live board
    // unchanged.
    Piles piles = CopyPiles();
    // Reverses FinishStep from its end: opened cards are turned back first, then completed runs
    // return, and only then is the move or deal itself taken back.
    if (!UndoOpenCard(resp, piles) || !UndoMadeCard(resp, piles, PileScope::Columns)) return false;
    if (command == static_cast<int>(Command::CARD_MOVE) ? !UndoMoveCard(resp, piles, PileScope::Columns)
                                                        : !UndoStockDeal(resp, piles))
        return false;
    CommitPiles(std::move(piles));
    const int gain = JsonWrapper::GetInt(resp, "ScoreGain", 0);
    // An undo counts as a move too, so the count goes up, not down.
    ++m_move_total;
    m_score = -gain;
    // Subtracting a negative gain returns points: a total of 499 with a gain of -1 becomes 500,
    // and the reply reports a gain of 1.
    m_score_total = std::max(0, m_score_total - gain);
    table["ret"] = 0;
    table["Command"] = static_cast<int>(Command::UNDO);
    table["MoveCount"] = m_move_total;
    table["Score"] = m_score_total;
    table["ScoreGain"] = m_score;
    return true;
}

}  // namespace PJ::Logic
