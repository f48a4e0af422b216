#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "logic/engine_context.h"
#include "logic/game_base.h"
#include "logic/logic_manager.h"

namespace PJ::Test {

using Json = nlohmann::json;

class FixedClock : public Base::Clock {
public:
    int64_t ms = 1700000000000;
    double frame = 0.0;
    std::string local = "2026년01월02일03시04분05초";
    int64_t UtcMilliseconds() const override { return ms; }
    double LastFrameSeconds() const override { return frame; }
    std::string LocalTimeStampText() const override { return local; }
};

// Hands out queued values; once empty, a plain mt19937 stream (so long runs still work).
class ScriptedRandom : public Base::UnseededRandom {
public:
    std::deque<int> queue;
    int draws = 0;
    int Range(int min, int max) override {
        ++draws;
        if (!queue.empty()) {
            const int v = queue.front();
            queue.pop_front();
            return v;
        }
        return fallback_.Range(min, max);
    }
    void Reseed(uint64_t seed) { fallback_.Reseed(seed); }

private:
    Base::UnseededRandomImpl fallback_{12345};
};

class CountingUuid : public Base::UuidSource {
public:
    int n = 0;
    std::string NewUuid() override {
        std::string digits = std::to_string(++n);
        return "00000000-0000-4000-8000-" + std::string(12 - digits.size(), '0') + digits;
    }
};

class MemoryStageLoader : public Base::StageDataLoader {
public:
    std::optional<Data::DataStageList> data;
    int loads = 0;
    std::optional<Data::DataStageList> Load(std::string_view, Base::LogSink&) override {
        ++loads;
        return data;
    }
};

struct LogLine {
    Base::LogLevel level;
    std::string category;
    std::string message;
};

class CaptureLog : public Base::LogSink {
public:
    std::vector<LogLine> lines;
    void Write(Base::LogLevel level, std::string_view category, std::string_view message) override {
        lines.push_back({level, std::string(category), std::string(message)});
    }
};

// A context with every platform service replaced by a test double.
struct TestContext {
    std::unique_ptr<EngineContext> ctx = std::make_unique<EngineContext>();
    FixedClock* clock;
    ScriptedRandom* random;
    CountingUuid* uuid;
    MemoryStageLoader* stages;
    CaptureLog* log;

    TestContext() {
        auto c = std::make_unique<FixedClock>();
        clock = c.get();
        ctx->SetClock(std::move(c));
        auto r = std::make_unique<ScriptedRandom>();
        random = r.get();
        ctx->SetUnseeded(std::move(r));
        auto u = std::make_unique<CountingUuid>();
        uuid = u.get();
        ctx->SetUuid(std::move(u));
        auto s = std::make_unique<MemoryStageLoader>();
        stages = s.get();
        ctx->SetStageDataLoader(std::move(s));
        auto l = std::make_unique<CaptureLog>();
        log = l.get();
        ctx->SetLog(std::move(l));
    }

    Logic::LogicManager& front() { return ctx->Logic(); }
    Logic::GameBase& game() { return *ctx->Logic().Game(); }

    // Sends a request and returns its answer.
    Json Move(int target, int touch, const std::vector<int>& ids) {
        Json out;
        front().RequestCardMove(target, touch, ids, [&](const Json& j) { out = j; });
        return out;
    }
    Json Deal() {
        Json out;
        front().RequestDeckOpen([&](const Json& j) { out = j; }, 0);
        return out;
    }
    Json Undo() {
        Json out;
        front().RequestUndo([&](const Json& j) { out = j; });
        return out;
    }
    Json Touch(int touch) {
        Json out;
        front().RequestCardTouch(touch, [&](const Json& j) { out = j; });
        return out;
    }
    Json AI() {
        Json out;
        front().RequestAIRun([&](const Json& j) { out = j; });
        return out;
    }
    Json Layout() {
        Json out;
        front().RequestInitSlot([&](const Json& j) { out = j; });
        return out;
    }
    // Piles and Info without the history or the move count.
    Json GameState() const {
        Json j = Json::object();
        ctx->Logic().Game()->ToInfo(j);
        return j;
    }
    std::string GameSnapshot() const {
        Json j = GameState();
        j["Info"].erase("Move");
        return j.dump();
    }
    // Whole-game text without the move count, which undo raises.
    std::string Snapshot() const {
        const std::string text = ctx->Logic().ToInfo();
        if (text.empty()) return text;
        Json j = Json::parse(text);
        j["Info"].erase("Move");
        return j.dump();
    }
};

// Card text "5S", "TS", "KH", "AD", "QC"; a trailing '*' means face up.
struct CardSpec {
    CARD_KIND kind;
    int no;
    bool front;
};
CardSpec ParseCard(const std::string& text);

// Writes whole-game texts for hand-built positions. Every card comes out of the mode's 104, so the
// built position passes the resume checks. Piles: columns 1..10, stock 11..15, foundations 16..23;
// cards from 24 in the order they are placed.
class PositionBuilder {
public:
    explicit PositionBuilder(GAME_MODE mode);

    PositionBuilder& Column(int index, const std::vector<std::string>& cards);  // bottom first
    PositionBuilder& Stock(int piles);                                        // piles 0..n-1 of 10
    PositionBuilder& StockCards(int pile, const std::vector<std::string>& cards);  // bottom first, 10
    PositionBuilder& Foundation(int index, CARD_KIND kind);
    PositionBuilder& Rest(int column) {
        rest_ = column;
        return *this;
    }
    PositionBuilder& Score(int score) {
        score_ = score;
        return *this;
    }
    // Id of the card placed at (pile group, pile, index) is looked up with CardId.
    std::string Text();
    int ColumnId(int index) const { return 1 + index; }
    int StockId(int index) const { return 11 + index; }
    int TrashId(int index) const { return 16 + index; }
    // The id a listed card got: column `index`, position from the bottom of the listed cards.
    int CardId(int column, int position);

private:
    struct Placed {
        CARD_KIND kind;
        int no;
        bool front;
        int id;
    };
    Placed Take(CARD_KIND kind, int no, bool front);
    void Build();

    GAME_MODE mode_;
    std::map<std::pair<int, int>, int> pool_;  // (kind, no) -> copies left
    std::vector<std::vector<Placed>> columns_ = std::vector<std::vector<Placed>>(10);
    std::vector<std::vector<Placed>> stock_ = std::vector<std::vector<Placed>>(5);
    std::vector<std::vector<Placed>> trash_ = std::vector<std::vector<Placed>>(8);
    std::vector<int> listed_ = std::vector<int>(10, 0);
    int stock_piles_ = 0;
    int rest_ = 9;
    int score_ = 500;
    int next_id_ = 24;
    bool built_ = false;
};

// Resumes `text` into the context and checks it was accepted.
bool Resume(TestContext& t, const std::string& text);

}  // namespace PJ::Test
