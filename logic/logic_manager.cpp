/*
 * Runs one game at a time and answers requests: the game fills a JSON table, and Response turns it
 * into text, stores it when it is an accepted move or deal, and calls back. The stored texts are
 * the undo history, which RequestUndo takes from the end and ToInfo writes out with the game.
 * m_escaped and m_last_step are derived from that history, so code that changes it must keep them
 * in step. An Init call has to succeed first, as requests without a game are refused.
 */
#include "logic/logic_manager.h"

#include "core/util/json_wrapper.h"
#include "logic/engine_context.h"
#include "logic/game_base.h"
#include "logic/json_text.h"

namespace PJ::Logic {
namespace {

constexpr const char* kCategory = "logic";

// Fills in "ret" and "Command" for a handler that wrote no result.
void EnsureResult(nlohmann::json& table, Command command) {
    // A result the game wrote is kept, even a refusal. The 1 filled in otherwise is not 0, so
    // Response will not store the step.
    if (!table.contains("ret")) {
        table["ret"] = 1;
        table["Command"] = static_cast<int>(command);
    }
}

}  // namespace

LogicManager::LogicManager(EngineContext& ctx) : ctx_(ctx) {}

LogicManager::~LogicManager() = default;

LogicManager& LogicManager::Instance() { return EngineContext::Default().Logic(); }

bool LogicManager::Init(GAME_KIND game_kind, GAME_MODE game_mode, int stage, int seed, int difficulty) {
    // Cleared before the game is made, so a failed call leaves neither an old game nor its
    // history.
    ClearHistory();
    m_game = GameBase::NEW(ctx_, game_kind, game_mode, stage);
    // Set at once, since the old pointer refers to the game just destroyed; it becomes null when
    // none was made.
    rules_ = m_game.get();
    if (!m_game) {
        ctx_.Log().Error(kCategory, "no game for kind " + std::to_string(static_cast<int>(game_kind)) + " mode " +
                                        std::to_string(static_cast<int>(game_mode)));
        return false;
    }
    m_game->Init(seed, difficulty);
    return true;
}

bool LogicManager::Init(std::string_view str) {
    auto parsed = JsonText::Parse(str);
    auto fail = [&](const std::string& why) {
        ctx_.Log().Error(kCategory, "resume refused: " + why);
        return false;
    };
    if (!parsed || !parsed->is_object()) return fail("the text is not a JSON object");
    const Json* info = JsonWrapper::GetObject(*parsed, "Info");
    if (info == nullptr) return fail("the text has no Info");
    const int kind = JsonWrapper::GetInt(info, "Kind", 0);
    const int mode = JsonWrapper::GetInt(info, "Mode", 0);
    const int stage = JsonWrapper::GetInt(info, "Stage", 0);
    const int seed = JsonWrapper::GetInt(info, "Seed", 0);
    // Built in a local so that the checks below can still refuse the text while the current game
    // stays in place.
    auto game = GameBase::NEW(ctx_, static_cast<GAME_KIND>(kind), static_cast<GAME_MODE>(mode), stage);
    if (!game) return fail("no game for kind " + std::to_string(kind) + " mode " + std::to_string(mode));
    if (std::string why = game->CheckResume(*parsed); !why.empty()) return fail(why);
    Json* commands = nullptr;
    if (JsonWrapper::HasKey(*parsed, "Commands")) {
        // Points into parsed, which must therefore live until the texts are moved out below.
        commands = &(*parsed)["Commands"];
        if (std::string why = CheckCommands(*commands); !why.empty()) return fail(why);
    }
    game->Init(seed, *parsed);
    // Replaces the old game, so no check that can refuse the text may come after this.
    m_game = std::move(game);
    rules_ = m_game.get();
    if (commands != nullptr) {
        ClearHistory();
        m_list_command.reserve(commands->size());
        // CheckCommands has found a string under each Command, which get_ref relies on: it throws
        // for another type. The move spares a copy of each text.
        for (Json& e : *commands) m_list_command.push_back(std::move(e["Command"].get_ref<std::string&>()));
    }
    return true;
}

// Stops at the first bad entry and names it by its zero-based index. The test matches what
// Response stores, so a resumed history holds the same kinds of step as a played one.
std::string LogicManager::CheckCommands(const Json& commands) {
    if (!commands.is_array()) return "Commands is not an array";
    for (size_t i = 0; i < commands.size(); ++i) {
        const Json& e = commands[i];
        const std::string where = "Commands entry " + std::to_string(i);
        if (!e.is_object()) return where + " is not an object";
        auto text = e.find("Command");
        if (text == e.end() || !text->is_string()) return where + " has no Command text";
        // Each entry is JSON text inside a JSON string, so it is parsed a second time, for the two
        // members needed here.
        auto step = JsonText::ParseMembers(text->get_ref<const std::string&>(), {"ret", "Command"});
        if (!step || !step->is_object()) return where + " does not parse";
        // The default of -1 is no accepted command, so an entry without one is refused; a missing
        // ret fails the same way.
        const int command = JsonWrapper::GetInt(*step, "Command", -1);
        if (JsonWrapper::GetInt(*step, "ret", -1) != 0 ||
            (command != static_cast<int>(Command::DECK_OPEN) && command != static_cast<int>(Command::CARD_MOVE)))
            return where + " is not an accepted move or deal";
    }
    return "";
}

// Makes the game without calling its Init, so no seed is taken here.
bool LogicManager::InitSim(GAME_KIND game_kind, GAME_MODE game_mode, int stage) {
    m_game = GameBase::NEW(ctx_, game_kind, game_mode, stage);
    rules_ = m_game.get();
    if (!m_game) {
        ctx_.Log().Error(kCategory, "no game for kind " + std::to_string(static_cast<int>(game_kind)) + " mode " +
                                        std::to_string(static_cast<int>(game_mode)));
        return false;
    }
    return true;
}

void LogicManager::ReInit(int seed) {
    if (!m_game) {
        ctx_.Log().Error(kCategory, "deal again without a game");
        return;
    }
    // The same game object is dealt again, so rules_ stays valid. The old steps do not belong to
    // the new deal and are cleared.
    m_game->Init(seed, 0);
    ClearHistory();
}

void LogicManager::ClearHistory() {
    // The three go together: an escaped text or parsed step left behind would later be matched
    // with a different entry.
    m_list_command.clear();
    m_escaped.clear();
    m_last_step.reset();
}

void LogicManager::Refuse(Command command, bool with_undo_count, const Callback& cb) {
    Json table = Json::object();
    // A ret of 1 keeps Response from adding the refusal to the history.
    table["ret"] = 1;
    table["Command"] = static_cast<int>(command);
    if (with_undo_count) table["UndoCount"] = UndoCount();
    Response(table, cb);
}

void LogicManager::RequestInitSlot(const Callback& cb) {
    if (!m_game) return Refuse(Command::SLOT_INIT, false, cb);
    Json table = Json::object();
    m_game->InitSlot(table);
    EnsureResult(table, Command::SLOT_INIT);
    Response(table, cb);
}

void LogicManager::RequestRetrySlot(const Callback& cb) {
    if (!m_game) return Refuse(Command::SLOT_INIT, false, cb);
    // Draws a fresh seed, so the retry is a new deal and not a repeat of the old one.
    ReInit(ctx_.Random().Seed());
    RequestInitSlot(cb);
}

void LogicManager::RequestCardMove(int target_slot_id, int touch_slot_id, const std::vector<int>& selected_card_id,
                                   const Callback& cb) {
    if (!m_game) return Refuse(Command::CARD_MOVE, true, cb);
    Json table = Json::object();
    m_game->CardMove(table, target_slot_id, touch_slot_id, selected_card_id);
    EnsureResult(table, Command::CARD_MOVE);
    // Counted before Response stores the move: with 3 steps held the answer says 3, and the
    // history then has 4.
    table["UndoCount"] = UndoCount();
    Response(table, cb);
}

void LogicManager::RequestDeckOpen(const Callback& cb, int cnt) {
    if (!m_game) return Refuse(Command::DECK_OPEN, true, cb);
    Json table = Json::object();
    m_game->DeckOpen(table, cnt);
    EnsureResult(table, Command::DECK_OPEN);
    table["UndoCount"] = UndoCount();
    Response(table, cb);
}

void LogicManager::RequestUndo(const Callback& cb) {
    // Tested before the game is, so an empty history is answered with ret alone, without Command
    // or UndoCount.
    if (m_list_command.empty()) {
        Json table = Json::object();
        table["ret"] = 1;
        return Response(table, cb);
    }
    if (!m_game) return Refuse(Command::UNDO, true, cb);
    // Moving it out empties the cache, as the entry below becomes the newest one after the undo.
    // It is null after a resume, for example, and then the text is parsed.
    std::shared_ptr<const Json> step = std::move(m_last_step);
    if (!step) {
        if (auto parsed = JsonText::Parse(m_list_command.back())) step = std::make_shared<const Json>(std::move(*parsed));
    }
    Json table = Json::object();
    if (!step || !m_game->Undo(table, *step)) {
        ctx_.Log().Error(kCategory, "undo refused: the newest history entry does not match the piles");
        // The entry stays the newest after a refusal, so its parsed form is put back for the next
        // try.
        m_last_step = std::move(step);
        return Refuse(Command::UNDO, true, cb);
    }
    // The text moves into the answer before pop_back destroys the entry.
    table["Json"] = std::move(m_list_command.back());
    m_list_command.pop_back();
    // m_escaped may be shorter than the history. With 3 escaped and 2 entries left the last one
    // goes; with 2 escaped it was not yet covered.
    if (m_escaped.size() > m_list_command.size()) m_escaped.pop_back();
    table["UndoCount"] = UndoCount();
    Response(table, cb);
}

void LogicManager::RequestCardTouch(int touch_slot_id, const Callback& cb) {
    if (!m_game) return Refuse(Command::CARD_TOUCH, true, cb);
    Json table = Json::object();
    m_game->CardTouch(table, touch_slot_id);
    EnsureResult(table, Command::CARD_TOUCH);
    table["UndoCount"] = UndoCount();
    Response(table, cb);
}

void LogicManager::RequestShuffle(const Callback& cb) {
    if (!m_game || !m_game->CanShuffle()) return Refuse(Command::SHUFFLE, true, cb);
    // Cleared only after the checks above, so a refused shuffle keeps the history. The UndoCount
    // in the answer is 0.
    ClearHistory();
    Json table = Json::object();
    m_game->Shuffle(table);
    EnsureResult(table, Command::SHUFFLE);
    table["UndoCount"] = UndoCount();
    Response(table, cb);
}

void LogicManager::RequestAIRun(const Callback& cb) {
    if (!m_game) return Refuse(Command::CARD_MOVE, true, cb);
    Json table = Json::object();
    m_game->AIRun(table);
    // An automatic step that reports ret 0 as a move or deal is stored by Response like a player's
    // own, and can be undone.
    EnsureResult(table, Command::CARD_MOVE);
    table["UndoCount"] = UndoCount();
    Response(table, cb);
}

void LogicManager::Requet(const Json& /*json*/, const Callback& cb) {
    if (cb) cb(Json(""));
}

void LogicManager::Response(const Json& table, const Callback& cb) {
    std::string text = JsonText::Dump(table);
    // A missing ret or Command reads as -1, which matches neither test, so such a table is
    // answered but not stored.
    const int ret = JsonWrapper::GetInt(table, "ret", -1);
    const int command = JsonWrapper::GetInt(table, "Command", -1);
    const bool stored =
        ret == 0 && (command == static_cast<int>(Command::DECK_OPEN) || command == static_cast<int>(Command::CARD_MOVE));
    // With nothing to store and nobody to answer, parsing the text back would be wasted work.
    if (!stored && !cb) return;
    // The text read back, kept as the parsed newest step so an undo need not read it again.
    std::optional<Json> parsed = JsonText::Parse(text);
    // The callback gets the values as read from text: a ret written as the signed 1 arrives
    // unsigned.
    auto answer = std::make_shared<const Json>(parsed ? std::move(*parsed) : Json::parse(text));
    // Stored before the callback runs, so a callback that asks for an undo already finds this
    // step.
    if (stored) {
        m_list_command.push_back(std::move(text));
        m_last_step = answer;
    }
    // The local answer keeps the value alive even if the callback makes requests that reset
    // m_last_step.
    if (cb) cb(*answer);
}

std::string LogicManager::ToInfo() const {
    // The method is const yet fills m_escaped, so two calls must not run at the same time on one
    // object.
    if (!m_game) return "";
    Json table = Json::object();
    m_game->ToInfo(table);
    const std::string rest = JsonText::Dump(table);  // {"Info":...,"Slot...":...}; "Commands" sorts first
    // Entries never change once stored, so each is escaped once, at the first save that holds it.
    for (size_t i = m_escaped.size(); i < m_list_command.size(); ++i) {
        std::string escaped;
        // Leaves room for one added backslash in four bytes; a longer result still grows as
        // needed.
        escaped.reserve(m_list_command[i].size() + m_list_command[i].size() / 4);
        JsonText::AppendEscaped(escaped, m_list_command[i]);
        m_escaped.push_back(std::move(escaped));
    }
    // The 16 covers the 15 fixed bytes around the list. The 32 per entry covers 24 fixed bytes and
    // an Order of up to 8 digits.
    size_t size = rest.size() + 16;
    for (const std::string& entry : m_escaped) size += entry.size() + 32;
    std::string out;
    out.reserve(size);
    out += "{\"Commands\":[";
    for (size_t i = 0; i < m_escaped.size(); ++i) {
        if (i > 0) out.push_back(',');
        out += "{\"Command\":\"";
        out += m_escaped[i];
        out += "\",\"Order\":";
        out += std::to_string(i);
        out.push_back('}');
    }
    out += "],";
    // Skips the opening brace of rest, joining {"Info":1} on as "Info":1}. rest needs at least one
    // member, or the comma just written would stand before the closing brace.
    out.append(rest, 1, std::string::npos);
    return out;
}

bool LogicManager::CheckAttachCard(const Card* card1, const Card* card2) const {
    // Only card2 is tested; a null card1 is passed on to the rules.
    if (card2 == nullptr || rules_ == nullptr) return false;
    return rules_->CheckAttachCard(card1, card2);
}

bool LogicManager::CheckLinkCard(const Card* card1, const Card* card2) const {
    if (card1 == nullptr || card2 == nullptr || rules_ == nullptr) return false;
    return rules_->CheckLinkCard(card1, card2);
}

bool LogicManager::CheckTrashAdd(const Card* card1, const Card* card2) const {
    return rules_ != nullptr && rules_->CheckRuleAdd(card1, card2);
}

bool LogicManager::CheckMadeCard(const std::vector<Card>& cards) const {
    return rules_ != nullptr && rules_->CheckMadeCard(cards);
}

void LogicManager::Remove(std::string_view text) {
    for (auto it = m_list_command.begin(); it != m_list_command.end(); ++it) {
        // Only the oldest entry with this text goes; later equal ones stay.
        if (*it == text) {
            // Taken before erase, which makes the iterator invalid.
            const auto index = static_cast<size_t>(it - m_list_command.begin());
            m_list_command.erase(it);
            // Both lists must lose the same position, unless the entry was not yet escaped.
            if (m_escaped.size() > index) m_escaped.erase(m_escaped.begin() + static_cast<std::ptrdiff_t>(index));
            // The entry removed may have been the newest, so the next undo parses the text that is
            // last by then.
            m_last_step.reset();
            return;
        }
    }
}

}  // namespace PJ::Logic
