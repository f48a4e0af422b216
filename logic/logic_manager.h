#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "logic/data_card.h"
#include "logic/enums.h"

namespace PJ {
class EngineContext;
}

namespace PJ::Logic {

class GameBase;

// The engine's front end: holds the current game and the undo history (the texts of accepted
// moves and deals), answers every request as JSON through Response, and writes and resumes the
// whole-game text. Callbacks run inside the request and may call the front end again.
class LogicManager {
public:
    using Json = nlohmann::json;
    using Callback = std::function<void(const Json&)>;
    using Card = Data::DataCard;

    explicit LogicManager(EngineContext& ctx);
    ~LogicManager();
    LogicManager(const LogicManager&) = delete;
    LogicManager& operator=(const LogicManager&) = delete;

    // The front end of the process default context.
    static LogicManager& Instance();

    // New game; false (and no game) for a kind or mode the engine does not play.
    bool Init(GAME_KIND game_kind, GAME_MODE game_mode, int stage, int seed, int difficulty);
    // Resume from a whole-game text. False (logged, game and history unchanged) for a text that
    // does not describe a valid game.
    bool Init(std::string_view str);
    bool InitSim(GAME_KIND game_kind, GAME_MODE game_mode, int stage);
    void ReInit(int seed);

    void RequestInitSlot(const Callback& cb);
    void RequestRetrySlot(const Callback& cb);
    void RequestCardMove(int target_slot_id, int touch_slot_id, const std::vector<int>& selected_card_id,
                         const Callback& cb);
    void RequestDeckOpen(const Callback& cb, int cnt);
    void RequestUndo(const Callback& cb);
    void RequestCardTouch(int touch_slot_id, const Callback& cb);
    void RequestShuffle(const Callback& cb);
    void RequestAIRun(const Callback& cb);
    void Requet(const Json& json, const Callback& cb);
    // Serialises the answer once, stores accepted moves and deals, hands the parsed text to `cb`.
    void Response(const Json& table, const Callback& cb);

    // The whole-game text; empty when there is no game.
    std::string ToInfo() const;

    bool CheckAttachCard(const Card* card1, const Card* card2) const;
    bool CheckLinkCard(const Card* card1, const Card* card2) const;
    bool CheckTrashAdd(const Card* card1, const Card* card2) const;
    bool CheckMadeCard(const std::vector<Card>& cards) const;

    void Remove(std::string_view text);
    int UndoCount() const { return static_cast<int>(m_list_command.size()); }
    GameBase* Game() { return m_game.get(); }
    const GameBase* Game() const { return m_game.get(); }
    const std::string* Last() const { return m_list_command.empty() ? nullptr : &m_list_command.back(); }
    const std::vector<std::string>& History() const { return m_list_command; }

private:
    // Answers {"ret":1,"Command":command[,"UndoCount"]} for a request that cannot run.
    void Refuse(Command command, bool with_undo_count, const Callback& cb);
    void ClearHistory();
    // Why a "Commands" array cannot become the history; empty when it can.
    static std::string CheckCommands(const Json& commands);

    EngineContext& ctx_;
    GameBase* rules_ = nullptr;  // m_game's rules, cached for the card-list checks
    std::unique_ptr<GameBase> m_game;
    std::vector<std::string> m_list_command;
    // The first entries of the history as escaped for the whole-game text, filled in by ToInfo.
    mutable std::vector<std::string> m_escaped;
    // The newest history entry as parsed, when known; an undo then need not read its text again.
    std::shared_ptr<const Json> m_last_step;
};

}  // namespace PJ::Logic
