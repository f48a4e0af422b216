/*
 * Builds card positions as JSON text for several solitaire games and offers helpers to read piles
 * back from a running game. The constructor fills a pool with the cards of the chosen game; Pile
 * takes named cards out of it, and Rest names one pile for whatever is left. The first call of
 * Text or CardId deals that rest, once, so calls to Pile and Rest belong before it.
 */
#include "variant_fixture.h"

#include <stdexcept>

namespace PJ::Test {
namespace {

struct Shape {
    std::map<std::string, int> piles;
    std::vector<CARD_KIND> kinds;
    int decks = 1;
};

Shape ShapeOf(GAME_KIND kind, GAME_MODE mode) {
    const std::vector<CARD_KIND> four = {CARD_KIND::SPADE, CARD_KIND::DIAMOND, CARD_KIND::HEART, CARD_KIND::CLOVER};
    switch (kind) {
        case GAME_KIND::KLONDIKE: return {{{"SlotPlay", 7}, {"SlotDeck", 1}, {"SlotFree", 1}, {"SlotTrash", 4}}, four, 1};
        case GAME_KIND::FREECELL: return {{{"SlotPlay", 8}, {"SlotFree", 4}, {"SlotTrash", 4}}, four, 1};
        case GAME_KIND::SPIDER2: {
            // Four entries are kept in every mode so that the deck stays at 52 cards. With one
            // suit, SPADE stands four times and each spade rank gets four copies.
            std::vector<CARD_KIND> kinds = four;
            if (mode == GAME_MODE::SPIDER_ONE_EASY) kinds = {CARD_KIND::SPADE, CARD_KIND::SPADE, CARD_KIND::SPADE, CARD_KIND::SPADE};
            if (mode == GAME_MODE::SPIDER_TWO_NORMAL)
                kinds = {CARD_KIND::SPADE, CARD_KIND::DIAMOND, CARD_KIND::SPADE, CARD_KIND::DIAMOND};
            return {{{"SlotPlay", 7}, {"SlotDeck", 4}, {"SlotTrash", 4}}, kinds, 1};
        }
        case GAME_KIND::BLITZ: return {{{"SlotPlay", 7}, {"SlotDeck", 1}, {"SlotTrash", 3}}, four, 2};
        case GAME_KIND::NINES: return {{{"SlotPlay", 9}, {"SlotDeck", 1}, {"SlotFree", 1}, {"SlotTrash", 1}}, four, 1};
        default: throw std::invalid_argument("no position shape for this kind");
    }
}

// Slot ids are numbered in this order, so changing it changes the id of every pile behind the
// moved group.
const char* const kGroupOrder[] = {"SlotPlay", "SlotDeck", "SlotFree", "SlotTrash"};

}  // namespace

std::string CardsText(const Logic::SlotInfo& pile, bool faces) {
    static const char* ranks = "A23456789TJQK";
    std::string out;
    for (const Data::DataCard& c : pile.Cards().Cards()) {
        char suit = '?';
        switch (c.m_card_kind) {
            case CARD_KIND::SPADE: suit = 'S'; break;
            case CARD_KIND::DIAMOND: suit = 'D'; break;
            case CARD_KIND::HEART: suit = 'H'; break;
            case CARD_KIND::CLOVER: suit = 'C'; break;
            default: break;
        }
        if (!out.empty()) out += ' ';
        out += suit;
        // The card number must be 1 to 13, as it indexes the rank string. Suit comes first: a
        // face-up ace of spades reads "SA*" when faces is set, otherwise "SA".
        out += ranks[c.m_card_no - 1];
        if (faces && c.m_isCardFront) out += '*';
    }
    return out;
}

VariantPosition::VariantPosition(GAME_KIND kind, GAME_MODE mode) : kind_(kind), mode_(mode) {
    const Shape shape = ShapeOf(kind, mode);
    piles_ = shape.piles;
    for (const auto& [key, n] : piles_) groups_[key].resize(static_cast<size_t>(n));
    for (int d = 0; d < shape.decks; ++d) {
        for (CARD_KIND k : shape.kinds) {
            // Counts add up over repeated suits and decks, so the pool knows how many copies of a
            // card may still be placed.
            for (int no = 1; no <= 13; ++no) ++pool_[{static_cast<int>(k), no}];
        }
    }
}

VariantPosition& VariantPosition::Pile(const std::string& key, int index, const std::vector<std::string>& cards) {
    auto& pile = groups_.at(key).at(static_cast<size_t>(index));
    for (const std::string& text : cards) {
        const CardSpec s = ParseCard(text);
        auto it = pool_.find({static_cast<int>(s.kind), s.no});
        // Refuses a card whose copies are used up, so a position cannot hold more of them than the
        // game has.
        if (it == pool_.end() || it->second == 0) throw std::invalid_argument("card not left in the pool: " + text);
        --it->second;
        pile.push_back(Placed{s.kind, s.no, s.front, next_id_++});
    }
    // Remembers how many cards were named, so that CardId can skip the rest cards put below them
    // later.
    listed_[{key, index}] = static_cast<int>(pile.size());
    return *this;
}

VariantPosition& VariantPosition::Rest(const std::string& key, int index) {
    rest_key_ = key;
    rest_index_ = index;
    return *this;
}

VariantPosition& VariantPosition::Score(int score) {
    score_ = score;
    return *this;
}

VariantPosition& VariantPosition::Move(int move) {
    move_ = move;
    return *this;
}

void VariantPosition::Build() {
    if (built_) return;
    built_ = true;
    if (rest_index_ < 0) return;
    std::vector<Placed> left;
    for (auto& [card, n] : pool_) {
        // Leftover cards lie face down and take their ids after the named ones, whose ids
        // therefore do not change.
        for (; n > 0; --n) left.push_back(Placed{static_cast<CARD_KIND>(card.first), card.second, false, next_id_++});
    }
    auto& pile = groups_.at(rest_key_).at(static_cast<size_t>(rest_index_));
    // Inserting at the front puts the rest beneath the named cards, which stay on top.
    pile.insert(pile.begin(), left.begin(), left.end());
}

int VariantPosition::SlotId(const std::string& key, int index) const {
    // Ids start at 1 and groups the game lacks take up none. In FreeCell, foundation index 2 is 1
    // + 8 + 4 + 2 = 15.
    int id = 1;
    for (const char* group : kGroupOrder) {
        auto it = piles_.find(group);
        if (it == piles_.end()) continue;
        if (key == group) return id + index;
        id += it->second;
    }
    throw std::invalid_argument("no such group " + key);
}

int VariantPosition::CardId(const std::string& key, int index, int position) {
    Build();
    const auto& pile = groups_.at(key).at(static_cast<size_t>(index));
    // Position counts from the first named card. With 20 rest cards below 3 named ones, position 0
    // is index 20. In a pile without named cards every position is past the end, and at() throws.
    const size_t offset = pile.size() - static_cast<size_t>(listed_[{key, index}]);
    return pile.at(offset + static_cast<size_t>(position)).id;
}

std::string VariantPosition::Text() {
    Build();
    Json j = Json::object();
    for (const char* key : kGroupOrder) {
        Json arr = Json::array();
        auto it = groups_.find(key);
        if (it != groups_.end()) {
            for (size_t i = 0; i < it->second.size(); ++i) {
                Json cards = Json::array();
                for (size_t k = 0; k < it->second[i].size(); ++k) {
                    const Placed& p = it->second[i][k];
                    cards.push_back({{"Order", k},
                                     {"Card",
                                      {{"CardID", p.id}, {"CardKind", static_cast<int>(p.kind)}, {"CardNo", p.no},
                                       {"CardFront", p.front}}}});
                }
                arr.push_back({{"SlotID", SlotId(key, static_cast<int>(i))}, {"Order", i}, {"Cards", cards}});
            }
        }
        // Groups the game does not have are still written, as empty arrays.
        j[key] = arr;
    }
    j["Info"] = {{"Kind", static_cast<int>(kind_)}, {"Mode", static_cast<int>(mode_)}, {"Stage", 1},
                 {"Score", score_}, {"Move", move_}, {"Seed", 777}};
    j["Commands"] = Json::array();
    return j.dump();
}

std::vector<const Logic::SlotList*> Groups(const Logic::GameBase& game) {
    // The pointers refer to the game's own lists, so they are valid only while the game lives.
    return {&game.Play(), &game.Stock(), &game.Free(), &game.Trash()};
}

int CardsInPlay(const Logic::GameBase& game) {
    int n = 0;
    for (const Logic::SlotList* g : Groups(game)) n += g->CardCount();
    return n;
}

}  // namespace PJ::Test
