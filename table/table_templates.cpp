#include "table/table_templates.h"

#include "engine/base/log.h"
#include "engine/object.h"
#include "engine/world.h"
#include "table/card_object.h"
#include "table/slot_group_templates.h"
#include "table/slot_object.h"

namespace Client::Object {

namespace {

engine::Object* BuildCard(engine::World& world) {
    const CardTemplateValues values;
    engine::Object* root = world.CreateTemplate("Card");
    auto* card = root->AddComponent<CardObject>();
    card->SetOriginalSize(values.original_size);
    return root;
}

engine::Object* BuildSlot(engine::World& world) {
    const SlotTemplateValues values;
    engine::Object* root = world.CreateTemplate("Slot");
    auto* slot = root->AddComponent<SlotObject>();
    slot->SetOriginalSize(values.original_size);
    slot->SetIntervals(values.close_interval, values.open_interval, values.landscape_close_interval,
                       values.landscape_open_interval);
    slot->SetHasBg(values.has_bg, values.bg_alpha);
    return root;
}

}  // namespace

const std::map<std::string, TableTemplates::Builder, std::less<>>& TableTemplates::Builders() {
    static const std::map<std::string, Builder, std::less<>> builders = [] {
        std::map<std::string, Builder, std::less<>> b;
        b.emplace(CardTemplateValues::kPath, &BuildCard);
        b.emplace(SlotTemplateValues::kPath, &BuildSlot);
        for (const auto& [path, builder] : SlotGroupTemplates::Builders()) b.emplace(path, builder);
        return b;
    }();
    return builders;
}

const engine::Object* TableTemplates::Get(engine::World& world, std::string_view path) {
    if (const auto it = cache_.find(path); it != cache_.end()) {
        if (engine::Object* cached = it->second.get()) return cached;
    }
    const auto& builders = Builders();
    const auto it = builders.find(path);
    if (it == builders.end()) {
        engine::Log::Error("TableTemplates", "no template at '" + std::string(path) + "'");
        return nullptr;
    }
    engine::Object* built = it->second(world);
    cache_[std::string(path)] = built;
    return built;
}

}  // namespace Client::Object
