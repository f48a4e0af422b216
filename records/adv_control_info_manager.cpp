/*
 * Decides whether an ad placement may show now, using one pacing rule per placement. Rules arrive
 * from a remote list, from saved JSON or from the built-in table, and each goes through
 * AddAdvControlInfo, which keeps the owning list and the lookup map in step. The show tests find
 * the rule by placement and weigh it against a last-view time, either the rule's own or the
 * manager-wide one. Those times move only when RecordLastAdvViewTime or SetLastAdvViewTime is
 * called, so a view must be recorded for the interval to count.
 */
#include "records/adv_control_info_manager.h"

#include <charconv>
#include <random>
#include <string>

#include "core/base/extend_method.h"
#include "engine/base/log.h"
#include "records/strict_json.h"

namespace Client::Info::User {
namespace {

constexpr std::string_view kCategory = "pacing";

struct BuiltIn {
    AdvViewType type;
    int interval;
    int prob;
};
// Each row gives placement, seconds to wait and percent chance. Deal, for example, passes every
// draw but only once more than 300 seconds have gone by.
constexpr BuiltIn kBuiltIn[] = {
    {AdvViewType::NewGame, 15, 80},      {AdvViewType::Replay, 15, 50},        {AdvViewType::SuitChange, 15, 30},
    {AdvViewType::Deal, 300, 100},       {AdvViewType::DailyGame, 15, 80},     {AdvViewType::WinningGame, 15, 80},
    {AdvViewType::LevelGame, 15, 80},    {AdvViewType::DrawChange, 15, 30},    {AdvViewType::ResultLevel, 0, 100},
    {AdvViewType::ResultWinning, 0, 100}, {AdvViewType::ResultDaily, 0, 100}, {AdvViewType::MenuOption, 0, 100},
    {AdvViewType::MenuGame, 0, 100},     {AdvViewType::MenuTire, 0, 100}};

// Both bounds are strict, so the two sentinels fail, and so does a number cast from outside the
// enum, such as 14 or -5.
bool IsPlacement(AdvViewType type) { return type > AdvViewType::Unknown && type < AdvViewType::Max; }

// One element of a remote or saved list, or none (logged) when its placement is not usable.
std::unique_ptr<AdvControlInfoImpl> ReadRule(const nlohmann::json& item, std::string_view type_key,
                                             std::string_view interval_key, std::string_view prob_key) {
    auto rule = std::make_unique<AdvControlInfoImpl>();
    const auto name = StrictJson::String(&item, type_key);
    const auto type = name ? ParseAdvViewType(*name) : std::nullopt;
    if (!type) {
        engine::Log::Warn(kCategory, "a pacing rule without a usable \"" + std::string(type_key) + "\" (" +
                                         (name ? "\"" + name->substr(0, 40) + "\"" : std::string("absent")) +
                                         ") is dropped");
        return nullptr;
    }
    rule->SetAdvViewType(*type);
    // A value that cannot be read leaves the rule's default: interval 0 or probability 100. Only
    // the placement is required.
    if (auto v = StrictJson::Int(&item, interval_key)) rule->SetIntervalTime(*v);
    if (auto v = StrictJson::Int(&item, prob_key)) rule->SetViewProb(*v);
    return rule;
}

}  // namespace

std::optional<AdvViewType> ParseAdvViewType(std::string_view text) {
    for (const auto& [value, name] : EnumEntries(AdvViewType{})) {
        if (name == text) return IsPlacement(value) ? std::optional(value) : std::nullopt;
    }
    int number = -1;
    // The whole text must be used up: "3" gives Deal, "3x" stops early and gives none, and "14"
    // parses but is refused as Max.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    const auto type = static_cast<AdvViewType>(number);
    return IsPlacement(type) ? std::optional(type) : std::nullopt;
}

// Both bounds are inclusive, giving 100 equally likely values, so a probability of 30 passes on 0
// to 29.
AdvControlInfoManagerImpl::AdvControlInfoManagerImpl()
    : draw_([] { return std::uniform_int_distribution<int>(0, 99)(ExtendMethod::Random()); }) {}

// The pointer is cleared only if it is this object, so destroying one manager cannot unpublish
// another that called Init later.
AdvControlInfoManagerImpl::~AdvControlInfoManagerImpl() {
    if (instance_ == this) instance_ = nullptr;
}

void AdvControlInfoManagerImpl::UnInit() {
    Clear();
    if (instance_ == this) instance_ = nullptr;
}

// The map holds plain pointers into objects the list owns, so both must be emptied together. Rule
// pointers obtained earlier are dangling afterwards, and the rules' own last-view times are lost.
void AdvControlInfoManagerImpl::Clear() {
    info_dict_.clear();
    info_list_.clear();
}

AdvControlInfo* AdvControlInfoManagerImpl::GetAdvControlInfoByIndex(int index) const {
    return index >= 0 && index < GetCountOfAdvControlInfo() ? info_list_[static_cast<size_t>(index)].get() : nullptr;
}

AdvControlInfo* AdvControlInfoManagerImpl::GetAdvControlByAdvViewType(AdvViewType type) const {
    auto it = info_dict_.find(type);
    return it == info_dict_.end() ? nullptr : it->second;
}

// The rule must not be null, since it is read at once. When the answer is false, the rule passed
// in is destroyed.
bool AdvControlInfoManagerImpl::AddAdvControlInfo(std::unique_ptr<AdvControlInfoImpl> info) {
    const AdvViewType type = info->advViewType();
    if (!IsPlacement(type)) return false;
    // The insertion doubles as the duplicate test. The stored pointer survives the move below,
    // because only the owning pointer moves and not the rule itself.
    if (!info_dict_.emplace(type, info.get()).second) {
        engine::Log::Warn(kCategory, "placement " + ExtendMethod::EnumText(type) + " named twice; the first rule stays");
        return false;
    }
    info_list_.push_back(std::move(info));
    return true;
}

void AdvControlInfoManagerImpl::SetLastAdvViewTime(AdvViewType type, const DateTime& time) {
    if (AdvControlInfo* rule = GetAdvControlByAdvViewType(type)) rule->SetLastViewTime(time);
}

// One clock reading serves all, so the listed rules and the manager agree exactly. An empty list
// still moves the manager-wide time.
void AdvControlInfoManagerImpl::RecordLastAdvViewTime(std::initializer_list<AdvViewType> types) {
    last_view_time_ = DateTime::Now();
    for (AdvViewType type : types) SetLastAdvViewTime(type, last_view_time_);
}

// With a last view at second 1000 and an interval of 15, second 1015 fails and 1016 goes on to the
// draw. Each call draws anew, so repeated calls may differ.
bool AdvControlInfoManagerImpl::Passes(const AdvControlInfo& rule, const DateTime& last_view) const {
    if (DateTime::Now().TotalSeconds() <= last_view.TotalSeconds() + rule.intervalTime()) return false;
    return draw_() < rule.viewProb();
}

bool AdvControlInfoManagerImpl::IsShowableAdvByAdviewType(AdvViewType type) const {
    const AdvControlInfo* rule = GetAdvControlByAdvViewType(type);
    return rule != nullptr && Passes(*rule, rule->lastViewTime());
}

// Takes the interval from this placement's rule but counts it from the manager-wide time, so a
// view recorded for another placement also holds this one back.
bool AdvControlInfoManagerImpl::IsShowableCommonAdvByAdViewType(AdvViewType type) const {
    const AdvControlInfo* rule = GetAdvControlByAdvViewType(type);
    return rule != nullptr && Passes(*rule, last_view_time_);
}

// Ignores the interval and makes no draw: a probability of 1 serves as well as 100, and only 0 or
// a missing rule says no.
bool AdvControlInfoManagerImpl::IsShowableBannerAdvByAdviewType(AdvViewType type) const {
    const AdvControlInfo* rule = GetAdvControlByAdvViewType(type);
    return rule != nullptr && rule->viewProb() != 0;
}

bool AdvControlInfoManagerImpl::CreateAdvControlInfoFromRemoteConfigData(const LoadedJson* list) {
    if (list == nullptr || !list->is_object()) return false;
    Clear();
    if (auto on = StrictJson::Switch(list, "Showable")) showable_ = *on;
    // Switched off, the set stays empty, and as each show test needs a rule, they all answer
    // false. The result is still true because the data was accepted.
    if (!showable_) return true;
    if (const LoadedJson* items = StrictJson::Array(list, "List")) {
        for (const auto& item : *items) {
            if (auto rule = ReadRule(item, "AdViewType", "InterSecond", "InterProb")) AddAdvControlInfo(std::move(rule));
        }
    }
    return true;
}

// Last-view times are not written, so a rule rebuilt from this data starts at DateTime::MinValue.
AdvControlInfoManagerImpl::SavedJson AdvControlInfoManagerImpl::SaveToJsonData() const {
    SavedJson json = SavedJson::object();
    json["showable"] = showable_;
    if (!info_list_.empty()) {
        SavedJson list = SavedJson::array();
        for (const auto& rule : info_list_) {
            list.push_back({{"view_type", ExtendMethod::EnumText(rule->advViewType())},
                            {"interval_time", rule->intervalTime()},
                            {"view_prob", rule->viewProb()}});
        }
        json["adv_control_list"] = std::move(list);
    }
    return json;
}

bool AdvControlInfoManagerImpl::LoadFromJsonData(const LoadedJson* json) {
    if (json == nullptr || !json->is_object()) return false;
    if (auto on = StrictJson::Bool(json, "showable")) showable_ = *on;
    const LoadedJson* items = StrictJson::Array(json, "adv_control_list");
    // Without a list the present rules stay; clearing waits until there is something to replace
    // them.
    if (items == nullptr) return true;
    Clear();
    for (const auto& item : *items) {
        if (auto rule = ReadRule(item, "view_type", "interval_time", "view_prob")) AddAdvControlInfo(std::move(rule));
    }
    return true;
}

void AdvControlInfoManagerImpl::DefaultSetting() {
    Clear();
    for (const BuiltIn& rule : kBuiltIn) {
        AddAdvControlInfo(std::make_unique<AdvControlInfoImpl>(rule.type, rule.interval, rule.prob));
    }
}

}  // namespace Client::Info::User
