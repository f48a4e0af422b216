#pragma once

// Engine enumerations; the JSON texts carry their integer values.
namespace PJ {

enum class GAME_KIND : int { NONE = 0, SPIDER = 1, SPIDER2 = 2, KLONDIKE = 3, FREECELL = 4, BLITZ = 5, NINES = 6, COUNT = 7 };

enum class GAME_MODE : int {
    NONE = 0,
    SPIDER_ONE_EASY = 1,
    SPIDER_TWO_NORMAL = 2,
    SPIDER_FOUR_HARD = 3,
    KLONDIKE_ONE_EASY = 4,
    KLONDIKE_TWO_NORMAL = 5,
    KLONDIKE_THREE_HARD = 6,
    FREECELL_EASY = 7,
    FREECELL_NORMAL = 8,
    FREECELL_HARD = 9,
};

enum class SLOT_KIND : int { NONE = 0, PLAY = 1, DECK = 2, TRASH = 3, FREE = 4 };

// Suit bits; only the first four are dealt.
enum class CARD_KIND : int {
    SPADE = 1,
    DIAMOND = 2,
    HEART = 4,
    CLOVER = 8,
    WILD = 15,
    USER_DEFINE_1 = 16,
    USER_DEFINE_2 = 32,
    USER_DEFINE_3 = 64,
    USER_DEFINE_4 = 128,
    USER_DEFINE_5 = 256,
};

namespace Logic {

enum class Command : int { SLOT_INIT = 0, DECK_OPEN = 1, CARD_MOVE = 2, CARD_TOUCH = 3, UNDO = 4, SHUFFLE = 5 };

}  // namespace Logic
}  // namespace PJ
