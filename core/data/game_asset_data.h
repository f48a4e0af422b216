#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/log.h"
#include "engine/component.h"
#include "engine/handle.h"

namespace Client::Data {

template <class T = void>
class GameAssetData;

// Base of the path-keyed asset registries that the asset manager collects.
template <>
class GameAssetData<void> : public engine::Component {
public:
    virtual void Init() = 0;
    virtual void UnInit() = 0;
    virtual void Collect() = 0;
};

// A registry of type T: Init publishes it as the one instance, UnInit withdraws it.
template <class T>
class GameAssetData : public GameAssetData<void> {
public:
    static T* instance() { return instance_.get(); }

    void Init() override { instance_ = engine::Ref<T>(static_cast<T*>(this)); }
    void UnInit() override {
        if (instance_.get() == this) instance_.Reset();
    }
    void Collect() override {}

private:
    static inline engine::Ref<T> instance_;
};

// A registry of T's entries (each with a `path`), looked up by path once Init has mapped them. A repeated
// path keeps the first entry and is logged.
template <class T, class Entry>
class PathAssetData : public GameAssetData<T> {
public:
    using AssetData = Entry;

    const std::string& defaultPath() const { return default_path_; }
    void SetDefaultPath(std::string path) { default_path_ = std::move(path); }
    const std::vector<Entry>& dataList() const { return data_list_; }
    // Lookups find nothing until the next Init.
    void SetDataList(std::vector<Entry> list) {
        data_list_ = std::move(list);
        data_dict_.clear();
    }

    void Init() override {
        GameAssetData<T>::Init();
        data_dict_.clear();
        for (size_t i = 0; i < data_list_.size(); ++i) {
            if (!data_dict_.emplace(data_list_[i].path, i).second) {
                engine::Log::Error("asset", std::string(T::kTypeName) + ": path \"" + data_list_[i].path +
                                                "\" is listed twice; the first entry is kept");
            }
        }
    }

protected:
    // None for an empty or unknown path, and before Init.
    const Entry* Find(const std::string& path) const {
        if (path.empty()) return nullptr;
        const auto it = data_dict_.find(path);
        return it == data_dict_.end() ? nullptr : &data_list_[it->second];
    }

private:
    std::string default_path_;
    std::vector<Entry> data_list_;
    std::map<std::string, size_t, std::less<>> data_dict_;
};

}  // namespace Client::Data
