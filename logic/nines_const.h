#pragma once

namespace PJ {

struct NinesConst {
    static constexpr const char* PATH_GAMEDATALIST = "Data/GameNinesData";
    static constexpr int COUNT_CARD_PLAY = 50;
    static constexpr int COUNT_SLOT_DECK = 1;
    static constexpr int COUNT_SLOT_PLAY = 9;
    static constexpr int COUNT_SLOT_FREE = 1;
    static constexpr int COUNT_SLOT_TRASH = 1;
    static constexpr int MAX_COLUMN_DEAL = 7;  // a column holding more takes no further card in a deal
};

}  // namespace PJ
