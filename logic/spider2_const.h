#pragma once

namespace PJ {

struct Spider2Const {
    static constexpr const char* PATH_GAMEDATALIST = "Data/GameSpider2Data";
    static constexpr int COUNT_MADE_CARD = 13;
    static constexpr int COUNT_CARD_DECK = 24;
    static constexpr int COUNT_CARD_PLAY = 28;
    static constexpr int COUNT_SLOT_DECK = 4;
    static constexpr int COUNT_SLOT_PLAY = 7;
    static constexpr int COUNT_SLOT_TRASH = 4;
    static constexpr int COUNT_STOCK_PILE = 7;  // cards of a full stock pile; the first holds the last 3
};

}  // namespace PJ
