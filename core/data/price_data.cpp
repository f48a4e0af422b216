/*
 * Writes prices and currency amounts as text or JSON and reads them back. Both types share one
 * loader and differ in the key that holds the kind.
 */
#include "core/data/price_data.h"

#include "core/base/extend_method.h"

namespace Client::Data {
namespace {

// Each field is handled on its own: a missing or wrongly typed one keeps its present value, and
// null or a non-object changes nothing.
template <class Kind>
void LoadKindValue(const nlohmann::ordered_json* json, const char* kind_key, Kind& kind, int32_t& value) {
    if (json == nullptr || !json->is_object()) return;
    if (auto it = json->find(kind_key); it != json->end() && it->is_string()) {
        kind = ExtendMethod::ToEnum<Kind>(it->template get_ref<const std::string&>());
    }
    if (auto it = json->find("value"); it != json->end() && it->is_number_integer()) {
        const auto v = it->template get<int64_t>();
        // Keeps the low 32 bits instead of clamping: 4294967297 (2^32 + 1) loads as 1.
        value = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
    }
}

}  // namespace

std::string PriceData::ToString() const { return ExtendMethod::EnumText(kind_) + ", " + std::to_string(value_); }

nlohmann::ordered_json PriceData::SaveToJsonData() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    // The kind is saved by name, so renumbering the enum leaves saved data readable, but renaming
    // a member does not.
    json["price_type"] = ExtendMethod::EnumText(kind_);
    json["value"] = value_;
    return json;
}

void PriceData::LoadFromJsonData(const nlohmann::ordered_json* json) { LoadKindValue(json, "price_type", kind_, value_); }

std::string CurrencyData::ToString() const { return ExtendMethod::EnumText(kind_) + ", " + std::to_string(value_); }

nlohmann::ordered_json CurrencyData::SaveToJsonData() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["currency_type"] = ExtendMethod::EnumText(kind_);
    json["value"] = value_;
    return json;
}

// Expects the key that SaveToJsonData writes; price_type is not read here.
void CurrencyData::LoadFromJsonData(const nlohmann::ordered_json* json) {
    LoadKindValue(json, "currency_type", kind_, value_);
}

}  // namespace Client::Data
