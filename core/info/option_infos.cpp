/*
 * Implements how the option records are written to JSON, read back, reset and changed. Loading is
 * tolerant key by key: a missing key keeps the field silently, and a wrong value keeps it with a
 * log line. Each load returns false only for a null object, which is the caller's cue to apply
 * DefaultSetting. Loading and defaults write the fields directly, so change events come from the
 * setters alone.
 */
#include "core/info/option_infos.h"

#include "core/base/extend_method.h"
#include "engine/base/log.h"
#include "engine/localization.h"

namespace Client::Info {
namespace {

constexpr std::string_view kLogCategory = "GameOptionInfo";

// Reads a boolean key when present and a boolean; a key of another kind keeps the value, with a warning.
void ReadBool(const nlohmann::json& json, const char* key, bool& field) {
    auto it = json.find(key);
    if (it == json.end()) return;
    if (it->is_boolean()) {
        field = it->get<bool>();
    } else {
        engine::Log::Warn(kLogCategory, std::string("option \"") + key + "\" is not a boolean; kept");
    }
}

// Reads a member name when it names one of `allowed`.
template <class E>
void ReadMember(const nlohmann::json& json, const char* key, std::initializer_list<E> allowed, E& field) {
    // The comparison is exact and case-sensitive. A name outside the list is refused even if the
    // enum has it.
    auto it = json.find(key);
    if (it == json.end()) return;
    if (it->is_string()) {
        const auto& text = it->get_ref<const std::string&>();
        for (E value : allowed) {
            if (ExtendMethod::EnumName(value) == text) {
                field = value;
                return;
            }
        }
    }
    // Reached by a value that is not a string as well as by an unlisted name; both leave the field
    // untouched.
    engine::Log::Error(kLogCategory, std::string("option \"") + key + "\" holds " + it->dump() + "; kept " +
                                         ExtendMethod::EnumText(field));
}

}  // namespace

// The keys here must match those in LoadFromJsonData, or a saved value would be silently ignored
// on the next load.
std::optional<GameOptionInfo<>::SavedJson> BaseGameOptionInfoImpl::SaveToJsonData() const {
    SavedJson json = SavedJson::object();
    json["bgm"] = bgm_;
    json["fx"] = fx_;
    json["vibration"] = vibration_;
    json["notification"] = notification_;
    json["left_hand"] = left_hand_;
    return json;
}

bool BaseGameOptionInfoImpl::LoadFromJsonData(const LoadedJson* json) {
    if (json == nullptr) return false;
    // Each key is read on its own, so one bad value does not cost the others. With
    // {"bgm":false,"fx":3} music goes off, fx keeps its value with a warning, and the rest stay as
    // they were.
    ReadBool(*json, "bgm", bgm_);
    ReadBool(*json, "fx", fx_);
    ReadBool(*json, "vibration", vibration_);
    ReadBool(*json, "notification", notification_);
    ReadBool(*json, "left_hand", left_hand_);
    return true;
}

void BaseGameOptionInfoImpl::DefaultSetting() {
    bgm_ = true;
    fx_ = true;
    vibration_ = true;
    notification_ = true;
    left_hand_ = false;
}

std::optional<GameOptionInfo<>::SavedJson> LocalizationGameOptionInfoImpl::SaveToJsonData() const {
    SavedJson json = SavedJson::object();
    json["language"] = language_;
    return json;
}

bool LocalizationGameOptionInfoImpl::LoadFromJsonData(const LoadedJson* json) {
    if (json == nullptr) return false;
    if (auto it = json->find("language"); it != json->end()) {
        if (it->is_string()) {
            // Any text is accepted, also an empty one; no check is made here that the language
            // exists.
            language_ = it->get<std::string>();
        } else {
            engine::Log::Warn(kLogCategory, "option \"language\" is not a text; kept");
        }
    }
    // True even if the key was missing or refused, so the caller does not replace the kept
    // language with the default.
    return true;
}

// Asks engine::Localization, not the LocalizationService of this namespace. The service should be
// in place before the defaults are applied, as an empty language is stored otherwise and is not
// filled in later.
void LocalizationGameOptionInfoImpl::DefaultSetting() {
    const auto* localization = engine::Localization::Current();
    if (!localization) {
        engine::Log::Warn(kLogCategory, "no localisation service; the language option starts empty");
        language_.clear();
        return;
    }
    language_ = localization->CurrentLanguage();
}

void LocalizationGameOptionInfoImpl::SetLanguage(const std::string& language) {
    // An equal value ends here. This also stops a handler that sets the same language again from
    // looping.
    if (language_ == language) return;
    // Stored before the event, so a handler that calls language() already gets the new text.
    language_ = language;
    on_change_language_.Raise(language_);
}

std::optional<GameOptionInfo<>::SavedJson> SpiderOptionInfoImpl::SaveToJsonData() const {
    SavedJson json = SavedJson::object();
    // Saved by name rather than by number, so the enum's numbers may change without breaking saved
    // options, but its names may not.
    json["spider_suit_type"] = ExtendMethod::EnumText(spider_suit_type_);
    return json;
}

bool SpiderOptionInfoImpl::LoadFromJsonData(const LoadedJson* json) {
    if (json == nullptr) return false;
    ReadMember(*json, "spider_suit_type", {SpiderSuitType::Suit_1, SpiderSuitType::Suit_2, SpiderSuitType::Suit_4},
               spider_suit_type_);
    return true;
}

void SpiderOptionInfoImpl::SetSpirderSuitType(SpiderSuitType type) {
    // Unlike loading, the setter takes whatever type it is given. A type that loading does not
    // list would be saved, then refused on the next load.
    if (spider_suit_type_ == type) return;
    spider_suit_type_ = type;
    on_change_suit_type_.Raise(type);
}

std::optional<GameOptionInfo<>::SavedJson> FreeCellOptionInfoImpl::SaveToJsonData() const {
    SavedJson json = SavedJson::object();
    json["auto_movable"] = auto_movable_;
    return json;
}

bool FreeCellOptionInfoImpl::LoadFromJsonData(const LoadedJson* json) {
    if (json == nullptr) return false;
    ReadBool(*json, "auto_movable", auto_movable_);
    return true;
}

void FreeCellOptionInfoImpl::SetAutomovable(bool value) {
    if (auto_movable_ == value) return;
    // The field changes first, so handlers that ask isAutoMovable() agree with the value they are
    // passed.
    auto_movable_ = value;
    on_change_automovable_.Raise(value);
}

std::optional<GameOptionInfo<>::SavedJson> KlondikeOptionInfoImpl::SaveToJsonData() const {
    SavedJson json = SavedJson::object();
    json["scoring_type"] = ExtendMethod::EnumText(scoring_type_);
    json["three_draw_mode"] = three_draw_mode_;
    json["auto_hint"] = auto_hint_;
    return json;
}

bool KlondikeOptionInfoImpl::LoadFromJsonData(const LoadedJson* json) {
    if (json == nullptr) return false;
    // A refused scoring type does not stop the two switches below from loading.
    ReadMember(*json, "scoring_type", {ScoringType::Normal, ScoringType::Vegas, ScoringType::VegasAcc}, scoring_type_);
    ReadBool(*json, "three_draw_mode", three_draw_mode_);
    ReadBool(*json, "auto_hint", auto_hint_);
    return true;
}

// Gives the same values as the field initializers, so a reset record equals a new one.
void KlondikeOptionInfoImpl::DefaultSetting() {
    scoring_type_ = ScoringType::Normal;
    three_draw_mode_ = false;
    auto_hint_ = false;
}

}  // namespace Client::Info
