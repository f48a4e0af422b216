#pragma once

#include <any>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "engine/base/log.h"

namespace Client::Base {

// Named values handed to a popup when it opens. Each key is written once by the opener and read
// by the popup; a missing key, a second write or a wrong type is logged and answered safely.
class Params {
public:
    Params() = default;
    Params(std::string key, std::any data) { data_.emplace(std::move(key), std::move(data)); }

    // A new empty bag on every call.
    static Params empty() { return Params(); }

    // A key already present keeps its first value.
    Params& AddData(std::string key, std::any data) {
        if (data_.contains(key)) {
            engine::Log::Error("params", "Params.AddData: key '" + key + "' is already present; first value kept");
            return *this;
        }
        data_.emplace(std::move(key), std::move(data));
        return *this;
    }
    // The indexer's write: adds a key that is not present yet.
    void Set(std::string key, std::any data) { AddData(std::move(key), std::move(data)); }

    bool IsContainKey(const std::string& key) const { return data_.contains(key); }
    size_t size() const { return data_.size(); }

    // The indexer's read.
    const std::any& operator[](const std::string& key) const {
        static const std::any kNone;
        auto it = data_.find(key);
        if (it == data_.end()) {
            engine::Log::Error("params", "Params: missing key '" + key + "'");
            return kNone;
        }
        return it->second;
    }
    // None for a missing key or another type.
    template <class T>
    std::optional<T> TryGet(const std::string& key) const {
        auto it = data_.find(key);
        if (it == data_.end()) return std::nullopt;
        if (const T* value = std::any_cast<T>(&it->second)) return *value;
        return std::nullopt;
    }
    // The value, or T{} with an error line for a missing key or another type.
    template <class T>
    T Get(const std::string& key) const {
        if (auto value = TryGet<T>(key)) return *value;
        engine::Log::Error("params", "Params: key '" + key + "' missing or of another type");
        return T{};
    }

private:
    std::map<std::string, std::any> data_;
};

}  // namespace Client::Base
