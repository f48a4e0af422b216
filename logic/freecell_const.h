/*
 * FreeCell's table as constants: 52 cards for the columns, none for a stock, and 4 foundations of
 * 13 to hold them all.
 */
#pragma once

namespace PJ {

struct FreecellConst {
    static constexpr const char* PATH_GAMEDATALIST = "Data/GameFreecellData";
    static constexpr int COUNT_MADE_CARD = 13;
    static constexpr int COUNT_CARD_DECK = 0;
    static constexpr int COUNT_CARD_PLAY = 52;
    static constexpr int COUNT_SLOT_FREE = 4;
    static constexpr int COUNT_SLOT_PLAY = 8;
    static constexpr int COUNT_SLOT_TRASH = 4;
};

}  // namespace PJ
