#pragma once

#include <functional>
#include <map>
#include <string>

#include "core/base/anchor.h"
#include "engine/base/math.h"
#include "table/group_layout.h"

namespace engine {
class Object;
class World;
}  // namespace engine

namespace Client::Object {

// Editor values of one group layout; the anchor uses the visible resolution and the safe area.
struct SlotGroupLayoutValues {
    Client::Base::TextAnchor anchor = Client::Base::TextAnchor::UpperCenter;
    engine::Vector3 anchor_offset{};
    GroupLayout layout;
};

// Editor values of a group template: a portrait and a landscape layout.
struct SlotGroupTemplateValues {
    const char* path;
    const char* name;
    SlotGroupLayoutValues portrait;
    SlotGroupLayoutValues landscape;

    static const SlotGroupTemplateValues& Deck();
    static const SlotGroupTemplateValues& Play();
    static const SlotGroupTemplateValues& Trash();
};

// The stock, column and foundation group templates with their layouts.
class SlotGroupTemplates {
public:
    using Builder = std::function<engine::Object*(engine::World&)>;
    static const std::map<std::string, Builder, std::less<>>& Builders();
    static engine::Object* Build(engine::World& world, const SlotGroupTemplateValues& values);
};

}  // namespace Client::Object
