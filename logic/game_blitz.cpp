/*
 * Deals and plays a two-deck game in which column tops go onto foundations that accept a card one
 * rank away in either direction. Init lays out the piles from a seed, and CardTouch looks for a
 * foundation and hands the move to CardMove, which relies on CardMoveSlot for the rules and then
 * fills the JSON reply. DeckOpen refreshes the foundations from the stock without any rank check.
 * The points of one step gather in m_score, which must be reset before the step and added to
 * m_score_total before the reply is finished.
 */
#include "logic/game_blitz.h"

#include "logic/blitz_const.h"
#include "logic/engine_context.h"
#include "logic/seed_collector.h"

namespace PJ::Logic {

GameBlitz::GameBlitz(EngineContext& ctx, GAME_MODE mode, int stage)
    : VariantGame(ctx, GAME_KIND::BLITZ, mode, stage, StartScore(mode)) {}

// Static because the constructor calls it while the base class is still being built, when no
// member may be read. Modes other than the two named start at 0.
int GameBlitz::StartScore(GAME_MODE mode) {
    if (mode == GAME_MODE::KLONDIKE_TWO_NORMAL) return 100;
    if (mode == GAME_MODE::KLONDIKE_THREE_HARD) return 200;
    return 0;
}

void GameBlitz::Init(int seed, int /*difficulty*/) {
    CreateCard(seed);
    StartDeal(StartScore(m_game_mode));
    TurnTopsUp();
}

// The seed alone must fix the layout, so the generator is seeded before the shuffle and then also
// picks the columns. Adding, dropping or reordering a draw changes the deal that existing seeds
// give.
void GameBlitz::CreateCard(int seed) {
    SequenceID& ids = m_ctx.Ids();
    m_Play.Init(BlitzConst::COUNT_SLOT_PLAY, ids);
    m_Deck.Init(BlitzConst::COUNT_SLOT_DECK, ids);
    m_Trash.Init(BlitzConst::COUNT_SLOT_TRASH, ids);
    m_Free.Init(0, ids);
    Base::RandomSeed& random = m_ctx.Random();
    random.Init(seed);
    m_DummyCard.Init();
    m_DummyCard.CreateDeckFour(ids);
    m_DummyCard.CreateDeckFour(ids);
    m_DummyCard.Shuffle(random);
    const auto& deck = m_DummyCard.m_data;
    size_t next = 0;
    while (next < static_cast<size_t>(BlitzConst::COUNT_CARD_PLAY)) {
        const int c = random.Range(0, BlitzConst::COUNT_SLOT_PLAY);
        // The check comes before the card is added, so a column can end with MAX_COLUMN_DEAL + 1
        // cards. A full column costs a draw but no card, and the loop ends only if the columns
        // together have room for COUNT_CARD_PLAY.
        if (m_Play[c].Count() > BlitzConst::MAX_COLUMN_DEAL) continue;
        m_Play[c].AddCard(deck[next++]);
    }
    for (; next < deck.size(); ++next) m_Deck[0].AddCard(deck[next]);
    m_DummyCard.Init();
}

void GameBlitz::InitSlot(Json& table) {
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

std::string GameBlitz::CheckResume(const Json& jData) const {
    ResumeShape shape;
    shape.groups = {{"SlotPlay", BlitzConst::COUNT_SLOT_PLAY},
                    {"SlotDeck", BlitzConst::COUNT_SLOT_DECK},
                    {"SlotTrash", BlitzConst::COUNT_SLOT_TRASH}};
    shape.kinds = {CARD_KIND::SPADE, CARD_KIND::DIAMOND, CARD_KIND::HEART, CARD_KIND::CLOVER};
    shape.decks = 2;
    return CheckResumeShape(jData, shape);
}

void GameBlitz::Init(int seed, const Json& jData) { ResumeCommon(seed, jData); }

bool GameBlitz::CheckRuleAdd(const Card* card1, const Card* card2) const {
    if (card1 == nullptr || card2 == nullptr) return false;
    const int d = card2->m_card_no - card1->m_card_no;
    // Suit plays no part, and the order of the two cards does not matter. King and Ace differ by
    // 13 - 1 = 12 and so adjoin, while Queen and Ace differ by 11 and do not.
    return d == 1 || d == -1 || d == 12 || d == -12;
}

bool GameBlitz::CheckMadeCard(const std::vector<Card>& cards) const {
    return IsCompletedRun(cards, BlitzConst::COUNT_MADE_CARD);
}

bool GameBlitz::CardMoveSlot(int target_slot_id, int touch_slot_id, const std::vector<int>& selected_card_id,
                             std::vector<Card>& selected_cards) {
    Selection sel;
    if (!Select(target_slot_id, touch_slot_id, selected_card_id, sel)) return false;
    if (sel.touch->Kind() != SLOT_KIND::PLAY || sel.target->Kind() != SLOT_KIND::TRASH) return false;
    // An empty foundation has no last card, so CheckRuleAdd turns the move down; DeckOpen is what
    // can put a card there.
    if (!CheckRuleAdd(sel.target->Last(), &sel.touch->m_Cards.m_data[sel.base])) return false;
    m_score += 10;
    Take(sel, selected_cards);
    return true;
}

void GameBlitz::CardMove(Json& table, int target_slot_id, int touch_slot_id, const std::vector<int>& selected_card_id) {
    m_score = 0;
    std::vector<Card> moved;
    if (!CardMoveSlot(target_slot_id, touch_slot_id, selected_card_id, moved)) {
        m_score = 0;
        return Refuse(table, Command::CARD_MOVE);
    }
    ++m_move_total;
    WriteMoveCard(table, target_slot_id, touch_slot_id, moved);
    m_score += 5 * m_Play.OpenCard(table);
    WriteGameClear(table, {&m_Play});
    m_score_total += m_score;
    WriteStep(table, Command::CARD_MOVE);
}

void GameBlitz::DeckOpen(Json& table, int /*cnt*/) {
    m_score = 0;
    SlotInfo& stock = m_Deck[0];
    if (stock.Empty()) return Refuse(table, Command::DECK_OPEN);
    Json dealt = Json::array();
    // Each foundation gets at most one card, and a short stock serves the first ones only: with
    // two cards left, foundations 0 and 1 are covered. Unlike CardMove, this leaves m_move_total
    // alone.
    for (int k = 0; k < m_Trash.Count() && !stock.Empty(); ++k) {
        // Copied before pop_back, because Last points into the vector that is about to shrink.
        Card card = *stock.Last();
        stock.m_Cards.m_data.pop_back();
        card.m_isCardFront = true;
        m_Trash[k].AddCard(card);
        Json e = Json::object();
        e["Card"] = card.DataHash();
        e["TrashSlotID"] = m_Trash[k].ID();
        dealt.push_back(std::move(e));
    }
    table["DeckCard"] = std::move(dealt);
    table["DeckSlotID"] = stock.ID();
    WriteStep(table, Command::DECK_OPEN);
}

void GameBlitz::CardTouch(Json& table, int touch_slot_id) {
    SlotInfo* touch = FindSlot(touch_slot_id);
    if (touch == nullptr) return;
    if (touch->Kind() != SLOT_KIND::PLAY || touch->Empty()) return Refuse(table, Command::CARD_TOUCH);
    const Card& top = *touch->Last();
    for (const SlotInfo& f : m_Trash.m_slots) {
        // The first foundation that fits wins, even when a later one would fit too.
        if (CheckRuleAdd(f.Last(), &top)) return CardMove(table, f.ID(), touch_slot_id, {top.m_id});
    }
    table["ret"] = 2;
    table["Command"] = static_cast<int>(Command::CARD_TOUCH);
}

bool GameBlitz::Play(int count, int /*tot_try*/, int /*seed_init*/, Data::DataStageInfo& info,
                     const std::function<void(int)>& onProgress) {
    m_count = count;
    const int mode = static_cast<int>(m_game_mode);
    const int list = mode >= 1 && mode <= 3 ? mode : 0;
    return SeedCollector::Collect(m_ctx, count, list, info, m_seed, onProgress, [this](int seed) { Init(seed, 0); });
}

}  // namespace PJ::Logic
