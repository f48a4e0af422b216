#pragma once

#include <map>
#include <string>
#include <vector>

#include "logic/text_file_writer.h"
#include "logic_fixture.h"

namespace PJ::Test {

// Cards of a pile bottom first, suit then rank ("S4 DT HK"); a '*' follows a face-up card.
std::string CardsText(const Logic::SlotInfo& pile, bool faces = false);

// Writes whole-game texts for hand-built positions of the variants other than Spider. Piles get ids
// from 1 in the group order SlotPlay, SlotDeck, SlotFree, SlotTrash; cards get ids from 200 in the
// order they are placed. The cards not listed go face down under the Rest pile, when one is named.
class VariantPosition {
public:
    VariantPosition(GAME_KIND kind, GAME_MODE mode);

    // Cards bottom first in ParseCard's form ("5S", "KH*").
    VariantPosition& Pile(const std::string& key, int index, const std::vector<std::string>& cards);
    VariantPosition& Rest(const std::string& key, int index);
    VariantPosition& Score(int score);
    VariantPosition& Move(int move);

    std::string Text();
    int SlotId(const std::string& key, int index) const;
    // The id of a listed card: its pile and its position among the listed cards from the bottom.
    int CardId(const std::string& key, int index, int position);

private:
    struct Placed {
        CARD_KIND kind;
        int no;
        bool front;
        int id;
    };
    void Build();

    GAME_KIND kind_;
    GAME_MODE mode_;
    std::map<std::string, int> piles_;  // group -> pile count
    std::map<std::pair<int, int>, int> pool_;
    std::map<std::string, std::vector<std::vector<Placed>>> groups_;
    std::map<std::pair<std::string, int>, int> listed_;
    std::string rest_key_;
    int rest_index_ = -1;
    int score_ = 0;
    int move_ = 0;
    int next_id_ = 200;
    bool built_ = false;
};

// Keeps written files in memory.
class MemoryFiles : public Base::TextFileWriter {
public:
    std::map<std::string, std::vector<std::string>> files;
    bool fail = false;
    bool WriteLines(std::string_view path, const std::vector<std::string>& lines) override {
        if (fail) return false;
        files[std::string(path)] = lines;
        return true;
    }
};

// Every pile group of the game, in SlotPlay, SlotDeck, SlotFree, SlotTrash order.
std::vector<const Logic::SlotList*> Groups(const Logic::GameBase& game);
int CardsInPlay(const Logic::GameBase& game);

}  // namespace PJ::Test
