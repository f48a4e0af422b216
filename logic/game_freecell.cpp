/*
 * Plays FreeCell, from the numbered deal to moves, undo and tap-to-move. CreateCard turns a seed
 * into the layout, and a seed of 0 asks for one to be picked first. CardTouch only chooses a
 * destination and passes it to CardMove, which validates through CardMoveSlot and then scores the
 * step, so a tapped move obeys the same rules as a dragged one. The step score in m_score is set
 * up by CardMove, adjusted by CardMoveSlot and added to m_score_total once it has been limited.
 * Undo rebuilds the piles from an earlier reply.
 */
#include "logic/game_freecell.h"

#include <algorithm>

#include "core/util/json_wrapper.h"
#include "logic/engine_context.h"
#include "logic/freecell_const.h"
#include "logic/freecell_deals.h"
#include "logic/seed_collector.h"

namespace PJ::Logic {
namespace {

constexpr int kSeedFallbackRange = 1000000;

bool IsRed(const Data::DataCard& c) { return c.m_card_kind == CARD_KIND::DIAMOND || c.m_card_kind == CARD_KIND::HEART; }

}  // namespace

GameFreecell::GameFreecell(EngineContext& ctx, GAME_MODE mode, int stage)
    : VariantGame(ctx, GAME_KIND::FREECELL, mode, stage, 0) {}

// ---- Deal -------------------------------------------------------------------------------------

void GameFreecell::Init(int seed, int /*difficulty*/) {
    CreateCard(seed);
    StartDeal(0);
}

// Seed 0 is replaced before the generator is seeded: the hard and easy modes draw from their own
// deal lists, and other modes take a number from the fallback range. Cards are turned face up as
// they are dealt, so Init needs no later step to open the column tops.
void GameFreecell::CreateCard(int seed) {
    SequenceID& ids = m_ctx.Ids();
    m_Play.Init(FreecellConst::COUNT_SLOT_PLAY, ids);
    m_Free.Init(FreecellConst::COUNT_SLOT_FREE, ids);
    m_Trash.Init(FreecellConst::COUNT_SLOT_TRASH, ids);
    m_Deck.Init(0, ids);
    if (seed == 0) {
        Base::UnseededRandom& random = m_ctx.Unseeded();
        if (m_game_mode == GAME_MODE::FREECELL_HARD) {
            seed = FreecellDeals::Hard()[static_cast<size_t>(Base::DrawIndex(random, FreecellDeals::HARD_COUNT))];
        } else if (m_game_mode == GAME_MODE::FREECELL_EASY) {
            seed = FreecellDeals::Easy()[static_cast<size_t>(Base::DrawIndex(random, FreecellDeals::EASY_COUNT))];
        } else {
            seed = random.Range(0, kSeedFallbackRange);
        }
    }
    Base::RandomSeed& random = m_ctx.Random();
    random.Init(seed);
    m_DummyCard.Init();
    m_DummyCard.CreateFreecell(ids);
    auto& deck = m_DummyCard.m_data;
    for (int p = 0; p < 52; ++p) {
        const int r = random.Next();
        // Picks one of the cards not yet dealt, since q always lies between p and 51 for a
        // non-negative r. At p = 0, r = 100 gives 100 % 52 = 48 and q = 3, so card 3 is dealt
        // first. The numbered deals depend on this exact arithmetic, on one draw per card and on
        // the starting order of the deck.
        const int q = 51 - (r % (52 - p));
        std::swap(deck[static_cast<size_t>(p)], deck[static_cast<size_t>(q)]);
        Card& card = deck[static_cast<size_t>(p)];
        card.m_isCardFront = true;
        // Dealing goes round the columns, so with eight of them the first four get seven cards and
        // the others six.
        m_Play[p % FreecellConst::COUNT_SLOT_PLAY].AddCard(card);
    }
    m_DummyCard.Init();
}

void GameFreecell::InitSlot(Json& table) {
    m_Play.DataHash(table);
    m_Free.DataHash(table);
    m_Trash.DataHash(table);
    table["ret"] = 0;
    table["Command"] = static_cast<int>(Command::SLOT_INIT);
    table["MoveCount"] = m_move_total;
    table["Score"] = m_score_total;
    table["Seed"] = m_init_seed;
    table["PlayKey"] = m_guid ? Json(*m_guid) : Json(nullptr);
}

// ---- Resume -----------------------------------------------------------------------------------

std::string GameFreecell::CheckResume(const Json& jData) const {
    ResumeShape shape;
    shape.groups = {{"SlotPlay", FreecellConst::COUNT_SLOT_PLAY},
                    {"SlotFree", FreecellConst::COUNT_SLOT_FREE, 1},
                    {"SlotTrash", FreecellConst::COUNT_SLOT_TRASH}};
    shape.kinds = {CARD_KIND::SPADE, CARD_KIND::DIAMOND, CARD_KIND::HEART, CARD_KIND::CLOVER};
    return CheckResumeShape(jData, shape);
}

void GameFreecell::Init(int seed, const Json& jData) { ResumeCommon(seed, jData); }

// ---- Rules ------------------------------------------------------------------------------------

bool GameFreecell::CheckAttachCard(const Card* card1, const Card* card2) const {
    if (card2 == nullptr) return false;
    if (card1 == nullptr) return true;
    return card1->m_card_no - card2->m_card_no == 1 && IsRed(*card1) != IsRed(*card2);
}

bool GameFreecell::CheckRuleAdd(const Card* card1, const Card* card2) const {
    if (card2 == nullptr) return false;
    if (card1 == nullptr) return card2->m_card_no == 1;
    return card1->m_card_kind == card2->m_card_kind && card2->m_card_no - card1->m_card_no == 1;
}

bool GameFreecell::CheckFreeAdd(const Card* card1, const Card* /*card2*/) const { return card1 == nullptr; }

// With two free cells and one empty column that is not the target, (2 + 1) * 2 = 6 cards may move.
// If that empty column is itself the target, it cannot serve as a stopover and the limit drops to
// 3.
bool GameFreecell::CheckMove(int target_slot_id, int touch_slot_id, int count) const {
    const SlotInfo* target = m_Play.Find(target_slot_id);
    const SlotInfo* touch = m_Play.Find(touch_slot_id);
    // Find searches the columns only, so a missing result means a free cell, a foundation or an
    // unknown ID; the limit does not apply, and Select and the switch in CardMoveSlot decide
    // instead.
    if (target == nullptr || touch == nullptr) return true;
    const int free = m_Free.EmptyCardSlot();
    int empty = m_Play.EmptyCardSlot();
    if (target->Empty()) --empty;
    int capacity = free + 1;
    for (int i = 0; i < empty; ++i) capacity *= 2;
    return count <= std::max(1, capacity);
}

// ---- Steps ------------------------------------------------------------------------------------

bool GameFreecell::CardMoveSlot(int target_slot_id, int touch_slot_id, const std::vector<int>& selected_card_id,
                                std::vector<Card>& selected_cards) {
    if (!CheckMove(target_slot_id, touch_slot_id, static_cast<int>(selected_card_id.size()))) return false;
    Selection sel;
    if (!Select(target_slot_id, touch_slot_id, selected_card_id, sel)) return false;
    const Card& first = sel.touch->m_Cards.m_data[sel.base];
    const bool from_trash = sel.touch->Kind() == SLOT_KIND::TRASH;
    switch (sel.target->Kind()) {
        case SLOT_KIND::FREE:
            if (!CheckFreeAdd(sel.target->Last(), &first)) return false;
            if (from_trash) m_score -= 10;
            break;
        case SLOT_KIND::TRASH:
            // A foundation card may not go to another foundation. Without this test an Ace could
            // hop between empty foundations and earn 10 points each time.
            if (from_trash || !CheckRuleAdd(sel.target->Last(), &first)) return false;
            m_score += 10;
            break;
        case SLOT_KIND::PLAY:
            if (!CheckAttachCard(sel.target->Last(), &first)) return false;
            if (from_trash) m_score -= 10;
            break;
        default: return false;
    }
    // Runs only after every check has passed, so a refused move leaves the piles as they were. The
    // reference first points into the source pile and should not be used after this.
    Take(sel, selected_cards);
    return true;
}

void GameFreecell::CardMove(Json& table, int target_slot_id, int touch_slot_id, const std::vector<int>& selected_card_id) {
    // Every accepted move costs a point, so a card sent to a foundation nets 9 and one taken back
    // from it -11.
    m_score = -1;
    std::vector<Card> moved;
    if (!CardMoveSlot(target_slot_id, touch_slot_id, selected_card_id, moved)) {
        // Clears the -1 set above, so that a refused move carries no cost.
        m_score = 0;
        return Refuse(table, Command::CARD_MOVE);
    }
    ++m_move_total;
    WriteMoveCard(table, target_slot_id, touch_slot_id, moved);
    WriteGameClear(table, {&m_Play, &m_Free});
    // Keeps the total from going below zero by shrinking the step itself. With a total of 5 and a
    // step of -11, the step becomes -5 and the total 0, so the two still agree.
    if (m_score_total + m_score < 0) m_score = -m_score_total;
    m_score_total += m_score;
    WriteStep(table, Command::CARD_MOVE);
}

bool GameFreecell::Undo(Json& table, const Json& resp) {
    if (JsonWrapper::GetInt(resp, "Command", -1) != static_cast<int>(Command::CARD_MOVE)) return false;
    // The reversal is tried on a copy and committed only if it succeeds, so a reply that no longer
    // matches the piles changes nothing.
    Piles piles = CopyPiles();
    if (!UndoMoveCard(resp, piles)) return false;
    CommitPiles(std::move(piles));
    WriteUndo(table, resp, +1, true);
    return true;
}

// ---- Tap-to-move ------------------------------------------------------------------------------

void GameFreecell::CardTouch(Json& table, int touch_slot_id) {
    SlotInfo* touch = FindSlot(touch_slot_id);
    if (touch == nullptr) return;
    std::vector<Card> run;
    if (touch->Kind() == SLOT_KIND::PLAY) {
        run = RunOf(*touch);
    } else if (const Card* top = touch->Last()) {
        run.push_back(*top);
    }
    if (run.empty()) return Refuse(table, Command::CARD_TOUCH);
    const bool to_foundation = touch->Kind() != SLOT_KIND::TRASH;
    const Card& top = run.back();
    auto first_foundation = [&]() -> const SlotInfo* {
        for (const SlotInfo& f : m_Trash.m_slots) {
            if (&f != touch && CheckRuleAdd(f.Last(), &top)) return &f;
        }
        return nullptr;
    };
    std::vector<MoveCost> costs;
    // A card goes up at once only if it is at most one above the lowest foundation value. With
    // that value at 3, a 4 goes up, while a 5 is first offered to the columns, where it may still
    // be needed to hold a lower card.
    if (to_foundation && m_Trash.MinNumberLastCard() + 1 >= top.m_card_no) {
        if (const SlotInfo* f = first_foundation()) costs.push_back({f->ID(), 1, 1, false});
    }
    if (costs.empty()) {
        const int n = m_Play.Count();
        // The scan starts at a random column and wraps round, so the order of the candidates is
        // not always left to right.
        const int s = m_ctx.Random().Range(0, n);
        const bool whole = touch->Kind() == SLOT_KIND::PLAY && static_cast<int>(run.size()) == touch->Count();
        for (size_t i = 0; i < run.size(); ++i) {
            // Each i tries a shorter tail of the run, with run[i] as the card that must fit the
            // column. For a run of five, i = 2 moves the last three cards.
            const int move_card = static_cast<int>(run.size() - i);
            for (int j = 0; j < n; ++j) {
                const SlotInfo& column = m_Play[(s + j) % n];
                if (&column == touch) continue;
                // Moving an entire column into an empty one would only swap their places.
                if (column.Empty() && whole) continue;
                // CheckMove is asked here as well because CardMoveSlot would refuse a longer run
                // after it had been chosen.
                if (!CheckMove(column.ID(), touch_slot_id, move_card) || !CheckAttachCard(column.Last(), &run[i])) continue;
                const int made = column.Empty() ? move_card : LinkCountOf(column) + move_card + 1;
                costs.push_back({column.ID(), move_card, made, false});
            }
        }
    }
    if (costs.empty() && to_foundation) {
        if (const SlotInfo* f = first_foundation()) costs.push_back({f->ID(), 1, 1, false});
    }
    if (costs.empty() && touch->Kind() == SLOT_KIND::PLAY) {
        for (const SlotInfo& cell : m_Free.m_slots) {
            if (cell.Empty()) {
                costs.push_back({cell.ID(), 1, 1, false});
                break;
            }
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
    // The moving cards are the tail of the run, listed from the deepest one up to the top card.
    for (size_t i = run.size() - static_cast<size_t>(c.move_card); i < run.size(); ++i) ids.push_back(run[i].m_id);
    CardMove(table, c.slot_id, touch_slot_id, ids);
}

// ---- Seed collection --------------------------------------------------------------------------

bool GameFreecell::Play(int count, int /*tot_try*/, int /*seed_init*/, Data::DataStageInfo& info,
                        const std::function<void(int)>& onProgress) {
    m_count = count;
    int list = 0;
    switch (m_game_mode) {
        case GAME_MODE::SPIDER_ONE_EASY:
        case GAME_MODE::FREECELL_EASY: list = 1; break;
        case GAME_MODE::SPIDER_TWO_NORMAL:
        case GAME_MODE::FREECELL_NORMAL: list = 2; break;
        case GAME_MODE::SPIDER_FOUR_HARD:
        case GAME_MODE::FREECELL_HARD: list = 3; break;
        default: break;
    }
    return SeedCollector::Collect(m_ctx, count, list, info, m_seed, onProgress, [this](int seed) { Init(seed, 0); });
}

}  // namespace PJ::Logic
