/*
 * Turns short card texts and hand-placed piles into the JSON text of a whole game, which Resume
 * then loads through the context's Init. Placement calls draw cards from a pool that holds two
 * sets of the mode's cards, so a card can't be placed more often than the mode has copies. The
 * first CardId or Text call runs Build, which deals out whatever the pool still holds. Build works
 * once, so finish all placing before asking for an id or the text.
 */
#include "logic_fixture.h"

#include <stdexcept>

#include "logic/game_spider.h"

namespace PJ::Test {

// "TS*" gives number 10, spade, face up: the star is stripped first, then exactly two characters
// must remain. "10S" therefore throws, as do an empty text and lower-case letters.
CardSpec ParseCard(const std::string& text) {
    CardSpec spec{CARD_KIND::SPADE, 1, false};
    std::string s = text;
    if (!s.empty() && s.back() == '*') {
        spec.front = true;
        s.pop_back();
    }
    if (s.size() != 2) throw std::invalid_argument("card text " + text);
    const std::string ranks = "A23456789TJQK";
    const size_t r = ranks.find(s[0]);
    if (r == std::string::npos) throw std::invalid_argument("card rank " + text);
    // The position in the rank string is zero-based, so 'A' at 0 becomes 1 and 'K' at 12 becomes
    // 13.
    spec.no = static_cast<int>(r) + 1;
    switch (s[1]) {
        case 'S': spec.kind = CARD_KIND::SPADE; break;
        case 'D': spec.kind = CARD_KIND::DIAMOND; break;
        case 'H': spec.kind = CARD_KIND::HEART; break;
        case 'C': spec.kind = CARD_KIND::CLOVER; break;
        default: throw std::invalid_argument("card suit " + text);
    }
    return spec;
}

PositionBuilder::PositionBuilder(GAME_MODE mode) : mode_(mode) {
    for (int set = 0; set < 2; ++set) {
        for (CARD_KIND k : Logic::GameSpider::SetKinds(mode)) {
            // Counting up instead of assigning lets a kind that SetKinds lists more than once add
            // to its copies.
            for (int no = 1; no <= 13; ++no) ++pool_[{static_cast<int>(k), no}];
        }
    }
}

// Ids are handed out in call order, and a refused card uses none up. Reordering placement calls
// therefore changes the ids in the text.
PositionBuilder::Placed PositionBuilder::Take(CARD_KIND kind, int no, bool front) {
    auto it = pool_.find({static_cast<int>(kind), no});
    if (it == pool_.end() || it->second == 0) throw std::invalid_argument("card not left in the pool");
    --it->second;
    return Placed{kind, no, front, next_id_++};
}

PositionBuilder& PositionBuilder::Column(int index, const std::vector<std::string>& cards) {
    for (const std::string& c : cards) {
        const CardSpec s = ParseCard(c);
        columns_[static_cast<size_t>(index)].push_back(Take(s.kind, s.no, s.front));
    }
    // Remembers how many cards the test named, because Build may later push others beneath them.
    // Repeated calls for one column append and are counted together.
    listed_[static_cast<size_t>(index)] = static_cast<int>(columns_[static_cast<size_t>(index)].size());
    return *this;
}

PositionBuilder& PositionBuilder::StockCards(int pile, const std::vector<std::string>& cards) {
    for (const std::string& c : cards) {
        const CardSpec s = ParseCard(c);
        // A star in the text is accepted but has no effect, since stock cards are stored face
        // down.
        stock_[static_cast<size_t>(pile)].push_back(Take(s.kind, s.no, false));
    }
    return *this;
}

PositionBuilder& PositionBuilder::Stock(int piles) {
    stock_piles_ = piles;
    return *this;
}

PositionBuilder& PositionBuilder::Foundation(int index, CARD_KIND kind) {
    for (int no = 1; no <= 13; ++no) trash_[static_cast<size_t>(index)].push_back(Take(kind, no, true));
    return *this;
}

void PositionBuilder::Build() {
    if (built_) return;
    built_ = true;
    std::vector<Placed> left;
    // Leftovers come out in map order, by kind and then number, so the same placements give the
    // same text. Draining the counts leaves the pool empty.
    for (auto& [key, n] : pool_) {
        for (; n > 0; --n) left.push_back(Placed{static_cast<CARD_KIND>(key.first), key.second, false, next_id_++});
    }
    size_t next = 0;
    for (int p = 0; p < stock_piles_; ++p) {
        // Hand-placed stock cards stay at the bottom and count towards the ten.
        auto& pile = stock_[static_cast<size_t>(p)];
        while (pile.size() < 10 && next < left.size()) pile.push_back(left[next++]);
    }
    auto& rest = columns_[static_cast<size_t>(rest_)];
    // Leftovers go below the listed cards, which keeps those on top. With five stock piles and two
    // cards listed here, 52 of the 104 cards land underneath. The top is turned up only if the
    // column has no listed cards, whose own flags otherwise stand.
    rest.insert(rest.begin(), left.begin() + static_cast<std::ptrdiff_t>(next), left.end());
    if (listed_[static_cast<size_t>(rest_)] == 0 && !rest.empty()) rest.back().front = true;
}

int PositionBuilder::CardId(int column, int position) {
    Build();
    const auto& col = columns_[static_cast<size_t>(column)];
    // Skips the cards Build put beneath: with 54 in the column and 2 listed, position 0 is index
    // 52.
    const size_t offset = col.size() - static_cast<size_t>(listed_[static_cast<size_t>(column)]);
    return col[offset + static_cast<size_t>(position)].id;
}

std::string PositionBuilder::Text() {
    Build();
    // Slot ids run on from first_id within a group, so the groups' starting numbers must match
    // ColumnId, StockId and TrashId.
    auto piles = [](const std::vector<std::vector<Placed>>& group, int first_id) {
        Json arr = Json::array();
        for (size_t i = 0; i < group.size(); ++i) {
            Json cards = Json::array();
            for (size_t k = 0; k < group[i].size(); ++k) {
                const Placed& p = group[i][k];
                cards.push_back({{"Order", k},
                                 {"Card",
                                  {{"CardID", p.id}, {"CardKind", static_cast<int>(p.kind)}, {"CardNo", p.no},
                                   {"CardFront", p.front}}}});
            }
            arr.push_back({{"SlotID", first_id + static_cast<int>(i)}, {"Order", i}, {"Cards", cards}});
        }
        return arr;
    };
    Json j = Json::object();
    j["SlotPlay"] = piles(columns_, 1);
    j["SlotDeck"] = piles(stock_, 11);
    j["SlotTrash"] = piles(trash_, 16);
    j["SlotFree"] = Json::array();
    j["Info"] = {{"Kind", 1}, {"Mode", static_cast<int>(mode_)}, {"Stage", static_cast<int>(mode_)},
                 {"Score", score_}, {"Move", 0}, {"Seed", 777}};
    j["Commands"] = Json::array();
    return j.dump();
}

bool Resume(TestContext& t, const std::string& text) { return t.front().Init(text); }

}  // namespace PJ::Test
