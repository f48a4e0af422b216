#pragma once

// Drives a logic engine with arbitrary requests taken from a byte stream and checks what must hold
// whatever the requests: every answer carries "ret", a refusal changes nothing, all 104 cards stay.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "logic/engine_context.h"
#include "logic/game_base.h"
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
    return g ? g->Play().CardCount() + g->Deck().CardCount() + g->Trash().CardCount() : 0;
}

// Picks a pile id: mostly real ones, sometimes 0, -1 or huge.
inline int PileId(ByteStream& in, const Logic::GameBase& g) {
    const uint8_t b = in.Byte();
    if (b < 200) {
        const int i = b % 23;
        if (i < g.Play().Count()) return g.Play()[i].ID();
        if (i - 10 < g.Deck().Count()) return g.Deck()[i - 10].ID();
        if (i - 15 < g.Trash().Count()) return g.Trash()[i - 15].ID();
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

// One request chosen by the next byte; returns false when the stream is used up.
inline bool Step(ByteStream& in, Logic::LogicManager& front) {
    if (in.Empty() || front.Game() == nullptr) return false;
    const Logic::GameBase& g = *front.Game();
    const std::string before = front.ToInfo();
    const int cards = CardCount(front);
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
    if (answer["ret"] != 0) Check(front.ToInfo() == before, "a refusal changes nothing");
    Check(CardCount(front) == cards && cards == 104, "all cards stay");
    return true;
}

// The whole fuzz input: a mode byte and seed then requests, or (first byte odd) a text to resume.
inline void Run(const uint8_t* data, size_t size) {
    ByteStream in(data, size);
    EngineContext ctx;
    ctx.SetLog(std::make_unique<NullLog>());
    ctx.SetStageDataLoader(nullptr);
    ctx.SetUnseeded(std::make_unique<Base::UnseededRandomImpl>(7));
    auto& front = ctx.Logic();
    const uint8_t head = in.Byte();
    const int mode = 1 + (head >> 1) % 3;
    front.Init(GAME_KIND::SPIDER, static_cast<GAME_MODE>(mode), 0, 1 + (in.Byte() % 50), 0);
    if (head & 1) {
        const std::string before = front.ToInfo();
        if (!front.Init(in.Rest())) {
            Check(front.ToInfo() == before, "a refused resume changes nothing");
            return;
        }
        Check(CardCount(front) == 104, "a resumed game holds 104 cards");
        // Requests on the resumed game, driven by its own text.
        const std::string text = front.ToInfo();
        ByteStream more(reinterpret_cast<const uint8_t*>(text.data()), std::min<size_t>(text.size(), 400));
        for (int i = 0; i < 50 && Step(more, front); ++i) {
        }
        return;
    }
    for (int i = 0; i < 400 && Step(in, front); ++i) {
    }
}

}  // namespace PJ::Fuzz
