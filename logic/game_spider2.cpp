/*
 * Deals and plays a one-deck Spider game: a seed becomes seven columns and four stock piles, and
 * each request is answered in a Json table. A move and a stock deal end alike: completed runs
 * leave, uncovered cards turn, the clear check is written and the score is summed. A tap ranks the
 * possible targets and then runs as an ordinary move. m_score holds the change of one step,
 * m_score_total the running sum. An Init method has to set up the piles before a step is played.
 */
#include "logic/game_spider2.h"

#include "core/util/json_wrapper.h"
#include "logic/engine_context.h"
#include "logic/seed_collector.h"
#include "logic/spider2_const.h"

namespace PJ::Logic {

GameSpider2::GameSpider2(EngineContext& ctx, GAME_MODE mode, int stage)
    : VariantGame(ctx, GAME_KIND::SPIDER2, mode, stage, StartScore(mode)) {}

bool GameSpider2::PlaysMode(GAME_MODE mode) { return !SetKinds(mode).empty(); }

int GameSpider2::StartScore(GAME_MODE mode) {
    if (mode == GAME_MODE::SPIDER_TWO_NORMAL) return 600;
    if (mode == GAME_MODE::SPIDER_FOUR_HARD) return 800;
    return 500;
}

// Four entries for each playable mode, so in the two-suit mode both suits come twice. The empty
// list for other modes is what PlaysMode and CheckResume test to turn a mode down.
std::vector<CARD_KIND> GameSpider2::SetKinds(GAME_MODE mode) {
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

void GameSpider2::Init(int seed, int /*difficulty*/) {
    CreateCard(seed);
    StartDeal(StartScore(m_game_mode));
    TurnTopsUp();
}

// The order of calls fixes the deal: slots draw their ids before the cards do, and the generator
// is seeded before the shuffle, so the same seed and mode repeat the layout. m_DummyCard holds the
// deck only while it is dealt out.
void GameSpider2::CreateCard(int seed) {
    SequenceID& ids = m_ctx.Ids();
    m_Play.Init(Spider2Const::COUNT_SLOT_PLAY, ids);
    m_Deck.Init(Spider2Const::COUNT_SLOT_DECK, ids);
    m_Trash.Init(Spider2Const::COUNT_SLOT_TRASH, ids);
    m_Free.Init(0, ids);
    m_ctx.Random().Init(seed);
    m_DummyCard.Init();
    CardList::Create(SetKinds(m_game_mode), m_DummyCard.m_data, ids);
    m_DummyCard.Shuffle(m_ctx.Random());
    const auto& deck = m_DummyCard.m_data;
    size_t next = 0;
    // Column i gets i + 1 cards, so seven columns take 28 and 24 stay for the stock. The bound on
    // next covers a mode with no deck.
    for (int i = 0; i < Spider2Const::COUNT_SLOT_PLAY; ++i) {
        for (int n = 0; n <= i && next < deck.size(); ++n) m_Play[i].AddCard(deck[next++]);
    }
    // Filled from the last pile down with 7, 7 and 7, so pile 0 gets the remaining 3; CheckResume
    // expects the short pile there.
    for (int pile = Spider2Const::COUNT_SLOT_DECK - 1; pile >= 0; --pile) {
        for (int n = 0; n < Spider2Const::COUNT_STOCK_PILE && next < deck.size(); ++n) m_Deck[pile].AddCard(deck[next++]);
    }
    m_DummyCard.Init();
}

void GameSpider2::InitSlot(Json& table) {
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

std::string GameSpider2::CheckResume(const Json& jData) const {
    ResumeShape shape;
    shape.groups = {{"SlotPlay", Spider2Const::COUNT_SLOT_PLAY},
                    {"SlotDeck", Spider2Const::COUNT_SLOT_DECK, Spider2Const::COUNT_STOCK_PILE},
                    {"SlotTrash", Spider2Const::COUNT_SLOT_TRASH, Spider2Const::COUNT_MADE_CARD}};
    shape.kinds = SetKinds(m_game_mode);
    if (shape.kinds.empty()) return "mode is not a Spider mode";
    // Has to come before the checks below, which dereference the arrays without a null test and
    // count on the shape having been checked.
    if (std::string why = CheckResumeShape(jData, shape); !why.empty()) return why;
    const Json& deck = *JsonWrapper::GetArray(jData, "SlotDeck");
    for (size_t i = 0; i < deck.size(); ++i) {
        const size_t n = JsonWrapper::GetArray(deck[i], "Cards")->size();
        if (n != 0 && n != 7 && !(n == 3 && i == 0)) return "a stock pile holds " + std::to_string(n) + " cards";
    }
    for (const Json& pile : *JsonWrapper::GetArray(jData, "SlotTrash")) {
        if (!JsonWrapper::GetArray(pile, "Cards")->empty() && !IsFoundationRun(pile))
            return "a foundation does not hold one complete run";
    }
    return "";
}

void GameSpider2::Init(int seed, const Json& jData) { ResumeCommon(seed, jData); }

// ---- Rules ------------------------------------------------------------------------------------

bool GameSpider2::CheckAttachCard(const Card* card1, const Card* card2) const {
    // card1 is the top of the receiving column, card2 the deepest card to move. No card2 fails
    // even on an empty column; an empty column takes any card, and an 8 takes a 7 of any suit.
    if (card2 == nullptr) return false;
    if (card1 == nullptr) return true;
    return card1->m_card_no - card2->m_card_no == 1;
}

bool GameSpider2::CheckLinkCard(const Card* card1, const Card* card2) const {
    if (card1 == nullptr || card2 == nullptr) return false;
    return CheckAttachCard(card1, card2) && card1->m_card_kind == card2->m_card_kind;
}

bool GameSpider2::CheckMadeCard(const std::vector<Card>& cards) const {
    return IsCompletedRun(cards, Spider2Const::COUNT_MADE_CARD);
}

// ---- Steps ------------------------------------------------------------------------------------

bool GameSpider2::CardMoveSlot(int target_slot_id, int touch_slot_id, const std::vector<int>& selected_card_id,
                               std::vector<Card>& selected_cards) {
    Selection sel;
    if (!Select(target_slot_id, touch_slot_id, selected_card_id, sel)) return false;
    if (sel.touch->Kind() != SLOT_KIND::PLAY || sel.target->Kind() != SLOT_KIND::PLAY) return false;
    // Only the deepest moved card meets the target, so it alone is compared. Take follows the last
    // check, so a refusal comes before it.
    if (!CheckAttachCard(sel.target->Last(), &sel.touch->m_Cards.m_data[sel.base])) return false;
    Take(sel, selected_cards);
    return true;
}

void GameSpider2::MadeCard(Json& table) { MoveCompletedRuns(&table, Spider2Const::COUNT_MADE_CARD); }

void GameSpider2::CardMove(Json& table, int target_slot_id, int touch_slot_id, const std::vector<int>& selected_card_id) {
    m_score = 0;
    std::vector<Card> moved;
    if (!CardMoveSlot(target_slot_id, touch_slot_id, selected_card_id, moved)) return Refuse(table, Command::CARD_MOVE);
    ++m_move_total;
    m_score -= 1;
    WriteMoveCard(table, target_slot_id, touch_slot_id, moved);
    // Runs leave before cards are turned, because a run taken off can uncover a face-down card
    // that OpenCard has to turn in the same step.
    MadeCard(table);
    m_Play.OpenCard(table);
    WriteGameClear(table, {&m_Play});
    m_score_total += m_score;
    WriteStep(table, Command::CARD_MOVE);
}

void GameSpider2::DeckOpen(Json& table, int /*cnt*/) {
    m_score = 0;
    // The index of the pile dealt, negative when the deal is refused, so it is checked before it
    // indexes m_Deck below. Unlike CardMove, this method itself subtracts no point.
    const int order = DealStockPile(&table);
    if (order < 0) return Refuse(table, Command::DECK_OPEN);
    MadeCard(table);
    m_Play.OpenCard(table);
    WriteGameClear(table, {&m_Play});
    m_score_total += m_score;
    table["DeckSlotID"] = m_Deck[order].ID();
    WriteStep(table, Command::DECK_OPEN);
}

bool GameSpider2::Undo(Json& table, const Json& resp) {
    const int command = JsonWrapper::GetInt(resp, "Command", -1);
    if (command != static_cast<int>(Command::CARD_MOVE) && command != static_cast<int>(Command::DECK_OPEN)) return false;
    // The undo works on copies that replace the real piles only once each part has succeeded, so a
    // resp that fails halfway leaves the game as it was. The move or deal began the step and is
    // undone last.
    Piles piles = CopyPiles();
    if (!UndoMadeCard(resp, piles) || !UndoOpenCard(resp, piles)) return false;
    if (command == static_cast<int>(Command::CARD_MOVE) ? !UndoMoveCard(resp, piles) : !UndoStockDeal(resp, piles))
        return false;
    CommitPiles(std::move(piles));
    WriteUndo(table, resp, -1, false);
    return true;
}

// ---- Tap-to-move ------------------------------------------------------------------------------

void GameSpider2::CardTouch(Json& table, int touch_slot_id) {
    SlotInfo* touch = m_Play.Find(touch_slot_id);
    if (touch == nullptr || touch->Empty()) return Refuse(table, Command::CARD_TOUCH);
    const std::vector<Card> run = RunOf(*touch);
    std::vector<MoveCost> costs;
    const int n = m_Play.Count();
    const int s = m_ctx.Random().Range(0, n);
    const bool whole = static_cast<int>(run.size()) == touch->Count();
    for (size_t i = 0; i < run.size(); ++i) {
        const int move_card = static_cast<int>(run.size() - i);
        for (int j = 0; j < n; ++j) {
            const SlotInfo& column = m_Play[(s + j) % n];
            if (&column == touch) continue;
            const Card* t = column.Last();
            // Moving a whole column into an empty one would only swap their places.
            if (t == nullptr && whole) continue;
            if (!CheckAttachCard(t, &run[i])) continue;
            const bool same = t != nullptr && t->m_card_kind == run[i].m_card_kind;
            const int made = t == nullptr ? move_card : LinkCountOf(column) + move_card + 1;
            costs.push_back({column.ID(), move_card, made, same});
        }
    }
    const int best = MoveCost::BestCost(costs);
    if (best < 0) {
        table["ret"] = 2;
        table["Command"] = static_cast<int>(Command::CARD_TOUCH);
        return;
    }
    const MoveCost& c = costs[static_cast<size_t>(best)];
    std::vector<int> ids;
    // The chosen cards are the last move_card of the run: 2 out of 5 start at index 3. CardMove
    // then checks them like a move sent by the player.
    for (size_t i = run.size() - static_cast<size_t>(c.move_card); i < run.size(); ++i) ids.push_back(run[i].m_id);
    CardMove(table, c.slot_id, touch_slot_id, ids);
}

// ---- Seed collection --------------------------------------------------------------------------

bool GameSpider2::Play(int count, int /*tot_try*/, int /*seed_init*/, Data::DataStageInfo& info,
                       const std::function<void(int)>& onProgress) {
    m_count = count;
    // A mode without a deck falls back to list 0. The seeds are tried through the callback, which
    // deals each one on this game.
    const int list = PlaysMode(m_game_mode) ? static_cast<int>(m_game_mode) : 0;
    return SeedCollector::Collect(m_ctx, count, list, info, m_seed, onProgress, [this](int seed) { Init(seed, 0); });
}

}  // namespace PJ::Logic
