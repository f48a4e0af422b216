/*
 * Gathers the run's state into the selected save slot and works out which themes the player has
 * newly earned. A save goes one way: each loaded manager turns its data into text, the slot takes
 * the texts in memory, and one final write stores the slots. The theme checks read the win total
 * from the statistics, collect what it unlocks and return a count that the header's wrappers store
 * in the counters. The managers are looked up at each call and tested for null, so these routines
 * can run before the managers exist.
 */
#include "records/game_manager.h"

#include "core/base/extend_method.h"
#include "core/base/platform_services.h"
#include "core/info/game_option_info_manager.h"
#include "core/info/save_slot_manager.h"
#include "core/info/user_info_manager.h"
#include "core/util/time_util.h"
#include "engine/base/log.h"
#include "engine/object.h"
#include "engine/world.h"
#include "records/avatar_info_manager.h"
#include "records/game_statistics_info_manager.h"
#include "records/theme_kind.h"
#include "table/records/game_info_manager.h"
#include "table/records/game_play_info.h"

namespace Halvane::Common {
namespace {

constexpr std::string_view kCategory = "records";

// The game in progress, as the previous game's play record, into the selected profile.
void CopyGameInProgressIntoProfile() {
    using namespace Client::Info;
    auto* avatars = UserInfo<User::AvatarInfoManager>::instance();
    User::AvatarInfo* profile = avatars ? avatars->selectedAvatarInfo() : nullptr;
    if (profile == nullptr) {
        engine::Log::Warn(kCategory, "no selected profile; the game in progress is not saved in it");
        return;
    }
    auto* games = GameInfoManager::instance();
    auto* play = games ? games->GetGameInfoByGameInfoType<Game::GamePlayInfoManager>(GameInfoType::GamePlay) : nullptr;
    if (play) profile->SetPrevGamePlayData(play->SavePrevGamePlayInfo());
}

}  // namespace

Client::Base::RewardedAdPlatform* GameManager::AD() {
    GameManager* manager = Instance();
    if (manager == nullptr) return nullptr;
    // A layer set with SetAd wins over the platform's own. Without a manager the answer is none,
    // even if the platform has a layer.
    return manager->m_ad ? manager->m_ad : Client::Base::PlatformServices::Current().rewarded.get();
}

bool GameManager::Save(SaveScope scope) {
    using namespace Client::Info;
    SaveSlotManager* slots = SaveSlotManager::instance();
    SaveSlot* slot = slots ? slots->selectedSaveSlot() : nullptr;
    if (slot == nullptr) {
        engine::Log::Error(kCategory, "no save slot is selected; nothing is saved");
        return false;
    }
    // Each of the three guards keeps a manager with nothing loaded from replacing the slot's
    // earlier text with default values.
    if (auto* options = GameOptionInfoManager::instance(); options && options->isLoaded()) {
        slot->SetOptionInfoText(options->SaveToJsonText());
    }
    if (auto* users = UserInfoManager::instance(); users && users->isLoaded()) {
        // This must run before the next line: the copy changes only the profile in memory, and the
        // text built afterwards carries it into the slot.
        if (scope == SaveScope::TextsAndGameInProfile) CopyGameInProgressIntoProfile();
        slot->SetUserInfoText(users->SaveToJsonText());
    }
    if (auto* games = GameInfoManager::instance(); games && games->isCreated()) {
        slot->SetGameInfoText(games->SaveToJsonText());
    }
    return slots->Save();
}

uint32_t GameManager::RandomSeed() {
    const auto ms = static_cast<uint64_t>(TimeUtil::CurrentMilliSecond());
    // Folds the high half into the low one, so both affect the 32-bit seed. For ms = 4294967301,
    // which is 2^32 + 5, the result is 5 ^ 1 = 4.
    return static_cast<uint32_t>(ms ^ (ms >> 32));
}

GameManager& GameManager::CreateObject(engine::World& world) {
    engine::Object* object = world.CreateObject("GameManager");
    GameManager* manager = object->AddComponent<GameManager>();
    world.MarkPersistent(*object);
    return *manager;
}

void GameManager::Awake() {
    Singleton::Awake();
    Client::ExtendMethod::SeedRandom(RandomSeed());
}

int GameManager::TotalClear() {
    auto* statistics = Client::Info::UserInfo<Client::Info::User::GameStatisticsInfoManager>::instance();
    return statistics ? statistics->GetCountOfTotalClear() : 0;
}

void GameManager::CheckAllThemeNotify() {
    CheckCardThemeNotify();
    CheckBgThemeNotify();
    CheckAniThemeNotify();
    CheckCardBackThemeNotify();
}

int GameManager::CheckThemeNotify(ThemeKind kind) {
    const int total = TotalClear();
    const int count = ThemeKinds::CountOfThemes(kind);
    int fresh = 0;
    for (int i = 0; i < count; ++i) {
        const UnlockData* row = unlock_.Find(kind, i);
        if (row == nullptr) {
            engine::Log::Once("theme-no-row-" + std::to_string(static_cast<int>(kind)) + "-" + std::to_string(i),
                              engine::LogLevel::Warn, kCategory,
                              "theme kind " + std::to_string(static_cast<int>(kind)) + " list index " +
                                  std::to_string(i) + " has no unlock row; it has no rule");
            continue;
        }
        if (row->UnlockType() != EUnlockType::Clear) continue;
        // Collecting comes before counting, so a theme earned by this very call is counted at
        // once. With a total of 10 and goals 5, 10 and 20, the first two are collected; if only
        // the first notice was opened, the second adds 1. The count asks for the collected state
        // and not the total, so a theme collected before a statistics reset still counts.
        if (total >= row->Value) ThemeKinds::Collect(kind, row->Index());
        if (ThemeKinds::IsCollected(kind, i) && ThemeKinds::NoticeClicked(kind, i) == 0) ++fresh;
    }
    return fresh;
}

}  // namespace Halvane::Common
