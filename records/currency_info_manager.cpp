/*
 * Keeps a list of currency balances and carries them to and from the JSON save. Init builds the
 * list, and loading, resetting and saving walk it, so before Init or after UnInit there is nothing
 * to fill or write. Value, Supply, IsConsumable and Consume go through GetCurrencyInfoOfType; a
 * type without an entry reads as 0, cannot be consumed and ignores changes.
 */
#include "records/currency_info_manager.h"

#include <limits>

#include "core/base/extend_method.h"
#include "records/record_reader.h"

namespace Client::Info::User {
namespace {

using Data::CurrencyType;

std::string MemberName(CurrencyType type) { return "currency_type_" + ExtendMethod::EnumText(type); }

// Narrows a sum made in 64 bits: 2147483647 + 1 comes back as 2147483647 instead of overflowing.
int Clamp(int64_t value) {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

}  // namespace

void CurrencyInfoImpl::Supply(int value) { value_ = Clamp(static_cast<int64_t>(value_) + value); }

void CurrencyInfoImpl::Consume(int value) {
    // With a balance of 100, consuming 150 gives -50 here and stores 0. A negative value raises
    // the balance, which is why the upper limit still matters.
    const int64_t left = static_cast<int64_t>(value_) - value;
    value_ = left < 0 ? 0 : Clamp(left);
}

void CurrencyInfoManagerImpl::Init() {
    // Clearing first keeps a repeated Init from adding a second Coin entry, and it ends the life
    // of pointers handed out earlier.
    info_list_.clear();
    info_list_.push_back(std::make_unique<CurrencyInfoImpl>(CurrencyType::Coin));
}

std::optional<UserInfo<>::SavedJson> CurrencyInfoManagerImpl::SaveToJsonData() const {
    if (info_list_.empty()) return std::nullopt;
    SavedJson json = SavedJson::object();
    for (const auto& info : info_list_) {
        json[MemberName(info->type())] = SavedJson{{"type", ExtendMethod::EnumText(info->type())}, {"value", info->value()}};
    }
    return json;
}

bool CurrencyInfoManagerImpl::LoadFromJsonData(const LoadedJson* json) {
    if (json == nullptr) return false;
    const RecordReader member(*json, "Currency");
    // The list drives the load, not the JSON, so a saved currency without an entry from Init is
    // not read.
    for (const auto& info : info_list_) {
        const auto name = MemberName(info->type());
        if (const auto* object = member.Object(name)) {
            info->SetValue(RecordReader(*object, "Currency." + name).Int("value", info->value()));
        } else {
            info->SetValue(CurrencyInfoImpl::kDefaultValue);
        }
    }
    return true;
}

void CurrencyInfoManagerImpl::DefaultSetting() {
    for (const auto& info : info_list_) info->SetValue(CurrencyInfoImpl::kDefaultValue);
}

CurrencyInfoImpl* CurrencyInfoManagerImpl::GetCurrencyInfoOfType(CurrencyType type) const {
    for (const auto& info : info_list_) {
        if (info->type() == type) return info.get();
    }
    return nullptr;
}

int CurrencyInfoManagerImpl::Value(CurrencyType type) const {
    const auto* info = GetCurrencyInfoOfType(type);
    return info ? info->value() : 0;
}

void CurrencyInfoManagerImpl::Supply(CurrencyType type, int value) {
    if (auto* info = GetCurrencyInfoOfType(type)) info->Supply(value);
}

bool CurrencyInfoManagerImpl::IsConsumable(CurrencyType type, int value) const {
    const auto* info = GetCurrencyInfoOfType(type);
    return info && info->IsConsume(value);
}

void CurrencyInfoManagerImpl::Consume(CurrencyType type, int value) {
    if (auto* info = GetCurrencyInfoOfType(type)) info->Consume(value);
}

}  // namespace Client::Info::User
