/*
 * Plays Klondike and also grades seeds by letting a simple automatic player try them many times.
 * In normal play, Init deals, CardTouch or the caller picks a move, CardMove and DeckOpen carry it
 * out and fill the JSON reply, and Undo reads such a reply back to reverse it. In grading, the
 * counting Play calls the single-seed Play for each try, which loops over AIRun until the game is
 * won, given up or out of steps. Deals draw on the seeded generator while the automatic player
 * draws on the unseeded one, so tries of one seed share a layout but not their moves.
 */
#include "logic/game_klonedike.h"

#include <algorithm>
#include <chrono>
#include <climits>

#include "core/util/json_wrapper.h"
#include "logic/engine_context.h"
#include "logic/klondike_const.h"

namespace PJ::Logic {
namespace {

constexpr int kSeedFallbackRange = 10000000;

bool IsRed(const Data::DataCard& c) { return c.m_card_kind == CARD_KIND::DIAMOND || c.m_card_kind == CARD_KIND::HEART; }

const char* ModeName(GAME_MODE mode) {
    // There is no default label, so compilers that check enum switches can point out a newly added
    // mode. The return below the switch covers values outside the enum.
    switch (mode) {
        case GAME_MODE::NONE: return "NONE";
        case GAME_MODE::SPIDER_ONE_EASY: return "SPIDER_ONE_EASY";
        case GAME_MODE::SPIDER_TWO_NORMAL: return "SPIDER_TWO_NORMAL";
        case GAME_MODE::SPIDER_FOUR_HARD: return "SPIDER_FOUR_HARD";
        case GAME_MODE::KLONDIKE_ONE_EASY: return "KLONDIKE_ONE_EASY";
        case GAME_MODE::KLONDIKE_TWO_NORMAL: return "KLONDIKE_TWO_NORMAL";
        case GAME_MODE::KLONDIKE_THREE_HARD: return "KLONDIKE_THREE_HARD";
        case GAME_MODE::FREECELL_EASY: return "FREECELL_EASY";
        case GAME_MODE::FREECELL_NORMAL: return "FREECELL_NORMAL";
        case GAME_MODE::FREECELL_HARD: return "FREECELL_HARD";
    }
    return "NONE";
}

}  // namespace

// Candidates are not compared: the last one in the list wins, so the order in which
// CanMovePlayCard adds them is the priority. An empty list gives -1.
int GameKlonedike::MovingCost::BestCost(const std::vector<MovingCost>& costs) {
    return costs.empty() ? -1 : static_cast<int>(costs.size()) - 1;
}

std::string GameKlonedike::ResultInfo::Description() const {
    std::string events;
    // Each event brings its own tab, which is why m_card follows without one. A result with two
    // events therefore has two more columns than a result with none.
    for (const std::string& e : m_evnet) events += e + "\t";
    return std::to_string(m_seed) + "\t" + std::to_string(m_move_count) + "\t" + events + m_card + "\t" +
           std::to_string(m_try) + "\t" + std::to_string(m_success) + "\t" + std::to_string(m_fail);
}

std::string GameKlonedike::ResultInfo::DescriptionWinRate() const {
    return std::to_string(m_seed) + "\t" + std::to_string(m_success) + "\t" + std::to_string(m_fail);
}

GameKlonedike::GameKlonedike(EngineContext& ctx, GAME_MODE mode, int stage)
    : VariantGame(ctx, GAME_KIND::KLONDIKE, mode, stage, 0) {}

// ---- Deal -------------------------------------------------------------------------------------

void GameKlonedike::Init(int seed, int difficulty) {
    m_clear_seed = 0;
    if (seed == 0) {
        if (const Data::DataStageList* data = m_ctx.StageData(KlondikeConst::PATH_GAMEDATALIST)) {
            if (const Data::DataStageInfo* stage = data->GetStage(m_stage)) seed = GetSeed(difficulty, *stage);
        }
    }
    if (seed == 0) {
        // Needed again because GetSeed may have stored a clear value from an entry whose seed is
        // 0, and that value would not belong to the random deal.
        m_clear_seed = 0;
        seed = m_ctx.Unseeded().Range(0, kSeedFallbackRange);
    }
    CreateCard(seed);
    StartDeal(0);
    TurnTopsUp();
}

int GameKlonedike::GetSeed(int difficulty, const Data::DataStageInfo& stage_info) {
    // Difficulties 2 and 3 have their own lists, and every other value, including 0, uses list 1.
    const std::vector<Data::SeedInfo>& list = stage_info.key_seed(difficulty == 3 ? 3 : difficulty == 2 ? 2 : 1);
    if (list.empty()) return 0;
    const Data::SeedInfo& picked = list[static_cast<size_t>(Base::DrawIndex(m_ctx.Unseeded(), static_cast<int>(list.size())))];
    m_clear_seed = picked.clear;
    return picked.seed;
}

void GameKlonedike::CreateCard(int seed) {
    SequenceID& ids = m_ctx.Ids();
    m_Play.Init(KlondikeConst::COUNT_SLOT_PLAY, ids);
    m_Deck.Init(KlondikeConst::COUNT_SLOT_DECK, ids);
    m_Free.Init(KlondikeConst::COUNT_SLOT_FREE, ids);
    m_Trash.Init(KlondikeConst::COUNT_SLOT_TRASH, ids);
    // Must come before the shuffle, which is the only use of the generator in the deal, so that a
    // seed gives the same layout each time.
    m_ctx.Random().Init(seed);
    m_DummyCard.Init();
    m_DummyCard.Create(1, ids);
    m_DummyCard.Shuffle(m_ctx.Random());
    auto& deck = m_DummyCard.m_data;
    size_t next = 0;
    for (int i = 0; i < KlondikeConst::COUNT_SLOT_PLAY; ++i) {
        // Column i receives i + 1 cards, so the first gets one and the seventh seven; seven
        // columns take 28 cards and the rest go to the stock.
        for (int n = 0; n <= i; ++n) m_Play[i].AddCard(deck[next++]);
    }
    for (; next < deck.size(); ++next) m_Deck[0].AddCard(deck[next]);
    // The variable deck refers to this scratch pile, so the reset has to wait until the last card
    // has been handed out.
    m_DummyCard.Init();
}

void GameKlonedike::InitSlot(Json& table) {
    m_Play.DataHash(table);
    m_Deck.DataHash(table);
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

std::string GameKlonedike::CheckResume(const Json& jData) const {
    ResumeShape shape;
    shape.groups = {{"SlotPlay", KlondikeConst::COUNT_SLOT_PLAY},
                    {"SlotDeck", KlondikeConst::COUNT_SLOT_DECK},
                    {"SlotFree", KlondikeConst::COUNT_SLOT_FREE},
                    {"SlotTrash", KlondikeConst::COUNT_SLOT_TRASH}};
    shape.kinds = {CARD_KIND::SPADE, CARD_KIND::DIAMOND, CARD_KIND::HEART, CARD_KIND::CLOVER};
    return CheckResumeShape(jData, shape);
}

void GameKlonedike::Init(int seed, const Json& jData) { ResumeCommon(seed, jData); }

// ---- Rules ------------------------------------------------------------------------------------

bool GameKlonedike::CheckAttachCard(const Card* card1, const Card* card2) const {
    if (card2 == nullptr) return false;
    // Only a King may open an empty column.
    if (card1 == nullptr) return card2->m_card_no == 13;
    // card1 is the card already on the column, so a red 8 goes on a black 9: 9 - 8 = 1 and the
    // colours differ.
    return card1->m_card_no - card2->m_card_no == 1 && IsRed(*card1) != IsRed(*card2);
}

bool GameKlonedike::CheckRuleAdd(const Card* card1, const Card* card2) const {
    if (card2 == nullptr) return false;
    // A foundation starts with an Ace and then rises by one within the suit, so after the 4 of
    // hearts only the 5 of hearts fits.
    if (card1 == nullptr) return card2->m_card_no == 1;
    return card1->m_card_kind == card2->m_card_kind && card2->m_card_no - card1->m_card_no == 1;
}

// ---- Steps ------------------------------------------------------------------------------------

bool GameKlonedike::CardMoveSlot(int target_slot_id, int touch_slot_id, const std::vector<int>& selected_card_id,
                                 std::vector<Card>& selected_cards) {
    Selection sel;
    if (!Select(target_slot_id, touch_slot_id, selected_card_id, sel)) return false;
    const Card& first = sel.touch->m_Cards.m_data[sel.base];
    const SLOT_KIND from = sel.touch->Kind();
    switch (sel.target->Kind()) {
        case SLOT_KIND::TRASH:
            if (!CheckRuleAdd(sel.target->Last(), &first)) return false;
            // A move from one foundation to another earns nothing. Since taking a card back to a
            // column costs 10, moving it up and down again cannot gain points.
            if (from == SLOT_KIND::PLAY || from == SLOT_KIND::DECK) m_score += 10;
            break;
        case SLOT_KIND::PLAY:
            if (!CheckAttachCard(sel.target->Last(), &first)) return false;
            if (from == SLOT_KIND::TRASH) m_score -= 10;
            if (from == SLOT_KIND::DECK) m_score += 5;
            break;
        default: return false;
    }
    Take(sel, selected_cards);
    return true;
}

void GameKlonedike::CardMove(Json& table, int target_slot_id, int touch_slot_id, const std::vector<int>& selected_card_id) {
    m_score = 0;
    std::vector<Card> moved;
    if (!CardMoveSlot(target_slot_id, touch_slot_id, selected_card_id, moved)) {
        m_score = 0;
        return Refuse(table, Command::CARD_MOVE);
    }
    ++m_move_total;
    WriteMoveCard(table, target_slot_id, touch_slot_id, moved);
    // Uncovering cards is part of the same step, so it has to happen after the cards have left and
    // before m_score is added to the total. A column card sent to a foundation that uncovers one
    // card brings 10 + 5 = 15.
    m_score += 5 * m_Play.OpenCard(table);
    WriteGameClear(table, {&m_Deck, &m_Free, &m_Play});
    m_score_total += m_score;
    WriteStep(table, Command::CARD_MOVE);
}

int GameKlonedike::DrawCount(int cnt) const {
    // A count given by the caller takes precedence over the mode; 0 or less means the mode
    // decides.
    if (cnt >= 1) return cnt;
    if (m_game_mode == GAME_MODE::KLONDIKE_THREE_HARD) return 3;
    if (m_game_mode == GAME_MODE::KLONDIKE_TWO_NORMAL) return 2;
    return 1;
}

void GameKlonedike::DeckOpen(Json& table, int cnt) {
    m_score = 0;
    SlotInfo& stock = m_Deck[0];
    SlotInfo& waste = m_Free[0];
    if (stock.Empty() && waste.Empty()) return Refuse(table, Command::DECK_OPEN);
    // Counted only after the refusal above, so pressing an exhausted stock is not a move. Turning
    // the waste over does count as one.
    ++m_move_total;
    if (stock.Empty()) {
        m_Deck.SwapSlot(stock, waste);
        auto& cards = stock.m_Cards.m_data;
        // Cards leave the stock from the end of the vector, so the order must be turned round for
        // the next pass to repeat the first. A waste of A, B, C with C on top becomes C, B, A, and
        // A is drawn first again.
        std::reverse(cards.begin(), cards.end());
        for (Card& c : cards) c.m_isCardFront = false;
        table["Reload"] = true;
        table["FreeSlotID"] = waste.ID();
    } else {
        table["Reload"] = false;
        // A short stock gives what it has: asking for three with two left draws two, and the waste
        // is turned over only on the next call.
        const int n = std::min(DrawCount(cnt), stock.Count());
        Json drawn = Json::array();
        for (int i = 0; i < n; ++i) {
            Card card = *stock.Last();
            stock.m_Cards.m_data.pop_back();
            card.m_isCardFront = true;
            waste.AddCard(card);
            Json e = Json::object();
            e["Card"] = card.DataHash();
            e["FreeSlotID"] = waste.ID();
            drawn.push_back(std::move(e));
        }
        table["DeckCard"] = std::move(drawn);
    }
    m_score_total += m_score;
    table["DeckSlotID"] = stock.ID();
    WriteStep(table, Command::DECK_OPEN);
}

// Works on a copy of the piles and commits it only when every check has passed, so an entry that
// does not match the current game returns false and changes nothing. The Reload, DeckSlotID and
// DeckCard values written by DeckOpen are what tell it how to reverse a draw.
bool GameKlonedike::Undo(Json& table, const Json& resp) {
    const int command = JsonWrapper::GetInt(resp, "Command", -1);
    Piles piles = CopyPiles();
    if (command == static_cast<int>(Command::CARD_MOVE)) {
        // The reverse of the order in CardMove: the uncovered card is turned back before the moved
        // cards return on top of it.
        if (!UndoOpenCard(resp, piles) || !UndoMoveCard(resp, piles)) return false;
    } else if (command == static_cast<int>(Command::DECK_OPEN)) {
        SlotInfo& stock = piles.deck[0];
        SlotInfo& waste = piles.free[0];
        if (JsonWrapper::GetInt(resp, "DeckSlotID", 0) != stock.ID()) return false;
        if (JsonWrapper::GetBoolean(resp, "Reload", false)) {
            // Turning the waste over leaves it empty, so cards lying there mean that later draws
            // have not been undone yet.
            if (!waste.Empty()) return false;
            piles.deck.SwapSlot(stock, waste);
            auto& cards = waste.m_Cards.m_data;
            // Repeats the swap and reversal of DeckOpen, which restores the old order because
            // reversing twice changes nothing.
            std::reverse(cards.begin(), cards.end());
            for (Card& c : cards) c.m_isCardFront = true;
        } else {
            const Json* drawn = JsonWrapper::GetArray(resp, "DeckCard");
            if (drawn == nullptr) return false;
            // Walks the drawn cards backwards because the last one drawn lies on top of the waste.
            // Each ID must match before the card goes back to the stock face down.
            for (auto it = drawn->rbegin(); it != drawn->rend(); ++it) {
                const Card* top = waste.Last();
                if (top == nullptr || top->m_id != JsonWrapper::GetInt(JsonWrapper::GetObject(*it, "Card"), "CardID", 0))
                    return false;
                Card card = *top;
                waste.m_Cards.m_data.pop_back();
                card.m_isCardFront = false;
                stock.AddCard(card);
            }
        }
    } else {
        return false;
    }
    CommitPiles(std::move(piles));
    WriteUndo(table, resp, +1, false);
    return true;
}

// ---- Tap-to-move ------------------------------------------------------------------------------

void GameKlonedike::CardTouch(Json& table, int touch_slot_id) {
    SlotInfo* touch = FindSlot(touch_slot_id);
    if (touch == nullptr) return;
    if (touch->Kind() == SLOT_KIND::DECK) return Refuse(table, Command::CARD_TOUCH);
    std::vector<Card> run;
    if (touch->Kind() == SLOT_KIND::PLAY) {
        run = RunOf(*touch);
    } else if (const Card* top = touch->Last()) {
        run.push_back(*top);
    }
    if (run.empty()) return Refuse(table, Command::CARD_TOUCH);
    std::vector<MoveCost> costs;
    for (const SlotInfo& f : m_Trash.m_slots) {
        // Only the last card of the run is offered, as foundations are built one card at a time.
        if (&f != touch && CheckRuleAdd(f.Last(), &run.back())) costs.push_back({f.ID(), 1, 1, false});
    }
    if (costs.empty()) {
        const int n = m_Play.Count();
        const int s = m_ctx.Random().Range(0, n);
        const bool whole = touch->Kind() == SLOT_KIND::PLAY && static_cast<int>(run.size()) == touch->Count();
        for (size_t i = 0; i < run.size(); ++i) {
            for (int j = 0; j < n; ++j) {
                const SlotInfo& column = m_Play[(s + j) % n];
                if (&column == touch) continue;
                const Card* t = column.Last();
                // A King that already heads its column gains nothing from moving to an empty one,
                // so a run that makes up the whole pile skips empty columns.
                if (t == nullptr && whole) continue;
                if (!CheckAttachCard(t, &run[i])) continue;
                // The cards from run[i] to the end move together. For a run of four, i = 1 moves
                // three cards and leaves one behind.
                const int move_card = static_cast<int>(run.size() - i);
                const int made = t == nullptr ? move_card : LinkCountOf(column) + move_card + 1;
                costs.push_back({column.ID(), move_card, made, false});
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
    for (size_t i = run.size() - static_cast<size_t>(c.move_card); i < run.size(); ++i) ids.push_back(run[i].m_id);
    CardMove(table, c.slot_id, touch_slot_id, ids);
}

// ---- Auto player ------------------------------------------------------------------------------

bool GameKlonedike::CanMovePlayCard(MovingCost& move) {
    Base::UnseededRandom& random = m_ctx.Unseeded();
    const int n = m_Play.Count();
    const int a = Base::DrawIndex(random, n);
    for (int si = 0; si < n; ++si) {
        const SlotInfo& source = m_Play[(a + si) % n];
        const std::vector<Card> run = RunOf(source);
        if (run.empty()) continue;
        const int b = Base::DrawIndex(random, n);
        for (int ti = 0; ti < n; ++ti) {
            const SlotInfo& target = m_Play[(b + ti) % n];
            if (&target == &source) continue;
            // Moving a whole column into an empty one would leave the position as it was and could
            // repeat forever.
            if (target.Empty() && static_cast<int>(run.size()) == source.Count()) continue;
            const std::vector<Card> target_run = RunOf(target);
            for (size_t k = 0; k < run.size(); ++k) {
                if (!CheckAttachCard(target.Last(), &run[k])) continue;
                // Cards may only join a run headed by a higher card than their own. An 8 under a
                // 10 and 9 may not move to a bare 9, since 10 >= 9, while an 8 under a 9 may join
                // a run headed by a 10. This stops the same cards from going back and forth
                // between two runs.
                if (!target_run.empty() && run.front().m_card_no >= target_run.front().m_card_no) continue;
                move.touch_slot_id = source.ID();
                move.target_slot_id = target.ID();
                move.touch_card_no = run[k].m_card_no;
                move.selected_card_id.clear();
                for (size_t i = k; i < run.size(); ++i) move.selected_card_id.push_back(run[i].m_id);
                return true;
            }
        }
    }
    const SlotInfo& waste = m_Free[0];
    if (const Card* top = waste.Last()) {
        const int s = Base::DrawIndex(random, n);
        for (int j = 0; j < n; ++j) {
            const SlotInfo& column = m_Play[(s + j) % n];
            if (!CheckAttachCard(column.Last(), top)) continue;
            move = MovingCost{waste.ID(), column.ID(), top->m_card_no, {top->m_id}};
            return true;
        }
    }
    // Waste and columns are both collected here, and BestCost takes the last entry. The last
    // foundation with a fitting card therefore wins, and for that foundation a column goes ahead
    // of the waste.
    std::vector<MovingCost> costs;
    for (const SlotInfo& f : m_Trash.m_slots) {
        if (const Card* top = waste.Last(); top != nullptr && CheckRuleAdd(f.Last(), top))
            costs.push_back({waste.ID(), f.ID(), top->m_card_no, {top->m_id}});
        for (const SlotInfo& column : m_Play.m_slots) {
            const Card* top = column.Last();
            if (top != nullptr && CheckRuleAdd(f.Last(), top)) costs.push_back({column.ID(), f.ID(), top->m_card_no, {top->m_id}});
        }
    }
    const int best = MovingCost::BestCost(costs);
    if (best < 0) return false;
    move = costs[static_cast<size_t>(best)];
    return true;
}

// Makes one step: a card move if there is one, otherwise a draw from the stock. The counter rises
// on every call and returns to 0 after a card move, so it measures how long the game has gone
// without one. Once it reaches the limit, the game is given up even if a move was found.
void GameKlonedike::AIRun(Json& table) {
    MovingCost move;
    const bool found = CanMovePlayCard(move);
    ++m_ai_card_move_count;
    if (found && m_ai_card_move_count < AI_MOVES_WITHOUT_PROGRESS) {
        CardMove(table, move.target_slot_id, move.touch_slot_id, move.selected_card_id);
        m_ai_card_move_count = 0;
        return;
    }
    if ((m_Deck[0].Empty() && m_Free[0].Empty()) || m_ai_card_move_count >= AI_MOVES_WITHOUT_PROGRESS) {
        // The value 10 is the signal by which the single-seed Play recognises a game that has been
        // given up.
        table["ret"] = 10;
        table["Command"] = static_cast<int>(Command::CARD_MOVE);
        return;
    }
    // Stock and waste cannot both be empty here, so DeckOpen either draws or turns the waste over
    // and does not refuse.
    DeckOpen(table, 1);
}

// ---- Seed grading -----------------------------------------------------------------------------

bool GameKlonedike::Play(int seed, ResultInfo& result) {
    Init(seed, 0);
    result.m_evnet.clear();
    result.m_card.clear();
    for (const SlotInfo& column : m_Play.m_slots) {
        if (const Card* top = column.Last()) result.m_card += top->Info();
        result.m_card += " ";
    }
    for (int step = 0; step < SIM_MAX_STEPS; ++step) {
        // A fresh table for each step, so that a ret or GameClear value from an earlier step
        // cannot be mistaken for the current one.
        Json table = Json::object();
        AIRun(table);
        if (JsonWrapper::GetInt(table, "ret", -1) == 10) return false;
        if (const Json* clear = JsonWrapper::GetObject(table, "GameClear"); clear != nullptr && clear->contains("Success")) {
            // Set only on a win, so after several tries the result holds the move count of the
            // last one that was won.
            result.m_move_count = JsonWrapper::GetInt(table, "MoveCount", 0);
            return true;
        }
    }
    return false;
}

std::string GameKlonedike::ReportName() const {
    return std::string("SIM_KLONDIKE_") + ModeName(m_game_mode) + "_" + std::to_string(m_stage) + "_" +
           m_ctx.GetClock().LocalTimeStampText() + ".txt";
}

// Grades seeds upward from seed_init until count results are kept, a budget is spent or the int
// range ends. It fills the lists in info as it goes and writes the report at the end, also for an
// incomplete run. False means that the search stopped early or the report could not be written;
// seeds already added to info stay there in both cases.
bool GameKlonedike::Play(int count, int /*tot_try*/, int seed_init, Data::DataStageInfo& info,
                         const std::function<void(int)>& onProgress, const GradeBudget& budget, const TryFn& try_fn) {
    const int third = count / 3;
    const int edge = count - 2 * third;
    const auto started = std::chrono::steady_clock::now();
    bool complete = true;
    int64_t graded = 0;
    // Wider than int so that it can step past INT_MAX and be caught by the loop check instead of
    // overflowing.
    int64_t seed = seed_init;
    while (static_cast<int>(m_result.size()) < count) {
        // A budget of 0 or less means no limit. The budgets are checked between seeds only, so a
        // seed that has been started gets all its tries even if the time runs out meanwhile.
        if (seed > INT_MAX || (budget.max_seeds > 0 && graded >= budget.max_seeds) ||
            (budget.max_seconds > 0.0 &&
             std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() >= budget.max_seconds)) {
            complete = false;
            break;
        }
        const int s = static_cast<int>(seed++);
        if (s == 0) continue;  // seed 0 would deal a different game every try
        ++graded;
        ResultInfo r;
        m_ctx.Random().Init(s);
        r.m_seed = m_ctx.Random().Seed();
        r.m_try = SIM_TRIES;
        for (int i = 0; i < SIM_TRIES; ++i) {
            // A supplied try_fn replaces the automatic player and then has to fill in the
            // remaining fields of the result itself.
            const bool won = try_fn ? try_fn(s, r) : Play(s, r);
            if (won) {
                ++r.m_success;
            } else {
                ++r.m_fail;
            }
        }
        if (r.m_success > 0) {
            // Fewer wins mean a harder list: 19 wins go to list 3, 20 to 69 to list 2, and 70 or
            // more to list 1. Seeds without a single win are dropped.
            const int list = r.m_success < 20 ? 3 : r.m_success < 70 ? 2 : 1;
            const int capacity = list == 2 ? third : edge;
            std::vector<Data::SeedInfo>& target = info.key_seed(list);
            // Entries already in info count towards the capacity. Once a list is full, further
            // seeds of that grade are discarded and the search goes on for the others, so a rare
            // grade can keep it running until a budget ends it.
            if (static_cast<int>(target.size()) < capacity) {
                target.push_back({r.m_seed, r.m_success});
                m_result.push_back(r);
            }
        }
        // Called for every graded seed, kept or not, so the same value can be reported several
        // times in a row.
        if (onProgress) onProgress(static_cast<int>(m_result.size()) + 1);
    }
    if (!m_result.empty()) {
        std::vector<std::string> lines;
        for (const ResultInfo& r : m_result) lines.push_back(r.Description());
        // Emptied before the file is written, so the next call starts counting from zero even if
        // the write fails.
        m_result.clear();
        const std::string name = ReportName();
        if (!m_ctx.Files().WriteLines(name, lines)) {
            m_ctx.Log().Error("logic", "simulator report " + name + " could not be written");
            return false;
        }
    }
    if (!complete) m_ctx.Log().Error("logic", "grading incomplete: the seeds ran out before the lists filled");
    return complete;
}

}  // namespace PJ::Logic
