/*
 * Compile-time counts for the Klondike layout: 24 deck cards and 28 play cards make 52, and seven
 * play slots holding 1 to 7 cards take the 28.
 */
#pragma once

namespace PJ {

struct KlondikeConst {
    static constexpr const char* PATH_GAMEDATALIST = "Data/GameKlondikeData";
    static constexpr int COUNT_MADE_CARD = 13;
    static constexpr int COUNT_CARD_DECK = 24;
    static constexpr int COUNT_CARD_PLAY = 28;
    static constexpr int COUNT_SLOT_DECK = 1;
    static constexpr int COUNT_SLOT_FREE = 1;
    static constexpr int COUNT_SLOT_PLAY = 7;
    static constexpr int COUNT_SLOT_TRASH = 4;
};

}  // namespace PJ
