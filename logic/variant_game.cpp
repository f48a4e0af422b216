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
