#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

namespace Client::Info::User {

// The owned state of one theme.
struct ThemeState {
    int id = 0;
    bool collected = false;
    bool selected = false;
};

// One record per theme row, in row order, with one selected. Saved as one "skin_id_{id}" member per
// collected record, then "selected_skin_id".
template <class Record>
class ThemeInfoCollection {
public:
    void Clear() {
        list_.clear();
        dict_.clear();
        selected_ = nullptr;
    }
    void Add(std::unique_ptr<Record> record) {
        dict_.emplace(record->state().id, record.get());
        list_.push_back(std::move(record));
    }
    Record* ById(int id) const {
        auto it = dict_.find(id);
        return it == dict_.end() ? nullptr : it->second;
    }
    Record* selected() const { return selected_; }
    int selectedID() const { return selected_ ? selected_->state().id : 0; }
    void Select(int id) {
        Record* record = ById(id);
        if (record == nullptr) return;
        if (selected_) selected_->state().selected = false;
        selected_ = record;
        selected_->state().selected = true;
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
            json["skin_id_" + std::to_string(s.id)] = std::move(item);
        }
        json["selected_skin_id"] = selectedID();
        return json;
    }
    void Load(const nlohmann::json& json) {
        for (const auto& record : list_) {
            auto it = json.find("skin_id_" + std::to_string(record->state().id));
            if (it == json.end() || !it->is_object()) continue;
            if (auto c = it->find("collected"); c != it->end() && c->is_boolean()) record->state().collected = c->template get<bool>();
        }
        if (auto it = json.find("selected_skin_id"); it != json.end() && it->is_number_integer()) {
            Select(static_cast<int>(it->template get<int64_t>()));
        }
    }
    const std::vector<std::unique_ptr<Record>>& list() const { return list_; }

private:
    std::vector<std::unique_ptr<Record>> list_;
    std::unordered_map<int, Record*> dict_;
    Record* selected_ = nullptr;
};

}  // namespace Client::Info::User
