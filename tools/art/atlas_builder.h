#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tools/art/canvas.h"

namespace tools::art {

// Collects named pictures, packs them on shelves into one texture and writes
// "<root>/<path>.png" with "<root>/<path>.atlas.json" in the engine's atlas format.
class AtlasBuilder {
public:
    AtlasBuilder(std::string resource_path, float pixels_per_unit, int max_width = 2048, int padding = 2);

    // A second picture of the same name replaces the first.
    void Add(const std::string& name, Canvas picture);
    bool Has(const std::string& name) const;
    size_t size() const { return pictures_.size(); }

    bool Write(const std::string& resource_root) const;

private:
    std::string resource_path_;
    float pixels_per_unit_;
    int max_width_;
    int padding_;
    std::vector<std::pair<std::string, Canvas>> pictures_;
};

}  // namespace tools::art
