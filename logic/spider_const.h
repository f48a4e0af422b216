/*
 * Holds the fixed sizes and resource keys of the Spider layout; 50 deck cards and 54 play cards
 * make 104, which is 8 slots of 13.
 */
#pragma once

namespace PJ {

struct SpiderConst {
    static constexpr const char* PATH_GAMEDATALIST = "Data/GameSpiderData";
    static constexpr const char* PATH_CREATE_GAMEDATALIST = "Data/CreateGameSpiderData";
    static constexpr int COUNT_MADE_CARD = 13;
    static constexpr int COUNT_CARD_DECK = 50;
    static constexpr int COUNT_CARD_PLAY = 54;
    static constexpr int COUNT_SLOT_DECK = 5;
    static constexpr int COUNT_SLOT_PLAY = 10;
    static constexpr int COUNT_SLOT_TRASH = 8;
    static constexpr int START_SCORE = 500;
};

}  // namespace PJ
