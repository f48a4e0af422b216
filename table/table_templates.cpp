/*
 * Builds the table's card, pile and group templates in code and hands them out by path. A request
 * looks in the cache first, then runs the builder registered for the path and keeps a reference to
 * the result. The card and pile builders create a template root in the given world, then add
 * components and children filled from the editor values.
 */
#include "table/table_templates.h"

#include "engine/base/log.h"
#include "engine/object.h"
#include "engine/world.h"
#include "engine/box_collider_2d.h"
#include "engine/sorting_group.h"
#include "engine/sprite_renderer.h"
#include "table/card_object.h"
#include "table/card_skin_object.h"
#include "table/card_state/card_state_template.h"
#include "table/slot_group_templates.h"
#include "table/slot_object.h"

namespace Client::Object {

namespace {

// The position is local to the parent, so the parent's scale applies to it: x 0.71 under a face
// scaled by 1.3 lands 0.923 from the centre.
engine::Object* AddPicture(engine::World& world, engine::Object& parent, const char* name, engine::Vector3 position,
                           int order) {
    engine::Object* child = world.CreateObject(name, &parent);
    child->transform().SetLocalPosition(position);
    child->AddComponent<engine::SpriteRenderer>()->SetSortingOrder(order);
    return child;
}

// Card root (CardObject, sorting group, touch area) > States (the state machine) and
// Skin (CardSkinObject) > Front (Bg, Main, Type, Number) and Back (BackBg).
engine::Object* BuildCard(engine::World& world) {
    const CardTemplateValues values;
    engine::Object* root = world.CreateTemplate("Card");
    auto* card = root->AddComponent<CardObject>();
    card->SetOriginalSize(values.original_size);
    root->AddComponent<engine::SortingGroup>();
    root->AddComponent<engine::BoxCollider2D>();
    CardState::CardStateTemplate::Build(*root);

    engine::Object* skin_root = world.CreateObject("Skin", root);
    skin_root->AddComponent<CardSkinObject>()->SetOriginalSize(values.original_size);
    // Brings the art to the template size: 260 / 200 = 1.3 across and 360 / 280, about 1.286,
    // down. Front and Back share it so that both sides cover the same area.
    const engine::Vector3 art_scale{values.original_size.x / values.art_size.x,
                                    values.original_size.y / values.art_size.y, 1.f};
    engine::Object* front = world.CreateObject("Front", skin_root);
    front->transform().SetLocalScale(art_scale);
    AddPicture(world, *front, "Bg", {}, values.bg_order);
    AddPicture(world, *front, "Main", values.main_position, values.main_order);
    AddPicture(world, *front, "Type", values.type_position, values.type_order);
    AddPicture(world, *front, "Number", values.number_position, values.number_order);
    engine::Object* back = world.CreateObject("Back", skin_root);
    back->transform().SetLocalScale(art_scale);
    AddPicture(world, *back, "BackBg", {}, values.back_order);
    // A new card starts with its back showing.
    front->SetActive(false);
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
    slot->SetBgArt(values.bg_atlas, values.bg_art_size);
    // SlotObject::Init looks this child up by the name "Bg" and gives it a picture there, since
    // the pile's group comes from the owner.
    if (values.has_bg) AddPicture(world, *root, "Bg", {}, values.bg_sorting_order);
    return root;
}

}  // namespace

const std::map<std::string, TableTemplates::Builder, std::less<>>& TableTemplates::Builders() {
    static const std::map<std::string, Builder, std::less<>> builders = [] {
        std::map<std::string, Builder, std::less<>> b;
        b.emplace(CardTemplateValues::kPath, &BuildCard);
        b.emplace(SlotTemplateValues::kPath, &BuildSlot);
        // emplace keeps an entry that is already there, so the card and pile builders win over a
        // group template with the same path.
        for (const auto& [path, builder] : SlotGroupTemplates::Builders()) b.emplace(path, builder);
        return b;
    }();
    return builders;
}

const engine::Object* TableTemplates::Get(engine::World& world, std::string_view path) {
    if (const auto it = cache_.find(path); it != cache_.end()) {
        // The cached reference can be empty once its object is gone; the search then falls through
        // and builds the template again.
        if (engine::Object* cached = it->second.get()) return cached;
    }
    const auto& builders = Builders();
    const auto it = builders.find(path);
    // A failed path is not cached, so asking again logs again.
    if (it == builders.end()) {
        engine::Log::Error("TableTemplates", "no template at '" + std::string(path) + "'");
        return nullptr;
    }
    engine::Object* built = it->second(world);
    // Assignment, not emplace, because an emptied reference may still sit under this key and has
    // to be replaced.
    cache_[std::string(path)] = built;
    return built;
}

}  // namespace Client::Object
