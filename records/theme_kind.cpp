/*
 * Routes each theme operation to the manager or the local setting that belongs to the given kind.
 * Counting, reading and marking go through a player-record manager that is looked up again on each
 * call, while the notice state goes to LocalSettings and needs no manager. Nothing is kept here
 * between calls. The index is passed on unchanged as the zero-based list index, never as a row id.
 */
#include "records/theme_kind.h"

#include "records/local_settings.h"
#include "records/theme_info_managers.h"

namespace Halvane::Common::ThemeKinds {
namespace {

using namespace Client::Info;
using namespace Client::Info::User;

// The result can be null, so each caller tests it in the same statement that fetches it and keeps
// no pointer after the call.
template <class Manager>
Manager* Of() {
    return UserInfo<Manager>::instance();
}

}  // namespace

// The switch has no default on purpose of coverage: with the usual enum warning on, a new
// ThemeKind shows up in each switch here that lacks it.
int CountOfThemes(ThemeKind kind) {
    switch (kind) {
        case ThemeKind::CardFront:
            if (auto* m = Of<CardFrontSkinInfoManager>()) return m->GetCountOfCardFrontSkinInfo();
            break;
        case ThemeKind::Background:
            if (auto* m = Of<GameBgSkinInfoManager>()) return m->GetCountOfGameBgSkinInfo();
            break;
        case ThemeKind::CardAnimation:
            if (auto* m = Of<CardAnimationInfoManager>()) return m->GetCountOfCardAnimationInfo();
            break;
        case ThemeKind::CardBack:
            if (auto* m = Of<CardBackSkinInfoManager>()) return m->GetCountOfCardBackSkinInfo();
            break;
    }
    // Reached when the manager is null or the value is none of the four kinds; a loop up to this
    // count then simply does not run.
    return 0;
}

// Either lookup can fail, the manager or the row at the index, and both give false. A false answer
// therefore does not prove that the theme exists.
bool IsCollected(ThemeKind kind, int index) {
    switch (kind) {
        case ThemeKind::CardFront:
            if (auto* m = Of<CardFrontSkinInfoManager>()) {
                if (auto* r = m->GetCardFrontSkinInfoByIndex(index)) return r->isCollected();
            }
            break;
        case ThemeKind::Background:
            if (auto* m = Of<GameBgSkinInfoManager>()) {
                if (auto* r = m->GetGameBgSkinInfoByIndex(index)) return r->isCollected();
            }
            break;
        case ThemeKind::CardAnimation:
            if (auto* m = Of<CardAnimationInfoManager>()) {
                if (auto* r = m->GetCardAnimationInfoByIndex(index)) return r->isCollected();
            }
            break;
        case ThemeKind::CardBack:
            if (auto* m = Of<CardBackSkinInfoManager>()) {
                if (auto* r = m->GetCardBackSkinInfoByIndex(index)) return r->isCollected();
            }
            break;
    }
    return false;
}

// The index is not checked here, and with no manager the call returns silently, so the caller gets
// no sign that nothing was marked.
void Collect(ThemeKind kind, int index) {
    switch (kind) {
        case ThemeKind::CardFront:
            if (auto* m = Of<CardFrontSkinInfoManager>()) m->SetCardCollect(index);
            break;
        case ThemeKind::Background:
            if (auto* m = Of<GameBgSkinInfoManager>()) m->SetBGCollect(index);
            break;
        case ThemeKind::CardAnimation:
            if (auto* m = Of<CardAnimationInfoManager>()) m->SetAniCollect(index);
            break;
        case ThemeKind::CardBack:
            if (auto* m = Of<CardBackSkinInfoManager>()) m->SetCardCollect(index);
            break;
    }
}

// Hands back the stored int as it is, and works even when the kind's manager is null.
int NoticeClicked(ThemeKind kind, int index) {
    switch (kind) {
        case ThemeKind::CardFront: return LocalSettings::GetCardThemeNotiClicked(index);
        case ThemeKind::Background: return LocalSettings::GetBgThemeNotiClicked(index);
        case ThemeKind::CardAnimation: return LocalSettings::GetAniThemeNotiClicked(index);
        case ThemeKind::CardBack: return LocalSettings::GetCardBackThemeNotiClicked(index);
    }
    return 0;
}

void SetNoticeClicked(ThemeKind kind, int index) {
    switch (kind) {
        case ThemeKind::CardFront: LocalSettings::SetCardThemeNotiClicked(index); break;
        case ThemeKind::Background: LocalSettings::SetBgThemeNotiClicked(index); break;
        case ThemeKind::CardAnimation: LocalSettings::SetAniThemeNotiClicked(index); break;
        case ThemeKind::CardBack: LocalSettings::SetCardBackThemeNotiClicked(index); break;
    }
}

}  // namespace Halvane::Common::ThemeKinds
