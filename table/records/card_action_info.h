/*
 * Defines the records of the move history and their JSON form. Callers see abstract interfaces,
 * and the game namespaces extend these with final Impl classes built on a shared general Impl.
 * Saving and loading begin at CardActionInfoImpl and are not part of the interfaces, so code that
 * stores and saves records must hold Impl pointers. A record gets its id on construction and is
 * then filled either by its setters or by LoadFromJsonData, which also appends to the lists.
 */
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "core/data/definition_enums.h"

// Recorded actions: what the move history keeps of one accepted move or deal. Cards and piles are named
// by their unique ids on the table. List setters append to the record's own lists.
namespace Client::Info::Game {

// The manager saves the type as text, not as a number, so the names in EnumEntries are part of the
// save format.
enum class CardActionType { Unknown = -1, MoveCard = 0, OpenDeck = 1 };

// The parameter has no name because only its type matters: it picks this overload for the enum.
inline Data::Definition::EnumEntryList<CardActionType> EnumEntries(CardActionType) {
    // The array size is written out, so a new enum value needs both a new pair and a larger count.
    static constexpr std::array<std::pair<CardActionType, std::string_view>, 3> kEntries{{
        {CardActionType::Unknown, "Unknown"}, {CardActionType::MoveCard, "MoveCard"}, {CardActionType::OpenDeck, "OpenDeck"}}};
    return kEntries;
}

// Cards moved from one pile to another.
struct MoveCardEntry {
    int original_slot_uid = 0;
    int target_slot_uid = 0;
    // Order counts in the comparison below: lists 1, 2 and 2, 1 make two unequal entries.
    std::vector<int> card_uid;
    bool operator==(const MoveCardEntry&) const = default;
};

// A completed run sent from a tableau pile to a foundation.
struct TrashCardEntry {
    int play_slot_uid = 0;
    int trash_slot_uid = 0;
    // May be empty, in which case the saved entry has no trash_card_uid key.
    std::vector<int> trash_card_uid;
    bool operator==(const TrashCardEntry&) const = default;
};

// One card dealt from the stock onto a pile.
struct OpenDeckEntry {
    int slot_uid = 0;
    // A single card, not a list, so dealing ten cards takes ten entries.
    int card_uid = 0;
    bool operator==(const OpenDeckEntry&) const = default;
};

// Base of all the interfaces, inherited virtually throughout. An Impl reaches it both through its
// interface and through CardActionInfoImpl, and virtual inheritance merges the two into one
// object. With plain inheritance, the interface side would keep its own pure uniqueID and the Impl
// could not be instantiated.
class CardActionInfo {
public:
    // Records may be deleted through a base pointer, so the destructor must be virtual.
    virtual ~CardActionInfo() = default;
    virtual CardActionType cardActionType() const = 0;
    virtual int uniqueID() const = 0;
};

// A pointer to a virtual base cannot be turned into a derived one with static_cast; getting from
// CardActionInfo to this type takes dynamic_cast.
class MoveCardActionInfo : public virtual CardActionInfo {
public:
    virtual bool isClearGame() const = 0;
    virtual const std::vector<MoveCardEntry>& moveCardUIDList() const = 0;
    virtual void SetClearGame(bool clear) = 0;
    // Takes a list by reference and copies its entries, so the caller's list may go away
    // afterwards.
    virtual void SetMoveCardUIDList(const std::vector<MoveCardEntry>& list) = 0;
};

class OpenDeckCardActionInfo : public virtual CardActionInfo {
public:
    virtual bool isClearGame() const = 0;
    virtual void SetClearGame(bool clear) = 0;
};

// Still abstract, because cardActionType is left to the derived classes; it supplies the id and
// the first layer of saving and loading.
class CardActionInfoImpl : public virtual CardActionInfo {
public:
    explicit CardActionInfoImpl(int unique_id) : unique_id_(unique_id) {}
    int uniqueID() const override { return unique_id_; }
    virtual nlohmann::ordered_json SaveToJsonData() const;
    // False for none; otherwise reads the members present.
    virtual bool LoadFromJsonData(const nlohmann::json* json);

private:
    // Set by the constructor and afterwards changed only by LoadFromJsonData, as there is no
    // setter.
    int unique_id_ = 0;
};

// Gets uniqueID from CardActionInfoImpl and implements the move interface itself. The game
// versions derive from it and add their own members.
class MoveCardActionInfoImpl : public CardActionInfoImpl, public virtual MoveCardActionInfo {
public:
    using CardActionInfoImpl::CardActionInfoImpl;
    CardActionType cardActionType() const override { return CardActionType::MoveCard; }
    bool isClearGame() const override { return clear_game_; }
    const std::vector<MoveCardEntry>& moveCardUIDList() const override { return move_card_uid_list_; }
    void SetClearGame(bool clear) override { clear_game_ = clear; }
    // The argument must not be this record's own list, since a vector cannot insert a range of
    // itself.
    void SetMoveCardUIDList(const std::vector<MoveCardEntry>& list) override {
        move_card_uid_list_.insert(move_card_uid_list_.end(), list.begin(), list.end());
    }
    nlohmann::ordered_json SaveToJsonData() const override;
    bool LoadFromJsonData(const nlohmann::json* json) override;

private:
    bool clear_game_ = false;
    // Grows with each set or load call and is never cleared by the record, so replacing the moves
    // takes a new record.
    std::vector<MoveCardEntry> move_card_uid_list_;
};

// Holds no dealt cards; those lists live in the game versions, which call this class's save and
// load before their own.
class OpenDeckCardActionInfoImpl : public CardActionInfoImpl, public virtual OpenDeckCardActionInfo {
public:
    using CardActionInfoImpl::CardActionInfoImpl;
    CardActionType cardActionType() const override { return CardActionType::OpenDeck; }
    bool isClearGame() const override { return clear_game_; }
    void SetClearGame(bool clear) override { clear_game_ = clear; }
    nlohmann::ordered_json SaveToJsonData() const override;
    bool LoadFromJsonData(const nlohmann::json* json) override;

private:
    bool clear_game_ = false;
};

}  // namespace Client::Info::Game

namespace Client::Info::Game::Spider {

// Derives virtually so that the Impl below, which also gets the general move interface through its
// base, ends up with a single copy of it.
class MoveCardActionInfo : public virtual Game::MoveCardActionInfo {
public:
    virtual const std::vector<int>& openCardUIDList() const = 0;
    virtual const std::vector<TrashCardEntry>& trashCardList() const = 0;
    virtual void SetOpenCardUIDList(const std::vector<int>& list) = 0;
    virtual void SetTrashCardList(const std::vector<TrashCardEntry>& list) = 0;
};

// The general Impl supplies the functions inherited from the general interface; only the two lists
// and their JSON are added here.
class MoveCardActionInfoImpl final : public Game::MoveCardActionInfoImpl, public virtual Spider::MoveCardActionInfo {
public:
    using Game::MoveCardActionInfoImpl::MoveCardActionInfoImpl;
    const std::vector<int>& openCardUIDList() const override { return open_card_uid_list_; }
    const std::vector<TrashCardEntry>& trashCardList() const override { return trash_card_list_; }
    void SetOpenCardUIDList(const std::vector<int>& list) override {
        open_card_uid_list_.insert(open_card_uid_list_.end(), list.begin(), list.end());
    }
    void SetTrashCardList(const std::vector<TrashCardEntry>& list) override {
        trash_card_list_.insert(trash_card_list_.end(), list.begin(), list.end());
    }
    nlohmann::ordered_json SaveToJsonData() const override;
    bool LoadFromJsonData(const nlohmann::json* json) override;

private:
    // Uids alone are kept, so a reader has to look the cards up on the table.
    std::vector<int> open_card_uid_list_;
    std::vector<TrashCardEntry> trash_card_list_;
};

class OpenDeckCardActionInfo : public virtual Game::OpenDeckCardActionInfo {
public:
    virtual int deckSlotID() const = 0;
    virtual const std::vector<OpenDeckEntry>& openDeckList() const = 0;
    virtual const std::vector<int>& openCardUIDList() const = 0;
    virtual const std::vector<TrashCardEntry>& trashCardList() const = 0;
    // Sets the value that deckSlotID returns; the two names differ but share one field.
    virtual void SetDeckSlotUID(int uid) = 0;
    virtual void SetOpenDeckList(const std::vector<OpenDeckEntry>& list) = 0;
    virtual void SetOpenCardUIDList(const std::vector<int>& list) = 0;
    virtual void SetTrashCardList(const std::vector<TrashCardEntry>& list) = 0;
};

// Combines the general deal with four members of its own. All four are saved, so a loaded record
// matches the one written.
class OpenDeckCardActionInfoImpl final : public Game::OpenDeckCardActionInfoImpl,
                                         public virtual Spider::OpenDeckCardActionInfo {
public:
    using Game::OpenDeckCardActionInfoImpl::OpenDeckCardActionInfoImpl;
    int deckSlotID() const override { return deck_slot_id_; }
    const std::vector<OpenDeckEntry>& openDeckList() const override { return open_deck_list_; }
    const std::vector<int>& openCardUIDList() const override { return open_card_uid_list_; }
    const std::vector<TrashCardEntry>& trashCardList() const override { return trash_card_list_; }
    void SetDeckSlotUID(int uid) override { deck_slot_id_ = uid; }
    void SetOpenDeckList(const std::vector<OpenDeckEntry>& list) override {
        open_deck_list_.insert(open_deck_list_.end(), list.begin(), list.end());
    }
    void SetOpenCardUIDList(const std::vector<int>& list) override {
        open_card_uid_list_.insert(open_card_uid_list_.end(), list.begin(), list.end());
    }
    void SetTrashCardList(const std::vector<TrashCardEntry>& list) override {
        trash_card_list_.insert(trash_card_list_.end(), list.begin(), list.end());
    }
    nlohmann::ordered_json SaveToJsonData() const override;
    bool LoadFromJsonData(const nlohmann::json* json) override;

private:
    // Stays 0 until SetDeckSlotUID or loading changes it, so 0 can also mean that it was never
    // set.
    int deck_slot_id_ = 0;
    std::vector<OpenDeckEntry> open_deck_list_;
    std::vector<int> open_card_uid_list_;
    std::vector<TrashCardEntry> trash_card_list_;
};

}  // namespace Client::Info::Game::Spider

namespace Client::Info::Game::Klondike {

// Unlike the Spider interface of the same name, this one has no completed runs; the two are
// unrelated types apart from their common base.
class MoveCardActionInfo : public virtual Game::MoveCardActionInfo {
public:
    virtual const std::vector<int>& openCardUIDList() const = 0;
    virtual void SetOpenCardUIDList(const std::vector<int>& list) = 0;
};

// Callers that hold only the general interface can still read the moves, but need this game's
// interface for the turned-up cards.
class MoveCardActionInfoImpl final : public Game::MoveCardActionInfoImpl, public virtual Klondike::MoveCardActionInfo {
public:
    using Game::MoveCardActionInfoImpl::MoveCardActionInfoImpl;
    const std::vector<int>& openCardUIDList() const override { return open_card_uid_list_; }
    void SetOpenCardUIDList(const std::vector<int>& list) override {
        open_card_uid_list_.insert(open_card_uid_list_.end(), list.begin(), list.end());
    }
    nlohmann::ordered_json SaveToJsonData() const override;
    bool LoadFromJsonData(const nlohmann::json* json) override;

private:
    std::vector<int> open_card_uid_list_;
};

// The deck getter here is deckSlotUID, while the Spider interface calls it deckSlotID, so code
// cannot be shared between the two by name.
class OpenDeckCardActionInfo : public virtual Game::OpenDeckCardActionInfo {
public:
    virtual bool isReload() const = 0;
    virtual int deckSlotUID() const = 0;
    virtual int freeSlotUID() const = 0;
    virtual const std::vector<OpenDeckEntry>& openDeckList() const = 0;
    virtual void SetReload(bool reload) = 0;
    virtual void SetDeckSlotUID(int uid) = 0;
    virtual void SetFreeSlotUID(int uid) = 0;
    virtual void SetOpenDeckList(const std::vector<OpenDeckEntry>& list) = 0;
};

// The reload flag and the free pile are not saved.
class OpenDeckCardActionInfoImpl final : public Game::OpenDeckCardActionInfoImpl,
                                         public virtual Klondike::OpenDeckCardActionInfo {
public:
    using Game::OpenDeckCardActionInfoImpl::OpenDeckCardActionInfoImpl;
    bool isReload() const override { return reload_; }
    int deckSlotUID() const override { return deck_slot_uid_; }
    int freeSlotUID() const override { return free_slot_uid_; }
    const std::vector<OpenDeckEntry>& openDeckList() const override { return open_deck_list_; }
    void SetReload(bool reload) override { reload_ = reload; }
    void SetDeckSlotUID(int uid) override { deck_slot_uid_ = uid; }
    void SetFreeSlotUID(int uid) override { free_slot_uid_ = uid; }
    void SetOpenDeckList(const std::vector<OpenDeckEntry>& list) override {
        open_deck_list_.insert(open_deck_list_.end(), list.begin(), list.end());
    }
    nlohmann::ordered_json SaveToJsonData() const override;
    bool LoadFromJsonData(const nlohmann::json* json) override;

private:
    // Reads false on a loaded record, whatever it was when the action took place.
    bool reload_ = false;
    int deck_slot_uid_ = 0;
    // Falls back to 0 on a loaded record, so code that handles such a record cannot rely on it.
    int free_slot_uid_ = 0;
    // Saved only when it holds something, so an action that dealt no card loads with an empty
    // list.
    std::vector<OpenDeckEntry> open_deck_list_;
};

}  // namespace Client::Info::Game::Klondike

namespace Client::Info::Game::FreeCell {

// Adds nothing, yet gives FreeCell moves a type of their own that dynamic_cast can tell from the
// other games' moves.
class MoveCardActionInfo : public virtual Game::MoveCardActionInfo {};

// Inherits the general save and load unchanged. FreeCell has no deal record beside it, so asking
// the manager for one gives none.
class MoveCardActionInfoImpl final : public Game::MoveCardActionInfoImpl, public virtual FreeCell::MoveCardActionInfo {
public:
    using Game::MoveCardActionInfoImpl::MoveCardActionInfoImpl;
};

}  // namespace Client::Info::Game::FreeCell
