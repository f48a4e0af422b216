/*
 * Creates the game variants and gives them their common steps: moving cards, dealing from the
 * stock, clearing completed runs, and checking a saved game before it is resumed. A move goes
 * through Select, which only checks, and then Take, which changes the piles. Steps are described
 * in JSON lists such as "MoveCard", "DeckCard" and "MadeCard", and the Undo functions read the
 * same lists to put the cards back. They can fail after changing some piles, so they work on a
 * Piles copy that CommitPiles installs only once the whole step has been reversed.
 */
#include "logic/game_base.h"

#include <algorithm>
#include <map>
#include <set>

#include "core/util/json_wrapper.h"
#include "logic/engine_context.h"
#include "logic/game_blitz.h"
#include "logic/game_freecell.h"
#include "logic/game_klonedike.h"
#include "logic/game_nines.h"
#include "logic/game_spider.h"
#include "logic/game_spider2.h"

namespace PJ::Logic {

GameBase::GameBase(EngineContext& ctx, GAME_KIND kind, GAME_MODE mode, int stage, int start_score)
    : m_ctx(ctx), m_game_kind(kind), m_game_mode(mode), m_score_total(start_score), m_stage(stage) {}

std::unique_ptr<GameBase> GameBase::NEW(EngineContext& ctx, GAME_KIND game_kind, GAME_MODE game_mode, int stage) {
    switch (game_kind) {
        case GAME_KIND::SPIDER:
            if (!GameSpider::PlaysMode(game_mode)) return nullptr;
            return std::make_unique<GameSpider>(ctx, game_mode, stage);
        case GAME_KIND::SPIDER2:
            if (!GameSpider2::PlaysMode(game_mode)) return nullptr;
            return std::make_unique<GameSpider2>(ctx, game_mode, stage);
        // From here on the test looks at the mode alone, so it does not tie a mode to its own
        // kind.
        case GAME_KIND::KLONDIKE:
            if (!VariantGame::KnownMode(game_mode)) return nullptr;
            return std::make_unique<GameKlonedike>(ctx, game_mode, stage);
        case GAME_KIND::FREECELL:
            if (!VariantGame::KnownMode(game_mode)) return nullptr;
            return std::make_unique<GameFreecell>(ctx, game_mode, stage);
        case GAME_KIND::BLITZ:
            if (!VariantGame::KnownMode(game_mode)) return nullptr;
            return std::make_unique<GameBlitz>(ctx, game_mode, stage);
        case GAME_KIND::NINES:
            if (!VariantGame::KnownMode(game_mode)) return nullptr;
            return std::make_unique<GameNines>(ctx, game_mode, stage);
        default:
            return nullptr;
    }
}

void GameBase::MoveCardTable(Json& table, int target_slot_id, int touch_slot_id, const std::vector<Card>& selected_cards) {
    Json cards = Json::array();
    for (const Card& c : selected_cards) cards.push_back(c.DataHash());
    table["Cards"] = std::move(cards);
    table["TargetSlotID"] = target_slot_id;
    table["TouchSlotID"] = touch_slot_id;
}

SlotInfo* GameBase::FindSlot(int slot_id) {
    // Casting const away is legal because this overload runs on a non-const game; it keeps the
    // search order in one place.
    return const_cast<SlotInfo*>(static_cast<const GameBase*>(this)->FindSlot(slot_id));
}

// The first match wins, so slot ids must be unique across all four groups, not just within one.
// CheckResumeShape enforces this for resumed games.
const SlotInfo* GameBase::FindSlot(int slot_id) const {
    if (const SlotInfo* s = m_Play.Find(slot_id)) return s;
    if (const SlotInfo* s = m_Deck.Find(slot_id)) return s;
    if (const SlotInfo* s = m_Trash.Find(slot_id)) return s;
    return m_Free.Find(slot_id);
}

void GameBase::ToInfo(Json& table) const {
    m_Trash.DataHash(table);
    m_Play.DataHash(table);
    m_Deck.DataHash(table);
    m_Free.DataHash(table);
    Json info = Json::object();
    info["Kind"] = static_cast<int>(m_game_kind);
    info["Mode"] = static_cast<int>(m_game_mode);
    info["Stage"] = m_stage;
    info["Score"] = m_score_total;
    info["Move"] = m_move_total;
    info["Seed"] = m_init_seed;
    table["Info"] = std::move(info);
}

SlotInfo* GameBase::Piles::Find(int slot_id, PileScope scope) {
    if (SlotInfo* s = play.Find(slot_id)) return s;
    // With the Columns scope a record that names a stock, foundation or free pile gets null, which
    // the Undo functions treat as a mismatch.
    if (scope == PileScope::Columns) return nullptr;
    if (SlotInfo* s = deck.Find(slot_id)) return s;
    if (SlotInfo* s = trash.Find(slot_id)) return s;
    return free.Find(slot_id);
}

// Replaces all four groups, so SlotInfo pointers obtained from FindSlot before this call must be
// looked up again.
void GameBase::CommitPiles(Piles&& piles) {
    m_Play = std::move(piles.play);
    m_Deck = std::move(piles.deck);
    m_Trash = std::move(piles.trash);
    m_Free = std::move(piles.free);
}

// Changes no pile. On false `sel` may be partly filled and must not be passed to Take.
bool GameBase::Select(int target_slot_id, int touch_slot_id, const std::vector<int>& selected_card_id,
                         Selection& sel) {
    sel.touch = FindSlot(touch_slot_id);
    sel.target = FindSlot(target_slot_id);
    if (sel.touch == nullptr || sel.target == nullptr || sel.touch == sel.target) return false;
    const size_t k = selected_card_id.size();
    const auto& from = sel.touch->m_Cards.m_data;
    // The upper bound also keeps the unsigned subtraction for sel.base from wrapping.
    if (k == 0 || k > from.size()) return false;
    if (k > 1 && (sel.touch->Kind() != SLOT_KIND::PLAY || sel.target->Kind() != SLOT_KIND::PLAY)) return false;
    // With 7 cards in the pile and 3 selected, base is 4, and the cards at 4, 5 and 6 must match
    // the ids in that order.
    sel.base = from.size() - k;
    for (size_t i = 0; i < k; ++i) {
        if (from[sel.base + i].m_id != selected_card_id[i]) return false;
    }
    return true;
}

// Needs a `sel` that Select accepted. The cards are copied out before the resize destroys them,
// and the old content of `selected_cards` is replaced.
void GameBase::Take(const Selection& sel, std::vector<Card>& selected_cards) {
    auto& from = sel.touch->m_Cards.m_data;
    selected_cards.assign(from.begin() + static_cast<std::ptrdiff_t>(sel.base), from.end());
    from.resize(sel.base);
    sel.target->AddCards(selected_cards);
}

void GameBase::Refuse(Json& table, Command command) {
    table["ret"] = 1;
    table["Command"] = static_cast<int>(command);
}

// Only reports: the caller must have updated the move count, the step's gain m_score and the total
// before calling this.
void GameBase::WriteStep(Json& table, Command command) const {
    table["ret"] = 0;
    table["Command"] = static_cast<int>(command);
    table["MoveCount"] = m_move_total;
    table["Score"] = m_score_total;
    table["ScoreGain"] = m_score;
}

void GameBase::WriteMoveCard(Json& table, int target_slot_id, int touch_slot_id,
                                const std::vector<Card>& moved) const {
    Json record = Json::object();
    MoveCardTable(record, target_slot_id, touch_slot_id, moved);
    // A list even for a single move, because UndoMoveCard walks an array and rejects an empty one.
    Json list = Json::array();
    list.push_back(std::move(record));
    table["MoveCard"] = std::move(list);
}

void GameBase::WriteGameClear(Json& table, std::initializer_list<const SlotList*> groups) {
    // Starts true, so a call with no groups counts as cleared. "GameClear" is written either way,
    // and only "Success" depends on the result.
    bool empty = true;
    for (const SlotList* g : groups) empty = empty && g->CardCount() == 0;
    Json clear = Json::object();
    if (empty) clear["Success"] = 1;
    table["GameClear"] = std::move(clear);
}

// Keeps no record of which cards it turned; a step that is to be undone needs its "OpenCard" list
// written separately.
void GameBase::TurnTopsUp() {
    for (SlotInfo& column : m_Play.m_slots) {
        if (Card* top = column.Last()) top->m_isCardFront = true;
    }
}

bool GameBase::UndoOpenCard(const Json& resp, Piles& piles) {
    const Json* opened = JsonWrapper::GetArray(resp, "OpenCard");
    // A step that turned no card has no list, which is a match and not an error.
    if (opened == nullptr) return true;
    for (const Json& e : *opened) {
        SlotInfo* column = piles.play.Find(JsonWrapper::GetInt(e, "PlaySlotID", 0));
        const Json* card = JsonWrapper::GetObject(e, "Card");
        if (column == nullptr || card == nullptr) return false;
        Card* c = column->Find(JsonWrapper::GetInt(card, "CardID", 0));
        if (c == nullptr) return false;
        c->m_isCardFront = false;
    }
    return true;
}

bool GameBase::UndoMoveCard(const Json& resp, Piles& piles, PileScope scope) {
    const Json* moves = JsonWrapper::GetArray(resp, "MoveCard");
    // Unlike the other lists this one is required: a step without moved cards cannot be reversed
    // here.
    if (moves == nullptr || moves->empty()) return false;
    for (const Json& m : *moves) {
        SlotInfo* target = piles.Find(JsonWrapper::GetInt(m, "TargetSlotID", 0), scope);
        SlotInfo* touch = piles.Find(JsonWrapper::GetInt(m, "TouchSlotID", 0), scope);
        const Json* cards = JsonWrapper::GetArray(m, "Cards");
        // One pile on both sides would lose cards: with 5 cards and 2 moved, adding them gives 7
        // and the cut to base leaves 3.
        if (target == nullptr || touch == nullptr || target == touch || cards == nullptr || cards->empty()) return false;
        auto& on = target->m_Cards.m_data;
        if (cards->size() > on.size()) return false;
        const size_t base = on.size() - cards->size();
        // The recorded cards must still be the top of the target, in the same order, or the record
        // belongs to another position.
        for (size_t i = 0; i < cards->size(); ++i) {
            if (on[base + i].m_id != JsonWrapper::GetInt(&(*cards)[i], "CardID", 0)) return false;
        }
        // Copied onto the old pile before the resize below destroys the originals.
        touch->AddCards(std::vector<Card>(on.begin() + static_cast<std::ptrdiff_t>(base), on.end()));
        on.resize(base);
    }
    return true;
}

bool GameBase::UndoMadeCard(const Json& resp, Piles& piles, PileScope scope) {
    const Json* made = JsonWrapper::GetArray(resp, "MadeCard");
    if (made == nullptr) return true;
    for (const Json& e : *made) {
        const Json* trash_cards = JsonWrapper::GetArray(e, "TrashCard");
        if (trash_cards == nullptr) return false;
        SlotInfo* from = piles.trash.Find(JsonWrapper::GetInt(e, "TrashSlotID", 0));
        SlotInfo* to = piles.Find(JsonWrapper::GetInt(e, "PlaySlotID", 0), scope);
        if (from == nullptr || to == nullptr) return false;
        // Sorted by descending "Order", since the card taken first must go back last. In a 13-card
        // run the King has 12 and returns first, and the Ace has 0 and ends on top again.
        std::map<int, int, std::greater<>> by_order;
        for (const Json& c : *trash_cards) {
            // A repeated "Order" fails the undo, as the sequence would be ambiguous. A missing one
            // reads as -1, so two missing ones collide as well.
            if (!by_order.emplace(JsonWrapper::GetInt(c, "Order", -1), JsonWrapper::GetInt(c, "CardID", 0)).second)
                return false;
        }
        for (const auto& [order, id] : by_order) {
            const Card* card = from->Find(id);
            if (card == nullptr) return false;
            // A copy is needed because `card` points into the pile that RemoveCard is about to
            // change.
            const Card copy = *card;
            from->RemoveCard(id);
            to->AddCard(copy);
        }
    }
    return true;
}

int GameBase::DealStockPile(Json* table) {
    int order = -1;
    // Searches from the back, so the stock piles are used up from the highest index down.
    for (int i = m_Deck.Count() - 1; i >= 0; --i) {
        if (!m_Deck[i].Empty()) {
            order = i;
            break;
        }
    }
    if (order < 0) return -1;
    // Checked before any card is taken, so a refused deal leaves the stock as it was. Fewer cards
    // than columns is fine: 3 cards go to columns 0 to 2. The check relies on LastDeckOrder taking
    // this same pile.
    if (m_Deck[order].Count() > m_Play.Count()) {
        m_ctx.Log().Error("logic", "stock pile holds more cards than there are columns; deal refused");
        return -1;
    }
    std::vector<Card> taken;
    m_Deck.LastDeckOrder(taken);
    Json dealt = table ? Json::array() : Json();
    for (size_t i = 0; i < taken.size(); ++i) {
        Card& card = taken[i];
        // Set before the card is added and recorded, so that the column and the "DeckCard" entry
        // both get the face-up card.
        card.m_isCardFront = true;
        SlotInfo& column = m_Play[static_cast<int>(i)];
        column.AddCard(card);
        if (!table) continue;
        Json e = Json::object();
        e["Card"] = card.DataHash();
        e["PlaySlotID"] = column.ID();
        dealt.push_back(std::move(e));
    }
    if (table) (*table)["DeckCard"] = std::move(dealt);
    return order;
}

bool GameBase::UndoStockDeal(const Json& resp, Piles& piles) {
    SlotInfo* stock = piles.deck.Find(JsonWrapper::GetInt(resp, "DeckSlotID", 0));
    const Json* dealt = JsonWrapper::GetArray(resp, "DeckCard");
    // A deal uses up a whole stock pile, so one that still holds cards cannot be its source. The
    // size limit keeps the column index below in range.
    if (stock == nullptr || !stock->Empty() || dealt == nullptr || dealt->size() > static_cast<size_t>(piles.play.Count()))
        return false;
    // Backwards through the columns: for 3 dealt cards, columns 2, 1 and 0 give theirs up in that
    // order, so card 0 is put back last.
    for (int i = static_cast<int>(dealt->size()) - 1; i >= 0; --i) {
        const Json& e = (*dealt)[static_cast<size_t>(i)];
        SlotInfo& column = piles.play[i];
        Card* top = column.Last();
        // Each dealt card must still be on top of its column; later moves have to be undone first.
        if (JsonWrapper::GetInt(e, "PlaySlotID", 0) != column.ID() || top == nullptr ||
            top->m_id != JsonWrapper::GetInt(JsonWrapper::GetObject(e, "Card"), "CardID", 0))
            return false;
        // Copied before pop_back, which destroys the card `top` points to.
        Card card = *top;
        card.m_isCardFront = false;
        column.m_Cards.m_data.pop_back();
        stock->AddCard(card);
    }
    return true;
}

// Stops at the first problem and returns it as text. Missing numbers are read as 0, which the id,
// suit and rank tests then reject.
std::string GameBase::CheckResumeShape(const Json& jData, const ResumeShape& shape) const {
    if (!jData.is_object()) return "text is not an object";
    // Piles and cards share this set, so a card may not reuse the id of a pile either.
    std::set<int> ids;
    std::map<std::pair<int, int>, int> counts;
    for (const char* key : {"SlotPlay", "SlotDeck", "SlotTrash", "SlotFree"}) {
        const ResumeShape::Group* group = nullptr;
        for (const auto& g : shape.groups) {
            if (std::string_view(g.key) == key) group = &g;
        }
        const Json* array = JsonWrapper::GetArray(jData, key);
        if (group == nullptr) {
            // An unused group may be absent or an empty array; a value of another type is refused
            // as well as a filled array.
            if (JsonWrapper::HasKey(jData, key) && (array == nullptr || !array->empty()))
                return std::string(key) + " holds piles this game does not have";
            continue;
        }
        if (array == nullptr) return std::string(key) + " is missing";
        if (static_cast<int>(array->size()) != group->piles)
            return std::string(key) + " does not hold " + std::to_string(group->piles) + " piles";
        for (const Json& pile : *array) {
            const int slot_id = JsonWrapper::GetInt(pile, "SlotID", 0);
            if (slot_id <= 0) return std::string(key) + " has a pile without a valid SlotID";
            if (!ids.insert(slot_id).second) return "id " + std::to_string(slot_id) + " is used twice";
            const Json* cards = JsonWrapper::GetArray(pile, "Cards");
            if (cards == nullptr) return std::string(key) + " pile " + std::to_string(slot_id) + " has no Cards";
            if (group->max_cards >= 0 && static_cast<int>(cards->size()) > group->max_cards)
                return std::string(key) + " pile " + std::to_string(slot_id) + " holds too many cards";
            for (const Json& e : *cards) {
                const Json* card = JsonWrapper::GetObject(e, "Card");
                if (card == nullptr) return std::string(key) + " pile " + std::to_string(slot_id) + " has an entry without Card";
                const int id = JsonWrapper::GetInt(card, "CardID", 0);
                const int kind = JsonWrapper::GetInt(card, "CardKind", 0);
                const int no = JsonWrapper::GetInt(card, "CardNo", 0);
                if (id <= 0) return "a card has no valid CardID";
                if (!ids.insert(id).second) return "id " + std::to_string(id) + " is used twice";
                if (std::find(shape.kinds.begin(), shape.kinds.end(), static_cast<CARD_KIND>(kind)) == shape.kinds.end())
                    return "card " + std::to_string(id) + " has a suit the game does not deal";
                if (no < 1 || no > 13) return "card " + std::to_string(id) + " has rank " + std::to_string(no);
                // The flag may be left out, but when present it must be a real boolean, not 0 or
                // 1.
                if (auto front = card->find("CardFront"); front != card->end() && !front->is_boolean())
                    return "card " + std::to_string(id) + " has a CardFront that is not a flag";
                ++counts[{kind, no}];
            }
        }
    }
    std::map<std::pair<int, int>, int> expected;
    for (int set = 0; set < shape.decks; ++set) {
        for (CARD_KIND k : shape.kinds) {
            // Counts up rather than setting 1, because a suit may be listed more than once. One
            // suit listed four times with 2 decks expects each rank 8 times, 104 cards in all.
            for (int no = 1; no <= 13; ++no) ++expected[{static_cast<int>(k), no}];
        }
    }
    // A subset only has an upper limit for each card. Otherwise the two maps must be equal, so a
    // missing card fails just like an extra one.
    if (shape.subset) {
        for (const auto& [card, n] : counts) {
            if (n > expected[card]) return "a card is in play more often than the deck holds it";
        }
    } else if (counts != expected) {
        return "the cards are not the game's " + std::to_string(13 * static_cast<int>(shape.kinds.size()) * shape.decks);
    }
    return "";
}

// Expects the Ace at index 0 and the King at index 12, the reverse of a run on a column. Whether
// the cards are face up is not tested.
bool GameBase::IsFoundationRun(const Json& pile) {
    const Json* cards = JsonWrapper::GetArray(pile, "Cards");
    if (cards == nullptr || cards->size() != 13) return false;
    const int kind = JsonWrapper::GetInt(JsonWrapper::GetObject((*cards)[0], "Card"), "CardKind", 0);
    for (size_t i = 0; i < 13; ++i) {
        const Json* card = JsonWrapper::GetObject((*cards)[i], "Card");
        if (JsonWrapper::GetInt(card, "CardNo", 0) != static_cast<int>(i) + 1 || JsonWrapper::GetInt(card, "CardKind", 0) != kind)
            return false;
    }
    return true;
}

bool GameBase::IsCompletedRun(const std::vector<Card>& cards, int length) {
    const size_t n = cards.size();
    // Also keeps the index below from going under zero.
    if (length <= 0 || n < static_cast<size_t>(length)) return false;
    const Card& top = cards.back();
    if (top.m_card_no != 1) return false;
    for (int i = 0; i < length; ++i) {
        // Walks down from the top: with 15 cards and length 13, the Ace is at index 14 and the
        // King at index 2.
        const Card& c = cards[n - 1 - static_cast<size_t>(i)];
        if (!c.m_isCardFront || c.m_card_no != i + 1 || c.m_card_kind != top.m_card_kind) return false;
    }
    return true;
}

int GameBase::MoveCompletedRuns(Json* table, int run_length) {
    int moved = 0;
    Json made = table ? Json::array() : Json();
    for (SlotInfo& column : m_Play.m_slots) {
        // The base CheckMadeCard returns false, so this does nothing for a variant that does not
        // override it. A column it accepts must hold at least `run_length` cards, or the loop
        // below would pop an empty vector.
        if (!CheckMadeCard(column.m_Cards.m_data)) continue;
        const int foundation = m_Trash.FirstEmpty();
        if (foundation < 0) {
            m_ctx.Log().Error("logic", "completed run on column " + std::to_string(column.ID()) +
                                           " has no empty foundation; left in place");
            continue;
        }
        auto& cards = column.m_Cards.m_data;
        std::vector<Card> run;
        run.reserve(static_cast<size_t>(run_length));
        Json trash_cards = table ? Json::array() : Json();
        for (int order = 0; order < run_length; ++order) {
            // Taken from the top, so the Ace comes first and lies at the bottom of the foundation,
            // the layout IsFoundationRun expects. "Order" records this sequence for UndoMadeCard.
            run.push_back(cards.back());
            cards.pop_back();
            if (!table) continue;
            Json c = run.back().DataHash();
            c["Order"] = order;
            trash_cards.push_back(std::move(c));
        }
        const int trash_id = m_Trash.AddCards(foundation, run);
        ++moved;
        if (!table) continue;
        Json e = Json::object();
        e["PlaySlotID"] = column.ID();
        e["TrashCard"] = std::move(trash_cards);
        e["TrashSlotID"] = trash_id;
        made.push_back(std::move(e));
    }
    // Two runs completed in one step still earn 100, not 200. Only the step's gain changes here;
    // adding it to the total is left to the caller.
    if (moved > 0) m_score += 100;
    // Written even when no run moved; UndoMadeCard accepts an empty list.
    if (table) (*table)["MadeCard"] = std::move(made);
    return moved;
}

}  // namespace PJ::Logic
