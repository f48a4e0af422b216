/*
 * Names the kinds of pile group; SlotGroupManager keeps one group per kind.
 */
#pragma once

namespace Client::Object {

enum class SlotGroupType { Unknown = 0, Deck = 1, Play = 2, Trash = 3, Free = 4 };

}  // namespace Client::Object
