#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Client::Base {

// Fills asset registries from a folder. That is an authoring step; at run time the list is empty.
class AssetDataLoader {
public:
    template <class T>
    struct AssetData {
        std::string path;
        T asset{};
    };

    template <class T>
    static std::vector<AssetData<T>> LoadAssetDataList(std::string_view /*root_path*/) {
        return {};
    }
};

}  // namespace Client::Base
