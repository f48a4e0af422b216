/*
 * Prepares a Spider table and animates it until the player can act. Entry makes sure a game row
 * exists, switches the card systems to their Spider variants, starts the engine and builds the
 * table from its layout answer. One of two routines then runs: a deal that flies the cards in, or
 * a resume that shows them in place; both turn the open cards and request WaitInput. The lists of
 * open cards connect building with turning, and the animating flag tells StateLeave whether the
 * table still has to be finished.
 */
#include "rule/spider/ready_state.h"

#include <string>

#include "core/base/game_sound_manager.h"
#include "core/info/option_infos.h"
#include "engine/base/log.h"
#include "rule/card_action_system.h"
#include "rule/card_attach_checker_manager.h"
#include "rule/card_attach_hinter_manager.h"
#include "rule/card_auto_move_checker_manager.h"
#include "rule/card_link_checker_manager.h"
#include "rule/event_agent.h"
#include "rule/logic_agent.h"
#include "rule/spider/game_rule_spider.h"
#include "table/card.h"
#include "table/card_manager.h"
#include "table/records/game_info_manager.h"
#include "table/records/game_play_info.h"
#include "table/slot.h"
#include "table/slot_group.h"
#include "table/slot_group_manager.h"
#include "table/table_screen.h"

namespace Client::Rule::Spider {

namespace {
using Object::SlotGroupType;
constexpr const char* kLog = "rule";
constexpr int kGameID = 1;

Info::Game::GamePlayInfoManager* PlayRecords() { return Info::GameInfo<Info::Game::GamePlayInfoManager>::instance(); }

void PlaySound(const char* key) {
    if (auto* sound = Base::GameSoundManager::instance()) sound->PlayFXSound(key);
}

// Card lists are kept as uids and looked up again at each use, so callers must accept null for a
// card that is not found.
Object::Card* CardOf(int uid) {
    Object::CardManager* cards = Object::CardManager::instance();
    return cards ? cards->GetCardByUniqueID(uid) : nullptr;
}

std::vector<int> UIDs(const std::vector<Object::Card*>& cards) {
    std::vector<int> uids;
    uids.reserve(cards.size());
    for (const Object::Card* card : cards) uids.push_back(card->uniqueID());
    return uids;
}
}  // namespace

// The play records are reached through their GameInfo base to call DestroyGame; with no records
// instance nothing is dropped.
void ReadyState::DropSavedGame() {
    if (auto* records = dynamic_cast<Info::GameInfo<>*>(PlayRecords())) records->DestroyGame();
}

void ReadyState::StateEnter() {
    animating_ = false;
    Info::GameInfoManager* games = Info::GameInfoManager::instance();
    // A game that already exists is kept, which is what allows a saved one to be resumed below.
    if (games && !games->isCreated()) games->CreateGame(kGameID);
    if (games && !games->gameData()) {
        // A loaded game without a usable layout row (an empty saved text) starts afresh.
        engine::Log::Error(kLog, "ReadyState: the saved game names no game row; a new game is made");
        games->DestoryGame();
        games->CreateGame(kGameID);
    }
    game_data_ = games ? games->gameData() : nullptr;

    // The Spider variants are activated before the engine starts and the table is built; a manager
    // that does not exist is skipped.
    if (auto* link = CardLinkCheckerManager::instance()) link->ActiveCardLinkChecker(CardLinkCheckerType::Spider);
    if (auto* attach = CardAttachCheckerManager::instance()) attach->ActiveCardAttachChecker(CardAttachCheckerType::Spider);
    if (auto* hinter = CardAttachHinterManager::instance()) hinter->ActiveCardAttachHinter(CardAttachHintType::Spider);
    if (auto* auto_move = CardAutoMoveCheckerManager::instance()) {
        auto_move->ActiveCardAutoMoveChecker(CardAutoMoveCheckerType::Spider);
    }
    if (auto* actions = CardActionSystem::instance()) actions->ActiveCardAction(Data::Definition::GameType::Spider);

    GameRule_Spider* rule = GameRule_Spider::instance();
    const auto* option = Info::GameOptionInfo<Info::SpiderOptionInfo>::instance();
    // Without an option record the game is dealt with one suit.
    suit_type_ = option ? option->spiderSuitType() : Data::Definition::SpiderSuitType::Suit_1;
    seed_ = rule ? rule->selectedGameSeed() : 0;

    // The gateway resumes when a current play record exists; a save it cannot resume is dropped
    // there and a new game dealt. A layout it then refuses is dropped here the same way.
    bool resume = false;
    if (!StartEngine(resume)) {
        if (resume) {
            engine::Log::Error(kLog, "ReadyState: the resumed game has no usable layout; a new game is dealt");
            DropSavedGame();
            // This call overwrites resume, so the flag and routine chosen below follow the second
            // attempt: true from the first call and false from this one gives a new deal.
            StartEngine(resume);
        } else {
            engine::Log::Error(kLog, "ReadyState: the new deal has no usable layout; the table stays empty");
        }
    }
    new_deal_ = !resume;
    // Set before the routine starts, because the routine itself clears it when done. The routine
    // runs even when no layout was built: empty uid lists count as idle, so it does not wait on
    // them and still reaches WaitInput.
    animating_ = true;
    StartRoutine(resume ? ResumeRoutine() : DealRoutine());
}

const char* ReadyState::StartTypeText(GameRuleStartType type) { return ToStartTypeString(type); }

// Init_Spider decides between resume and new deal and must come before the layout request. The
// answer callback writes to locals by reference and its outcome is returned at the end, so this
// relies on the answer arriving during the request call.
bool ReadyState::StartEngine(bool& resume) {
    LogicAgent* agent = LogicAgent::instance();
    GameRule_Spider* rule = GameRule_Spider::instance();
    resume = false;
    if (!agent || !rule || !game_data_) {
        engine::Log::Error(kLog, "ReadyState: no gateway, rule or game row; nothing is dealt");
        return false;
    }
    resume = agent->Init_Spider(seed_, suit_type_);
    bool built = false;
    agent->RequestInitGame_Spider(suit_type_, rule->selectedModeType(), [&](const Protocol::Spider::InitSlotAck& ack) {
        if (ack.result != 0) {
            engine::Log::Error(kLog, "ReadyState: the layout was refused (ret " + std::to_string(ack.result) + ")");
            return;
        }
        Info::Game::GamePlayInfoManager* records = PlayRecords();
        // The play-start event is sent for new deals only, once the layout is accepted and a
        // current play record exists; a resumed game does not count as another start.
        if (!resume && records && records->hasCurrGamePlayInfo()) {
            if (EventAgent* analytics = EventAgent::instance()) {
                analytics->SendPlayStart_Spider(StartTypeText(rule->gameRuleStartType()));
            }
        }
        const OpenCardLists open = SpiderTableBuilder::Build(ack, *game_data_);
        open_deck_card_ = UIDs(open.deck);
        open_play_card_ = UIDs(open.play);
        open_trash_card_ = UIDs(open.trash);
        built = true;
    });
    return built;
}

void ReadyState::StateLeave() {
    // The flag is still set only when the routine has not reached its end, as when a new game
    // interrupts the deal.
    if (animating_) FinishTable();
    animating_ = false;
    open_deck_card_.clear();
    open_play_card_.clear();
    open_trash_card_.clear();
}

// An empty list and uids without a card count as idle, so a missing card cannot keep a routine
// waiting forever.
bool ReadyState::AllIdle(const std::vector<int>& card_uids) {
    for (int uid : card_uids) {
        const Object::Card* card = CardOf(uid);
        if (card && !card->IsCurrStateType(Object::CardStateType::Idle)) return false;
    }
    return true;
}

// Stock and foundation cards turn together without delay, while column cards turn one after
// another: with an interval of 0.1, the card at index 3 starts after 0.3.
void ReadyState::TurnOpenCards() {
    const Data::CardSeqTimeData& t = card_seq_time_data_;
    for (const auto* list : {&open_deck_card_, &open_trash_card_}) {
        for (int uid : *list) {
            if (Object::Card* card = CardOf(uid)) card->OpenCard(t.cardOpenTime, 0.f);
        }
    }
    for (size_t i = 0; i < open_play_card_.size(); ++i) {
        if (Object::Card* card = CardOf(open_play_card_[i])) {
            card->OpenCard(t.cardOpenTime, static_cast<float>(i) * t.cardOpenIntervalTime);
        }
    }
    PlaySound("KEY_CARD_OPEN");
}

engine::Routine ReadyState::DealRoutine() {
    // The flight times are copied, so new timing data set during the deal does not alter cards
    // still to be sent.
    const Data::CardSeqTimeData t = card_seq_time_data_;
    const Object::TableScreen screen = Object::TableScreen::Current();
    // The start point lies 250 pixels beyond half the screen height, converted to world units: a
    // height of 2000 at 100 pixels per unit gives (-1000 - 250) / 100 = -12.5.
    const engine::Vector3 below{0.f, (-0.5f * screen.real_height - 250.f) / screen.pixels_per_unit, 0.f};
    PlaySound("KEY_GAME_START");

    std::vector<int> tableau;
    std::vector<int> stock;
    if (auto* groups = Object::SlotGroupManager::instance()) {
        if (const Object::SlotGroup* play = groups->GetSlotGroupBySlotGroupType(SlotGroupType::Play)) {
            tableau = UIDs(play->GetCardListByHorizon());
        }
        const int n = static_cast<int>(tableau.size());
        for (int i = 0; i < n; ++i) {
            Object::Card* card = CardOf(tableau[static_cast<size_t>(i)]);
            if (!card) continue;
            // Earlier cards get the higher offset: with three cards the offsets are 30, 20 and 10.
            // Each card starts one interval after the one before, so flights can overlap.
            card->SetOffsetSortingOrder((n - i) * 10);
            card->SetShow(true);
            card->SetPosition(below);
            card->MoveToSlot(t.cardDeckDeployTime, static_cast<float>(i) * t.cardDeckDeployIntervalTime, false);
        }
        PlaySound("KEY_GAME_START_MOVE_SPIDER");
        while (!AllIdle(tableau)) co_await engine::NextFrame();

        // The stock is sent only after every column card has come to rest.
        if (const Object::SlotGroup* deck = groups->GetSlotGroupBySlotGroupType(SlotGroupType::Deck)) {
            const int m = deck->GetCountOfSlot();
            for (int j = 0; j < m; ++j) {
                const Object::Slot* slot = deck->GetSlotByIndex(j);
                if (!slot) continue;
                for (Object::Card* card : slot->GetCardListAll()) {
                    // All cards of a stock pile share one offset and, in the second pass, one
                    // delay, so they travel as a block. With five piles, index 2 gets offset (5 -
                    // 2) * 10 = 30 and waits two intervals.
                    card->SetOffsetSortingOrder((m - j) * 10);
                    stock.push_back(card->uniqueID());
                }
            }
            for (int j = 0; j < m; ++j) {
                const Object::Slot* slot = deck->GetSlotByIndex(j);
                if (!slot) continue;
                for (Object::Card* card : slot->GetCardListAll()) {
                    card->SetShow(true);
                    card->SetPosition(below);
                    card->MoveToSlot(t.cardDeckDeployTime, static_cast<float>(j) * t.cardDeckDeployIntervalTime, false);
                }
            }
        }
    }
    PlaySound("KEY_CARD_MOVE");
    while (!AllIdle(stock)) co_await engine::NextFrame();

    TurnOpenCards();
    while (!AllIdle(open_play_card_)) co_await engine::NextFrame();
    // Cleared before the state change, so that StateLeave does not run FinishTable on a table that
    // is already complete.
    animating_ = false;
    if (GameRule_Spider* rule = GameRule_Spider::instance()) rule->SetNextState(RuleStateType::WaitInput);
}

// Skips the flight: every card is shown and readied where it belongs, then the open cards turn. As
// in the deal, only the column cards are waited for before input opens.
engine::Routine ReadyState::ResumeRoutine() {
    if (Object::CardManager* cards = Object::CardManager::instance()) {
        for (int i = 0; i < cards->GetCountOfCard(); ++i) {
            Object::Card* card = cards->GetCardByIndex(i);
            card->SetShow(true);
            card->Ready();
        }
    }
    TurnOpenCards();
    while (!AllIdle(open_play_card_)) co_await engine::NextFrame();
    animating_ = false;
    if (GameRule_Spider* rule = GameRule_Spider::instance()) rule->SetNextState(RuleStateType::WaitInput);
}

void ReadyState::FinishTable() {
    Object::CardManager* cards = Object::CardManager::instance();
    if (!cards) return;
    // Walks the whole registry and not the open lists, because face-down cards may also still be
    // hidden or in flight.
    for (int i = 0; i < cards->GetCountOfCard(); ++i) {
        Object::Card* card = cards->GetCardByIndex(i);
        card->SetShow(true);
        card->Restore(true);
        card->Ready();
    }
}

}  // namespace Client::Rule::Spider
