#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

namespace Client::Data {

// Rows of a table twice: in file order, and by key. A repeated key stays in the list while the map keeps
// the first row with it.
template <class Row, class Key = int>
class DefinitionRowList {
public:
    // False when the key was already taken.
    bool Add(std::unique_ptr<Row> row, Key key) {
        Row* raw = row.get();
        list_.push_back(std::move(row));
        return dict_.emplace(key, raw).second;
    }

    int count() const { return static_cast<int>(list_.size()); }
    const Row* ByIndex(int index) const {
        if (index < 0 || index >= count()) return nullptr;
        return list_[static_cast<size_t>(index)].get();
    }
    const Row* ByKey(Key key) const {
        auto it = dict_.find(key);
        return it == dict_.end() ? nullptr : it->second;
    }
    bool Contains(Key key) const { return dict_.contains(key); }
    const std::vector<std::unique_ptr<Row>>& rows() const { return list_; }
    void Clear() {
        list_.clear();
        dict_.clear();
    }

private:
    std::vector<std::unique_ptr<Row>> list_;
    std::unordered_map<Key, Row*> dict_;
};

}  // namespace Client::Data
