/*
 * Owns the definition tables and takes them through their life: Init creates and publishes them,
 * Load fills them, and UnInit withdraws and destroys them. Init must come before Load, and
 * CheckRequiredTables means something only after Load, since new tables have no rows. Each table
 * publishes itself in a static pointer of its own, so two managers alive together would compete
 * for the same table instances.
 */
#include "core/data/definition_data_manager.h"

#include "core/data/achievement_data_manager.h"
#include "core/data/avatar_data_manager.h"
#include "core/data/card_animation_data_manager.h"
#include "core/data/card_back_skin_data_manager.h"
#include "core/data/card_data_manager.h"
#include "core/data/card_front_skin_data_manager.h"
#include "core/data/daily_challenge_data_manager.h"
#include "core/data/definition_data_loader.h"
#include "core/data/game_bg_skin_data_manager.h"
#include "core/data/game_data_manager.h"
#include "core/data/level_challenge_data_manager.h"
#include "core/data/quest_data_manager.h"
#include "core/data/ranking_data_manager.h"
#include "core/data/slot_data_manager.h"
#include "core/data/slot_group_data_manager.h"
#include "core/data/spider_level_data_manager.h"
#include "core/data/tier_level_data_manager.h"
#include "engine/base/log.h"

namespace Client::Data {
namespace {

// Gives every table type the same function signature, so that the registry can hold them as plain
// factories.
template <class T>
std::unique_ptr<DefinitionData<>> Make() {
    return std::make_unique<T>();
}

}  // namespace

DefinitionDataManager::DefinitionDataManager() {
    // The first manager alive keeps the instance; a later one does not replace it, and the
    // destructor clears the pointer only if it is its own.
    if (instance_ == nullptr) instance_ = this;
}

DefinitionDataManager::~DefinitionDataManager() {
    UnInit();
    if (instance_ == this) instance_ = nullptr;
}

const std::map<DefinitionDataKindType, DefinitionDataManager::Factory>& DefinitionDataManager::Registry() {
    using K = DefinitionDataKindType;
    using namespace Definition;
    // Stage has no entry, so no table is created for it and looking it up by type gives null. A
    // new table kind needs a line here to be created at all.
    static const std::map<K, Factory> registry{
        {K::Avatar, Make<AvatarDataManagerImpl>},
        {K::Card, Make<CardDataManagerImpl>},
        {K::CardFrontSkin, Make<CardFrontSkinDataManagerImpl>},
        {K::CardBackSkin, Make<CardBackSkinDataManagerImpl>},
        {K::GameBgSkin, Make<GameBgSkinDataManagerImpl>},
        {K::CardAnimation, Make<CardAnimationDataManagerImpl>},
        {K::Slot, Make<SlotDataManagerImpl>},
        {K::SlotGroup, Make<SlotGroupDataManagerImpl>},
        {K::Game, Make<GameDataManagerImpl>},
        {K::TierLevel, Make<TierLevelDataManagerImpl>},
        {K::Quest, Make<QuestDataManagerImpl>},
        {K::Achievement, Make<AchievementDataManagerImpl>},
        {K::LevelChallenge, Make<LevelChallengeDataManagerImpl>},
        {K::DailyChallenge, Make<DailyChallengeDataManagerImpl>},
        {K::Ranking, Make<RankingDataManagerImpl>},
        {K::SpiderLevel, Make<SpiderLevelDataManagerImpl>},
    };
    return registry;
}

void DefinitionDataManager::Init() {
    UnInit();
    // Drops the cached texts, so the Load that follows reads the resources again instead of
    // reusing the earlier copies.
    DefinitionDataLoaderManager::Reset();
    for (const auto& [kind, factory] : Registry()) definition_data_list_.push_back(factory());
    // All tables are published before any of them is loaded, so parsing one table can already
    // reach the instance of another, though that one may still be empty.
    for (auto& table : definition_data_list_) table->Init();
}

void DefinitionDataManager::Load() {
    for (auto& table : definition_data_list_) table->Load();
    loaded_ = true;
}

void DefinitionDataManager::UnInit() {
    // Withdraws every table's instance before the next line destroys the first of them. Row
    // pointers handed out earlier are invalid from here on.
    for (auto& table : definition_data_list_) table->UnInit();
    definition_data_list_.clear();
    loaded_ = false;
}

bool DefinitionDataManager::CheckRequiredTables() const {
    using K = DefinitionDataKindType;
    static constexpr K kRequired[] = {K::Avatar, K::Card, K::CardFrontSkin, K::CardBackSkin, K::GameBgSkin,
                                      K::CardAnimation, K::Slot, K::SlotGroup, K::Game, K::SpiderLevel};
    bool ok = true;
    for (K kind : kRequired) {
        const auto* table = GetDefinitionDataByType(kind);
        // An absent table and an empty one count the same. The loop does not stop at a failure, so
        // one call logs every required table that is lacking.
        if (table == nullptr || table->GetCountOfRows() == 0) {
            engine::Log::Error("DefinitionData", "required table " + ExtendMethod::ToSnakeCase(ExtendMethod::EnumName(kind)) +
                                                     "_table has no rows");
            ok = false;
        }
    }
    return ok;
}

// The pointer stays owned by the list and is valid until the next Init or UnInit; before Init the
// result is null for every kind.
const DefinitionData<>* DefinitionDataManager::GetDefinitionDataByType(DefinitionDataKindType type) const {
    for (const auto& table : definition_data_list_) {
        if (table->type() == type) return table.get();
    }
    return nullptr;
}

}  // namespace Client::Data
