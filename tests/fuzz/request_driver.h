#pragma once

// Drives a logic engine with arbitrary requests taken from a byte stream and checks what must hold
// whatever the requests, for every variant: every answer carries "ret", a refusal changes nothing,
// and every card stays but those Nines answers as thrown away ("DeleteCard").
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "logic/engine_context.h"
#include "logic/game_base.h"
#include "logic/json_text.h"
#include "logic/logic_manager.h"

namespace PJ::Fuzz {

class ByteStream {
public:
    ByteStream(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool Empty() const { return pos_ >= size_; }
    uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    int Int() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = (v << 8) | Byte();
        return static_cast<int>(v);
    }
    std::string Rest() {
        std::string s(reinterpret_cast<const char*>(data_ + pos_), size_ - pos_);
        pos_ = size_;
        return s;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

class NullLog : public Base::LogSink {
public:
    void Write(Base::LogLevel, std::string_view, std::string_view) override {}
};

inline void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

inline int CardCount(Logic::LogicManager& front) {
    const Logic::GameBase* g = front.Game();
    return g ? g->Play().CardCount() + g->Stock().CardCount() + g->Free().CardCount() + g->Trash().CardCount() : 0;
}

// A variant the driver deals, with its modes and the cards on the table after a new deal.
struct KindSpec {
    GAME_KIND kind;
    GAME_MODE modes[3];
    int cards;
    int deck;  // cards of the whole deck: a resumed game never holds more
};

inline constexpr KindSpec kKinds[] = {
    {GAME_KIND::SPIDER, {GAME_MODE::SPIDER_ONE_EASY, GAME_MODE::SPIDER_TWO_NORMAL, GAME_MODE::SPIDER_FOUR_HARD}, 104, 104},
    {GAME_KIND::KLONDIKE, {GAME_MODE::KLONDIKE_ONE_EASY, GAME_MODE::KLONDIKE_TWO_NORMAL, GAME_MODE::KLONDIKE_THREE_HARD}, 52, 52},
    {GAME_KIND::FREECELL, {GAME_MODE::FREECELL_EASY, GAME_MODE::FREECELL_NORMAL, GAME_MODE::FREECELL_HARD}, 52, 52},
    {GAME_KIND::SPIDER2, {GAME_MODE::SPIDER_ONE_EASY, GAME_MODE::SPIDER_TWO_NORMAL, GAME_MODE::SPIDER_FOUR_HARD}, 52, 52},
    {GAME_KIND::BLITZ, {GAME_MODE::KLONDIKE_ONE_EASY, GAME_MODE::KLONDIKE_TWO_NORMAL, GAME_MODE::KLONDIKE_THREE_HARD}, 104, 104},
    {GAME_KIND::NINES, {GAME_MODE::NONE, GAME_MODE::SPIDER_ONE_EASY, GAME_MODE::SPIDER_TWO_NORMAL}, 50, 52},
};
inline constexpr int kKindCount = static_cast<int>(sizeof(kKinds) / sizeof(kKinds[0]));

// The head byte of a request stream naming kind k and mode m: bit 0 clear, kind in bits 1-3, mode in 4-5.
inline uint8_t HeadByte(int k, int m, bool resume = false) {
    return static_cast<uint8_t>((k << 1) | (m << 4) | (resume ? 1 : 0));
}

// Picks a pile id: mostly real ones, sometimes 0, -1 or huge.
inline int PileId(ByteStream& in, const Logic::GameBase& g) {
    const uint8_t b = in.Byte();
    if (b < 200) {
        const int i = b % 27;
        if (i < 10) {
            if (i < g.Play().Count()) return g.Play()[i].ID();
        } else if (i < 15) {
            if (i - 10 < g.Stock().Count()) return g.Stock()[i - 10].ID();
        } else if (i < 19) {
            if (i - 15 < g.Free().Count()) return g.Free()[i - 15].ID();
        } else if (i - 19 < g.Trash().Count()) {
            return g.Trash()[i - 19].ID();
        }
    }
    switch (b % 4) {
        case 0: return 0;
        case 1: return -1;
        case 2: return 2147483647;
        default: return in.Int();
    }
}

// Card ids: a top run, a mid-pile id, duplicates, another pile's card, or garbage.
inline std::vector<int> CardIds(ByteStream& in, const Logic::GameBase& g, int touch) {
    std::vector<int> ids;
    const auto* pile = g.FindSlot(touch);
    const int n = in.Byte() % 5;
    if (pile != nullptr && pile->Count() > 0 && in.Byte() < 200) {
        const auto& cards = pile->Cards().Cards();
        const int k = std::min<int>(static_cast<int>(cards.size()), 1 + in.Byte() % 13);
        for (size_t i = cards.size() - static_cast<size_t>(k); i < cards.size(); ++i) ids.push_back(cards[i].m_id);
        if (n == 1 && ids.size() > 1) std::swap(ids.front(), ids.back());
        if (n == 2) ids.push_back(ids.back());
        return ids;
    }
    for (int i = 0; i < n; ++i) ids.push_back(in.Byte() % 4 == 0 ? in.Int() : 1 + in.Byte());
    return ids;
}

// One request chosen by the next byte; returns false when the stream is used up. `cards` is the count
// the table must hold, less what an answer throws away.
inline bool Step(ByteStream& in, Logic::LogicManager& front, int& cards) {
    if (in.Empty() || front.Game() == nullptr) return false;
    const Logic::GameBase& g = *front.Game();
    const std::string before = front.ToInfo();
    Check(CardCount(front) == cards, "the table holds the cards counted");
    nlohmann::json answer;
    auto cb = [&](const nlohmann::json& j) { answer = j; };
    switch (in.Byte() % 8) {
        case 0:
        case 1:
        case 2: {
            const int touch = PileId(in, g);
            const int target = PileId(in, g);
            front.RequestCardMove(target, touch, CardIds(in, g, touch), cb);
            break;
        }
        case 3: front.RequestDeckOpen(cb, in.Byte()); break;
        case 4: front.RequestUndo(cb); break;
        case 5: front.RequestCardTouch(PileId(in, g), cb); break;
        case 6: front.RequestAIRun(cb); break;
        default: front.RequestShuffle(cb); break;
    }
    Check(answer.is_object() && answer.contains("ret"), "every answer has ret");
    if (answer["ret"] != 0) {
        Check(front.ToInfo() == before, "a refusal changes nothing");
        Check(!answer.contains("DeleteCard"), "a refusal throws nothing away");
    }
    if (answer.contains("DeleteCard")) {
        Check(answer["DeleteCard"].is_array(), "DeleteCard lists cards");
        Check(front.Game()->Kind() == GAME_KIND::NINES, "only Nines throws cards away");
        cards -= static_cast<int>(answer["DeleteCard"].size());
    }
    Check(CardCount(front) == cards, "all cards stay");
    return true;
}

// Equal values of equal types all the way down.
inline bool SameTree(const nlohmann::json& a, const nlohmann::json& b) {
    if (a.type() != b.type() || a.size() != b.size()) return false;
    if (a.is_object()) {
        for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
            if (ia.key() != ib.key() || !SameTree(ia.value(), ib.value())) return false;
        }
        return true;
    }
    if (a.is_array()) {
        for (size_t i = 0; i < a.size(); ++i) {
            if (!SameTree(a[i], b[i])) return false;
        }
        return true;
    }
    return a == b || (a.is_number_float() && a.dump() == b.dump());
}

// The engine's own reader and writer answer as the library does on any text.
inline void CheckJsonText(const std::string& text) {
    const auto ours = Logic::JsonText::Parse(text);
    nlohmann::json theirs = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    const bool accepted = !text.empty() && !theirs.is_discarded();
    Check(ours.has_value() == accepted, "the reader accepts what the library accepts");
    if (!ours || !accepted) return;
    Check(SameTree(*ours, theirs), "the reader reads what the library reads");
    Check(Logic::JsonText::Dump(*ours) == theirs.dump(), "the writer writes what the library writes");
}

// The whole fuzz input: a head byte (see HeadByte) and seed then requests, or (head byte odd) a text
// to resume.
inline void Run(const uint8_t* data, size_t size) {
    ByteStream in(data, size);
    EngineContext ctx;
    ctx.SetLog(std::make_unique<NullLog>());
    ctx.SetStageDataLoader(nullptr);
    ctx.SetUnseeded(std::make_unique<Base::UnseededRandomImpl>(7));
    auto& front = ctx.Logic();
    const uint8_t head = in.Byte();
    const KindSpec& spec = kKinds[((head >> 1) & 7) % kKindCount];
    Check(front.Init(spec.kind, spec.modes[(head >> 4) % 3], 0, 1 + (in.Byte() % 50), 0), "a new deal is made");
    int cards = CardCount(front);
    Check(cards == spec.cards, "a new deal holds the variant's cards");
    if (head & 1) {
        const std::string before = front.ToInfo();
        const std::string resumed_text = in.Rest();
        CheckJsonText(resumed_text);
        if (!front.Init(resumed_text)) {
            Check(front.ToInfo() == before, "a refused resume changes nothing");
            return;
        }
        const GAME_KIND resumed = front.Game()->Kind();
        cards = CardCount(front);
        for (const KindSpec& k : kKinds) {
            if (k.kind == resumed) Check(resumed == GAME_KIND::SPIDER ? cards == k.deck : cards <= k.deck, "a resumed game holds its deck");
        }
        // Requests on the resumed game, driven by its own text.
        const std::string text = front.ToInfo();
        ByteStream more(reinterpret_cast<const uint8_t*>(text.data()), std::min<size_t>(text.size(), 400));
        for (int i = 0; i < 50 && Step(more, front, cards); ++i) {
        }
        return;
    }
    for (int i = 0; i < 400 && Step(in, front, cards); ++i) {
    }
}

}  // namespace PJ::Fuzz
