#include "logic/variant_game.h"

#include <algorithm>
#include <map>
#include <set>

#include "core/util/json_wrapper.h"
#include "logic/engine_context.h"

namespace PJ::Logic {

int VariantGame::MoveCost::BestCost(const std::vector<MoveCost>& costs) {
    int best = -1;
    double value = 0.0;
    for (size_t i = 0; i < costs.size(); ++i) {
        const double v = costs[i].Value();
        if (best < 0 || v > value) {
            best = static_cast<int>(i);
            value = v;
        }
    }
    return best;
}

bool VariantGame::KnownMode(GAME_MODE mode) {
    const int m = static_cast<int>(mode);
    return m >= static_cast<int>(GAME_MODE::NONE) && m <= static_cast<int>(GAME_MODE::FREECELL_HARD);
}

SlotInfo* VariantGame::Piles::Find(int slot_id) {
    if (SlotInfo* s = play.Find(slot_id)) return s;
    if (SlotInfo* s = deck.Find(slot_id)) return s;
    if (SlotInfo* s = trash.Find(slot_id)) return s;
    return free.Find(slot_id);
}

void VariantGame::CommitPiles(Piles&& piles) {
    m_Play = std::move(piles.play);
    m_Deck = std::move(piles.deck);
    m_Trash = std::move(piles.trash);
    m_Free = std::move(piles.free);
}

bool VariantGame::Select(int target_slot_id, int touch_slot_id, const std::vector<int>& selected_card_id,
                         Selection& sel) {
    sel.touch = FindSlot(touch_slot_id);
    sel.target = FindSlot(target_slot_id);
    if (sel.touch == nullptr || sel.target == nullptr || sel.touch == sel.target) return false;
    const size_t k = selected_card_id.size();
    const auto& from = sel.touch->m_Cards.m_data;
    if (k == 0 || k > from.size()) return false;
    if (k > 1 && (sel.touch->Kind() != SLOT_KIND::PLAY || sel.target->Kind() != SLOT_KIND::PLAY)) return false;
    sel.base = from.size() - k;
    for (size_t i = 0; i < k; ++i) {
        if (from[sel.base + i].m_id != selected_card_id[i]) return false;
    }
    return true;
}

void VariantGame::Take(const Selection& sel, std::vector<Card>& selected_cards) {
    auto& from = sel.touch->m_Cards.m_data;
    selected_cards.assign(from.begin() + static_cast<std::ptrdiff_t>(sel.base), from.end());
    from.resize(sel.base);
    sel.target->AddCards(selected_cards);
}

std::vector<VariantGame::Card> VariantGame::RunOf(const SlotInfo& pile) const {
    const auto& cards = pile.m_Cards.m_data;
    if (cards.empty()) return {};
    size_t start = cards.size() - 1;
    while (start > 0 && cards[start - 1].m_isCardFront && CheckLinkCard(&cards[start - 1], &cards[start])) --start;
    return std::vector<Card>(cards.begin() + static_cast<std::ptrdiff_t>(start), cards.end());
}

int VariantGame::LinkCountOf(const SlotInfo& pile) const {
    const auto& cards = pile.m_Cards.m_data;
    int count = 0;
    for (size_t i = cards.size(); i >= 2; --i) {
        if (!CheckLinkCard(&cards[i - 2], &cards[i - 1])) break;
        ++count;
    }
    return count;
}

void VariantGame::Refuse(Json& table, Command command) {
    table["ret"] = 1;
    table["Command"] = static_cast<int>(command);
}

void VariantGame::WriteStep(Json& table, Command command) const {
    table["ret"] = 0;
    table["Command"] = static_cast<int>(command);
    table["MoveCount"] = m_move_total;
    table["Score"] = m_score_total;
    table["ScoreGain"] = m_score;
}

void VariantGame::WriteMoveCard(Json& table, int target_slot_id, int touch_slot_id,
                                const std::vector<Card>& moved) const {
    Json record = Json::object();
    MoveCardTable(record, target_slot_id, touch_slot_id, moved);
    Json list = Json::array();
    list.push_back(std::move(record));
    table["MoveCard"] = std::move(list);
}

void VariantGame::WriteGameClear(Json& table, std::initializer_list<const SlotList*> groups) {
    bool empty = true;
    for (const SlotList* g : groups) empty = empty && g->CardCount() == 0;
    Json clear = Json::object();
    if (empty) clear["Success"] = 1;
    table["GameClear"] = std::move(clear);
}

void VariantGame::TurnTopsUp() {
    for (SlotInfo& column : m_Play.m_slots) {
        if (Card* top = column.Last()) top->m_isCardFront = true;
    }
}

void VariantGame::StartDeal(int start_total) {
    m_move_total = 0;
    m_score = 0;
    m_score_total = start_total;
    m_init_seed = m_ctx.Random().Seed();
    m_ai_card_move_count = 0;
    m_guid = m_ctx.Uuid().NewUuid();
}

void VariantGame::ResumeCommon(int seed, const Json& jData) {
    SequenceID& ids = m_ctx.Ids();
    m_ctx.Random().Init(seed);
    m_init_seed = m_ctx.Random().Seed();
    m_guid.reset();
    m_score = 0;
    m_ai_card_move_count = 0;
    if (const Json* info = JsonWrapper::GetObject(jData, "Info")) {
        m_move_total = JsonWrapper::GetInt(info, "Move", 0);
        m_score_total = JsonWrapper::GetInt(info, "Score", 0);
    }
    auto load = [&](SlotList& group) {
        if (const Json* piles = JsonWrapper::GetArray(jData, group.Key())) {
            group.Init(*piles, ids);
        } else {
            group.Init(0, ids);
        }
    };
    load(m_Deck);
    load(m_Free);
    load(m_Trash);
    load(m_Play);
}

std::string VariantGame::CheckResumeShape(const Json& jData, const ResumeShape& shape) const {
    if (!jData.is_object()) return "text is not an object";
    std::set<int> ids;
    std::map<std::pair<int, int>, int> counts;
    for (const char* key : {"SlotPlay", "SlotDeck", "SlotTrash", "SlotFree"}) {
        const ResumeShape::Group* group = nullptr;
        for (const auto& g : shape.groups) {
            if (std::string_view(g.key) == key) group = &g;
        }
        const Json* array = JsonWrapper::GetArray(jData, key);
        if (group == nullptr) {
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
                if (auto front = card->find("CardFront"); front != card->end() && !front->is_boolean())
                    return "card " + std::to_string(id) + " has a CardFront that is not a flag";
                ++counts[{kind, no}];
            }
        }
    }
    std::map<std::pair<int, int>, int> expected;
    for (int set = 0; set < shape.decks; ++set) {
        for (CARD_KIND k : shape.kinds) {
            for (int no = 1; no <= 13; ++no) ++expected[{static_cast<int>(k), no}];
        }
    }
    if (shape.subset) {
        for (const auto& [card, n] : counts) {
            if (n > expected[card]) return "a card is in play more often than the deck holds it";
        }
    } else if (counts != expected) {
        return "the cards are not the game's " + std::to_string(13 * static_cast<int>(shape.kinds.size()) * shape.decks);
    }
    return "";
}

bool VariantGame::UndoOpenCard(const Json& resp, Piles& piles) {
    const Json* opened = JsonWrapper::GetArray(resp, "OpenCard");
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

bool VariantGame::UndoMoveCard(const Json& resp, Piles& piles) {
    const Json* moves = JsonWrapper::GetArray(resp, "MoveCard");
    if (moves == nullptr || moves->empty()) return false;
    for (const Json& m : *moves) {
        SlotInfo* target = piles.Find(JsonWrapper::GetInt(m, "TargetSlotID", 0));
        SlotInfo* touch = piles.Find(JsonWrapper::GetInt(m, "TouchSlotID", 0));
        const Json* cards = JsonWrapper::GetArray(m, "Cards");
        if (target == nullptr || touch == nullptr || target == touch || cards == nullptr || cards->empty()) return false;
        auto& on = target->m_Cards.m_data;
        if (cards->size() > on.size()) return false;
        const size_t base = on.size() - cards->size();
        for (size_t i = 0; i < cards->size(); ++i) {
            if (on[base + i].m_id != JsonWrapper::GetInt(&(*cards)[i], "CardID", 0)) return false;
        }
        touch->AddCards(std::vector<Card>(on.begin() + static_cast<std::ptrdiff_t>(base), on.end()));
        on.resize(base);
    }
    return true;
}

bool VariantGame::UndoMadeCard(const Json& resp, Piles& piles) {
    const Json* made = JsonWrapper::GetArray(resp, "MadeCard");
    if (made == nullptr) return true;
    for (const Json& e : *made) {
        const Json* trash_cards = JsonWrapper::GetArray(e, "TrashCard");
        if (trash_cards == nullptr) return false;
        SlotInfo* from = piles.trash.Find(JsonWrapper::GetInt(e, "TrashSlotID", 0));
        SlotInfo* to = piles.Find(JsonWrapper::GetInt(e, "PlaySlotID", 0));
        if (from == nullptr || to == nullptr) return false;
        std::map<int, int, std::greater<>> by_order;
        for (const Json& c : *trash_cards) {
            if (!by_order.emplace(JsonWrapper::GetInt(c, "Order", -1), JsonWrapper::GetInt(c, "CardID", 0)).second)
                return false;
        }
        for (const auto& [order, id] : by_order) {
            const Card* card = from->Find(id);
            if (card == nullptr) return false;
            const Card copy = *card;
            from->RemoveCard(id);
            to->AddCard(copy);
        }
    }
    return true;
}

void VariantGame::WriteUndo(Json& table, const Json& resp, int moves, bool floor) {
    const int gain = JsonWrapper::GetInt(resp, "ScoreGain", 0);
    m_move_total += moves;
    m_score = -gain;
    m_score_total -= gain;
    if (floor) m_score_total = std::max(0, m_score_total);
    table["ret"] = 0;
    table["Command"] = static_cast<int>(Command::UNDO);
    table["MoveCount"] = m_move_total;
    table["Score"] = m_score_total;
    table["ScoreGain"] = m_score;
}

}  // namespace PJ::Logic
