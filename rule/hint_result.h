#pragma once

#include <vector>

namespace Client::Object {
class Card;
class Slot;
}  // namespace Client::Object

namespace Client::Rule {

// One hint: the run to move (its head first, up to the top of its pile) and the pile to put it on.
// The pointers are the table's and hold until the table next changes.
struct HintResult {
    std::vector<Object::Card*> cardList;
    Object::Slot* targetSlot = nullptr;
};

}  // namespace Client::Rule
