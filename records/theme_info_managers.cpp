#include "records/theme_info_managers.h"

#include "core/data/card_data_manager.h"

namespace Client::Info::User {
namespace {

using namespace Data::Definition;
using Data::DefinitionData;

std::string FillFormat(const std::string& format, const std::string& prefix) {
    std::string out = format;
    if (auto at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, prefix);
    return out;
}

template <class Collection>
bool LoadCollection(Collection& records, const nlohmann::json* json) {
    if (json == nullptr) return false;
    records.Load(*json);
    return true;
}

}  // namespace

CardFrontSkinInfoImpl::CardFrontSkinInfoImpl(const CardFrontSkinData& row) : row_(row) {
    state_.id = row.cardFrontSkinID();
}

std::string CardFrontSkinInfoImpl::PictureName(int card_id, const std::string& (CardData::*format)() const) const {
    const auto* cards = DefinitionData<CardDataManager>::instance();
    const auto* card = cards ? cards->GetCardDataByCardID(card_id) : nullptr;
    return card ? FillFormat((card->*format)(), row_.skinPrefix()) : std::string();
}

std::string CardFrontSkinInfoImpl::GetBgSpriteNameByCardID(int card_id) const {
    return PictureName(card_id, &CardData::bgSkinName);
}
std::string CardFrontSkinInfoImpl::GetMainSpriteNameByCardID(int card_id) const {
    return PictureName(card_id, &CardData::mainIconName);
}
std::string CardFrontSkinInfoImpl::GetTypeSpriteNameByCardID(int card_id) const {
    return PictureName(card_id, &CardData::typeIconName);
}
std::string CardFrontSkinInfoImpl::GetNumberSpriteNameByCardID(int card_id) const {
    return PictureName(card_id, &CardData::numberIconName);
}

void CardFrontSkinInfoManagerImpl::Init() {
    records_.Clear();
    const auto* table = DefinitionData<CardFrontSkinDataManager>::instance();
    for (int i = 0; table && i < table->GetCountOfCardFrontSkinData(); ++i) {
        records_.Add(std::make_unique<CardFrontSkinInfoImpl>(*table->GetCardFrontSkinDataByIndex(i)));
    }
}

bool CardFrontSkinInfoManagerImpl::LoadFromJsonData(const LoadedJson* json) { return LoadCollection(records_, json); }

void CardBackSkinInfoManagerImpl::Init() {
    records_.Clear();
    const auto* table = DefinitionData<CardBackSkinDataManager>::instance();
    for (int i = 0; table && i < table->GetCountOfCardBackSkinData(); ++i) {
        records_.Add(std::make_unique<CardBackSkinInfoImpl>(*table->GetCardBackSkinDataByIndex(i)));
    }
}

bool CardBackSkinInfoManagerImpl::LoadFromJsonData(const LoadedJson* json) { return LoadCollection(records_, json); }

void GameBgSkinInfoManagerImpl::Init() {
    records_.Clear();
    const auto* table = DefinitionData<GameBgSkinDataManager>::instance();
    for (int i = 0; table && i < table->GetCountOfGameBgSkinData(); ++i) {
        records_.Add(std::make_unique<GameBgSkinInfoImpl>(*table->GetGameBgSkinDataByIndex(i)));
    }
}

bool GameBgSkinInfoManagerImpl::LoadFromJsonData(const LoadedJson* json) { return LoadCollection(records_, json); }

void CardAnimationInfoManagerImpl::Init() {
    records_.Clear();
    const auto* table = DefinitionData<CardAnimationDataManager>::instance();
    for (int i = 0; table && i < table->GetCountOfCardAnimationData(); ++i) {
        const auto* row = table->GetCardAnimationDataByIndex(i);
        if (row->gameType() == GameType::Spider) records_.Add(std::make_unique<CardAnimationInfoImpl>(*row));
    }
}

bool CardAnimationInfoManagerImpl::LoadFromJsonData(const LoadedJson* json) { return LoadCollection(records_, json); }

}  // namespace Client::Info::User
