#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "records/strict_json.h"

namespace Client::Info::User {

// The owned state of one theme.
struct ThemeState {
    int id = 0;
    bool selected = false;
    bool collected = false;
    int collect_progress_count = 0;
    int watch_ad_count = 0;
};

// One record per theme row, in row order, with one selected. Saved as one "skin_id_{id}" member per
// collected record, then "selected_skin_id". Ids and list indexes are never mixed: select and lookup
// by id take the theme id; collect and lookup by index take the list index.
template <class Record>
class ThemeInfoCollection {
public:
    explicit ThemeInfoCollection(std::string_view kind) : kind_(kind) {}

    void Clear() {
        list_.clear();
        dict_.clear();
        selected_ = nullptr;
    }
    // A second record with an id already present is refused.
    bool Add(std::unique_ptr<Record> record) {
        if (!dict_.emplace(record->state().id, record.get()).second) {
            engine::Log::Error("records", kind_ + ": theme id " + std::to_string(record->state().id) + " twice; skipped");
            return false;
        }
        list_.push_back(std::move(record));
        return true;
    }

    int count() const { return static_cast<int>(list_.size()); }
    Record* ByIndex(int index) const {
        return index >= 0 && index < count() ? list_[static_cast<size_t>(index)].get() : nullptr;
    }
    Record* AtFirst() const { return ByIndex(0); }
    Record* ById(int id) const {
        auto it = dict_.find(id);
        return it == dict_.end() ? nullptr : it->second;
    }
    Record* selected() const { return selected_; }
    int selectedID() const { return selected_ ? selected_->state().id : 0; }

    // False for the current id and for an id no record has; true when the selection moved.
    bool Select(int id) {
        if (selected_ && selected_->state().id == id) return false;
        Record* record = ById(id);
        if (record == nullptr) return false;
        if (selected_) selected_->state().selected = false;
        selected_ = record;
        selected_->state().selected = true;
        return true;
    }
    // Collected is never cleared.
    void CollectByIndex(int index) {
        if (Record* record = ByIndex(index)) {
            record->state().collected = true;
        } else {
            engine::Log::Error("records", kind_ + ": collect of list index " + std::to_string(index) + " outside 0.." +
                                              std::to_string(count() - 1));
        }
    }
    // The first theme is owned and selected.
    void Default() {
        if (list_.empty()) return;
        list_.front()->state().collected = true;
        Select(list_.front()->state().id);
    }

    nlohmann::ordered_json Save(const char* id_key) const {
        nlohmann::ordered_json json = nlohmann::ordered_json::object();
        for (const auto& record : list_) {
            const ThemeState& s = record->state();
            if (!s.collected) continue;
            nlohmann::ordered_json item = nlohmann::ordered_json::object();
            item[id_key] = s.id;
            item["selected"] = s.selected;
            item["collected"] = s.collected;
            item["collect_progress_count"] = s.collect_progress_count;
            item["watchADCount"] = s.watch_ad_count;
            json["skin_id_" + std::to_string(s.id)] = std::move(item);
        }
        json["selected_skin_id"] = selectedID();
        return json;
    }

    // Reads each "skin_id_{id}" member key by key; the member's key decides the record, a differing
    // inner id is ignored. The selection comes from "selected_skin_id"; without a usable one the
    // first collected record is selected (with none, the first record is collected and selected).
    // False, changing nothing, for a member that is not an object (the registry then takes the defaults).
    bool Load(const nlohmann::json& json, const char* id_key) {
        if (!json.is_object()) {
            engine::Log::Error("records", kind_ + ": member is not an object; the defaults are taken");
            return false;
        }
        for (const auto& record : list_) LoadRecord(json, id_key, record->state());
        for (const auto& record : list_) record->state().selected = false;
        selected_ = nullptr;
        const int wanted = StrictJson::Int(&json, "selected_skin_id").value_or(0);
        Record* pick = ById(wanted);
        if (pick == nullptr) {
            for (const auto& record : list_) {
                if (record->state().collected) {
                    pick = record.get();
                    break;
                }
            }
            if (pick == nullptr && !list_.empty()) {
                pick = list_.front().get();
                pick->state().collected = true;
            }
            engine::Log::Warn("records", kind_ + ": no usable \"selected_skin_id\"; selected theme " +
                                             std::to_string(pick ? pick->state().id : 0));
        }
        if (pick) Select(pick->state().id);
        return true;
    }

    const std::vector<std::unique_ptr<Record>>& list() const { return list_; }

private:
    void LoadRecord(const nlohmann::json& json, const char* id_key, ThemeState& s) const {
        const nlohmann::json* item = StrictJson::Object(&json, "skin_id_" + std::to_string(s.id));
        if (item == nullptr) return;
        if (StrictJson::Member(item, id_key) && StrictJson::Int(item, id_key) != s.id) {
            engine::Log::Warn("records", kind_ + ": \"skin_id_" + std::to_string(s.id) + "\" carries another " +
                                             id_key + "; the member's id holds");
        }
        s.collected = StrictJson::Bool(item, "collected").value_or(s.collected);
        s.collect_progress_count = StrictJson::Int(item, "collect_progress_count").value_or(s.collect_progress_count);
        s.watch_ad_count = StrictJson::Int(item, "watchADCount").value_or(s.watch_ad_count);
    }

    std::string kind_;
    std::vector<std::unique_ptr<Record>> list_;
    std::unordered_map<int, Record*> dict_;
    Record* selected_ = nullptr;
};

}  // namespace Client::Info::User
