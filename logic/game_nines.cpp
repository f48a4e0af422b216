/*
 * Deals one deck into columns and plays touched column tops onto a single chain, m_Free[0]. When a
 * touched card does not fit, CardTouch has MadeCard empty the chain first, then sends the card
 * through CardMove, which finds an empty chain and accepts it. m_score holds the gain of the
 * current step, and m_touch_gain keeps CardMove from wiping what MadeCard has just earned. Deals
 * and shuffles both draw from the generator in m_ctx, so the number and order of draws decide the
 * board.
 */
#include "logic/game_nines.h"

#include <cstdint>

#include "logic/engine_context.h"
#include "logic/nines_const.h"
#include "logic/seed_collector.h"

namespace PJ::Logic {

GameNines::GameNines(EngineContext& ctx, GAME_MODE mode, int stage) : VariantGame(ctx, GAME_KIND::NINES, mode, stage, 0) {}

int GameNines::NextSeed(int seed) {
    // The sum is done unsigned because signed overflow is undefined: 2147483647 goes on to
    // -2147483648, while -1 gives 0 and is turned into 1.
    const auto next = static_cast<int32_t>(static_cast<uint32_t>(seed) + 1u);
    return next == 0 ? 1 : next;
}

void GameNines::Init(int seed, int /*difficulty*/) {
    CreateCard(seed);
    // The first deal counts as n = 1, so at most MAX_DEALS boards are built. Each redeal steps on
    // from the seed the generator reports, not from the argument.
    for (int n = 1; !CheckCreate(); ++n) {
        if (n >= MAX_DEALS) {
            m_ctx.Log().Error("logic", "no Nines deal with two chaining tops; the last deal is kept");
            break;
        }
        CreateCard(NextSeed(m_ctx.Random().Seed()));
    }
    StartDeal(0);
    // Done once, after the loop, because each CreateCard sets up the columns afresh.
    TurnTopsUp();
}

void GameNines::CreateCard(int seed) {
    SequenceID& ids = m_ctx.Ids();
    m_Play.Init(NinesConst::COUNT_SLOT_PLAY, ids);
    m_Deck.Init(NinesConst::COUNT_SLOT_DECK, ids);
    m_Free.Init(NinesConst::COUNT_SLOT_FREE, ids);
    m_Trash.Init(NinesConst::COUNT_SLOT_TRASH, ids);
    Base::RandomSeed& random = m_ctx.Random();
    // Seeding comes before the shuffle and the column draws, since both use this generator.
    random.Init(seed);
    m_DummyCard.Init();
    m_DummyCard.CreateDeckFour(ids);
    m_DummyCard.Shuffle(random);
    const auto& deck = m_DummyCard.m_data;
    size_t next = 0;
    // Two cards go to each column first, so none starts empty whatever the draws below give.
    for (int c = 0; c < NinesConst::COUNT_SLOT_PLAY; ++c) {
        m_Play[c].AddCard(deck[next++]);
        m_Play[c].AddCard(deck[next++]);
    }
    // Stops with two cards undealt: from 52 cards and nine columns, 18 are placed above and 32
    // here.
    while (deck.size() - next > 2) {
        const int c = random.Range(0, NinesConst::COUNT_SLOT_PLAY);
        // The count is read before adding, so a column can reach MAX_COLUMN_DEAL + 1 cards. A
        // rejected column still uses up a draw, so changing the limit changes the boards of
        // existing seeds.
        if (m_Play[c].Count() > NinesConst::MAX_COLUMN_DEAL) continue;
        m_Play[c].AddCard(deck[next++]);
    }
    m_DummyCard.Init();
}

bool GameNines::CheckCreate() const {
    const int n = m_Play.Count();
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            const Card* a = m_Play[i].Last();
            const Card* b = m_Play[j].Last();
            // A null first card means an empty chain to CheckRuleAdd and would be accepted, hence
            // the guard. One order per pair is enough, as the rule is symmetric for two real
            // cards.
            if (a != nullptr && CheckRuleAdd(a, b)) return true;
        }
    }
    return false;
}

void GameNines::InitSlot(Json& table) {
    // The stock is left out because a deal puts no cards in it.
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

std::string GameNines::CheckResume(const Json& jData) const {
    ResumeShape shape;
    shape.groups = {{"SlotPlay", NinesConst::COUNT_SLOT_PLAY},
                    {"SlotDeck", NinesConst::COUNT_SLOT_DECK, 0},
                    {"SlotFree", NinesConst::COUNT_SLOT_FREE},
                    {"SlotTrash", NinesConst::COUNT_SLOT_TRASH}};
    shape.kinds = {CARD_KIND::SPADE, CARD_KIND::DIAMOND, CARD_KIND::HEART, CARD_KIND::CLOVER};
    // A saved board need not hold the whole deck: two cards are never dealt, and a lone chain card
    // is dropped for good.
    shape.subset = true;
    if (std::string why = CheckResumeShape(jData, shape); !why.empty()) return why;
    int cards = 0;
    // Runs only after the shape check, because operator[] on a const Json needs the key to exist.
    for (const char* key : {"SlotPlay", "SlotFree", "SlotTrash"}) {
        for (const Json& pile : jData[key]) cards += static_cast<int>(pile["Cards"].size());
    }
    if (cards > NinesConst::COUNT_CARD_PLAY) return "more cards than a deal puts in play";
    return "";
}

void GameNines::Init(int seed, const Json& jData) { ResumeCommon(seed, jData); }

// Suits play no part. A null card1 stands for an empty chain, which takes any card; a difference
// of 12 joins the two ends, as in 13 - 1.
bool GameNines::CheckRuleAdd(const Card* card1, const Card* card2) const {
    if (card2 == nullptr) return false;
    if (card1 == nullptr) return true;
    const int d = card2->m_card_no - card1->m_card_no;
    return d == 1 || d == -1 || d == 12 || d == -12;
}

// Empties the chain and adds any gain to m_score, so the caller resets m_score beforehand. An
// empty chain writes nothing.
void GameNines::MadeCard(Json& table) {
    SlotInfo& chain = m_Free[0];
    auto& cards = chain.m_Cards.m_data;
    const int n = chain.Count();
    if (n == 1) {
        Json e = cards.back().DataHash();
        e["SlotID"] = chain.ID();
        Json deleted = Json::array();
        deleted.push_back(std::move(e));
        table["DeleteCard"] = std::move(deleted);
        cards.clear();
    } else if (n >= 2) {
        SlotInfo& foundation = m_Trash[0];
        Json trash_cards = Json::array();
        // Cards leave from the newest end, so Order 0 is the last card chained and the foundation
        // receives them reversed.
        for (int order = 0; !cards.empty(); ++order) {
            Json c = cards.back().DataHash();
            c["Order"] = order;
            trash_cards.push_back(std::move(c));
            foundation.AddCard(cards.back());
            cards.pop_back();
        }
        Json e = Json::object();
        e["PlaySlotID"] = chain.ID();
        e["TrashSlotID"] = foundation.ID();
        e["TrashCard"] = std::move(trash_cards);
        Json made = Json::array();
        made.push_back(std::move(e));
        table["MadeCard"] = std::move(made);
        // Uses the length read before the loop emptied the chain; four cards give 4 * 4 * 10 =
        // 160.
        m_score += n * n * 10;
    }
}

void GameNines::CardTouch(Json& table, int touch_slot_id) {
    SlotInfo& chain = m_Free[0];
    if (touch_slot_id == chain.ID()) {
        table["ret"] = 2;
        table["Command"] = static_cast<int>(Command::CARD_TOUCH);
        return;
    }
    SlotInfo* touch = m_Play.Find(touch_slot_id);
    if (touch == nullptr || touch->Empty()) return Refuse(table, Command::CARD_TOUCH);
    const Card x = *touch->Last();
    m_score = 0;
    if (!CheckRuleAdd(chain.Last(), &x)) MadeCard(table);
    m_touch_gain = true;
    CardMove(table, chain.ID(), touch_slot_id, {x.m_id});
    m_touch_gain = false;
}

bool GameNines::CardMoveSlot(int target_slot_id, int touch_slot_id, const std::vector<int>& selected_card_id,
                             std::vector<Card>& selected_cards) {
    Selection sel;
    if (!Select(target_slot_id, touch_slot_id, selected_card_id, sel)) return false;
    // Cards move only from a column to the chain; these checks stand before Take, which does the
    // move.
    if (sel.touch->Kind() != SLOT_KIND::PLAY || sel.target->Kind() != SLOT_KIND::FREE) return false;
    if (!CheckRuleAdd(sel.target->Last(), &sel.touch->m_Cards.m_data[sel.base])) return false;
    Take(sel, selected_cards);
    return true;
}

void GameNines::CardMove(Json& table, int target_slot_id, int touch_slot_id, const std::vector<int>& selected_card_id) {
    // A direct call starts from zero, while a call from CardTouch carries the gain of the chain it
    // closed.
    if (!m_touch_gain) m_score = 0;
    std::vector<Card> moved;
    if (!CardMoveSlot(target_slot_id, touch_slot_id, selected_card_id, moved)) {
        m_score = 0;
        return Refuse(table, Command::CARD_MOVE);
    }
    ++m_move_total;
    WriteMoveCard(table, target_slot_id, touch_slot_id, moved);
    m_Play.OpenCard(table);
    WriteGameClear(table, {&m_Play});
    m_score_total += m_score;
    WriteStep(table, Command::CARD_MOVE);
}

void GameNines::DealColumns(std::vector<Card>& cards) {
    Base::RandomSeed& random = m_ctx.Random();
    size_t next = 0;
    // Ends only if the columns have room for all the cards, so callers empty the columns first.
    // Unlike the opening deal, a column may get none.
    while (next < cards.size()) {
        const int c = random.Range(0, NinesConst::COUNT_SLOT_PLAY);
        if (m_Play[c].Count() > NinesConst::MAX_COLUMN_DEAL) continue;
        Card card = cards[next++];
        card.m_isCardFront = false;
        m_Play[c].AddCard(card);
    }
}

// Redeals only the column cards; chain, foundation, score and move count stay as they are. The
// generator is not reseeded, so the result depends on the draws made before.
void GameNines::Shuffle(Json& table) {
    m_DummyCard.Init();
    for (SlotInfo& column : m_Play.m_slots) {
        m_DummyCard.Add(column.m_Cards.m_data);
        column.m_Cards.Init();
    }
    m_DummyCard.Shuffle(m_ctx.Random());
    DealColumns(m_DummyCard.m_data);
    m_DummyCard.Init();
    TurnTopsUp();
    m_Play.DataHash(table);
    table["ret"] = 0;
    table["Command"] = static_cast<int>(Command::SHUFFLE);
}

bool GameNines::Play(int count, int /*tot_try*/, int /*seed_init*/, Data::DataStageInfo& info,
                     const std::function<void(int)>& onProgress) {
    m_count = count;
    const int mode = static_cast<int>(m_game_mode);
    const int list = mode >= 1 && mode <= 3 ? mode : 0;
    // The callback deals into this very object, replacing its board, and Init may move on to a
    // later seed than the one passed.
    return SeedCollector::Collect(m_ctx, count, list, info, m_seed, onProgress, [this](int seed) { Init(seed, 0); });
}

}  // namespace PJ::Logic
