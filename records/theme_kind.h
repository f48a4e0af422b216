#pragma once

namespace Halvane::Common {

// The four theme kinds of the unlock table; a row id is kind x 100 + list index + 1.
enum class ThemeKind { CardFront = 1, Background = 2, CardAnimation = 3, CardBack = 4 };

// What differs between the kinds, by list index, over the kind's collection and notice preference.
// Without the collection a kind counts no themes and collects nothing.
namespace ThemeKinds {
int CountOfThemes(ThemeKind kind);
bool IsCollected(ThemeKind kind, int index);
void Collect(ThemeKind kind, int index);
int NoticeClicked(ThemeKind kind, int index);
void SetNoticeClicked(ThemeKind kind, int index);
}  // namespace ThemeKinds

}  // namespace Halvane::Common
