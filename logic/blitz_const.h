#pragma once

namespace PJ {

struct BlitzConst {
    static constexpr const char* PATH_GAMEDATALIST = "Data/GameBlitzData";
    static constexpr int COUNT_MADE_CARD = 13;
    static constexpr int COUNT_CARD_DECK = 33;
    static constexpr int COUNT_CARD_PLAY = 71;
    static constexpr int COUNT_SLOT_DECK = 1;
    static constexpr int COUNT_SLOT_PLAY = 7;
    static constexpr int COUNT_SLOT_TRASH = 3;
    static constexpr int MAX_COLUMN_DEAL = 20;  // a column holding more takes no further card in the deal
};

}  // namespace PJ
