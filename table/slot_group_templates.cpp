/*
 * Holds the layout numbers of three group templates and builds the template objects from them.
 * Builders() maps each template path to a function that calls Build with the matching values.
 * Build creates a root with a SlotGroupObject and two direct children, each with an anchor and a
 * layout, which is the shape SlotGroupObject::Init searches for. Portrait and landscape values are
 * separate, so a change to one does not reach the other.
 */
#include "table/slot_group_templates.h"

#include "engine/object.h"
#include "engine/world.h"
#include "table/slot_group_object.h"

namespace Client::Object {

namespace {

using Client::Base::TextAnchor;
using A = SlotGroupAlignment;
using X = SlotGroupAxis;

// Fields without a parameter, such as left_mode and pixels_per_unit, keep GroupLayout's defaults;
// both are supplied at run time.
GroupLayout Layout(X axis, A alignment, bool reverse, engine::Vector2 size, float interval, bool enable_left_mode) {
    GroupLayout l;
    l.axis = axis;
    l.alignment = alignment;
    l.reverse = reverse;
    l.slot_size = size;
    l.interval = interval;
    l.enable_left_mode = enable_left_mode;
    return l;
}

}  // namespace

const SlotGroupTemplateValues& SlotGroupTemplateValues::Deck() {
    // Built on the first call and kept until the program ends, which lets Builders() hold a
    // pointer to it. Width plus interval is 10 in both layouts (64 - 54 and 80 - 70), so change
    // the two together to keep that figure.
    static const SlotGroupTemplateValues values{
        "Templates/Table/deck_group", "DeckGroup",
        {TextAnchor::UpperRight, {-42.f, -150.f, 0.f}, Layout(X::Horizontal, A::Left, false, {64.f, 89.f}, -54.f, true)},
        {TextAnchor::UpperRight, {-52.f, -132.f, 0.f}, Layout(X::Horizontal, A::Left, false, {80.f, 111.f}, -70.f, true)},
    };
    return values;
}

const SlotGroupTemplateValues& SlotGroupTemplateValues::Play() {
    // Centred with an x offset of 0 and built with left mode disabled. The intervals are positive
    // here, 6 and 8, unlike those of the other two templates.
    static const SlotGroupTemplateValues values{
        "Templates/Table/play_group", "PlayGroup",
        {TextAnchor::UpperCenter, {0.f, -256.f, 0.f}, Layout(X::Horizontal, A::Center, false, {64.f, 89.f}, 6.f, false)},
        {TextAnchor::UpperCenter, {0.f, -132.f, 0.f}, Layout(X::Horizontal, A::Center, false, {80.f, 111.f}, 8.f, false)},
    };
    return values;
}

const SlotGroupTemplateValues& SlotGroupTemplateValues::Trash() {
    // The anchor mirrors Deck's: same y, opposite x. Portrait runs along the width, 64 - 34 = 30,
    // and landscape along the height, 111 - 81 = 30, so the landscape interval belongs with the
    // height.
    static const SlotGroupTemplateValues values{
        "Templates/Table/trash_group", "TrashGroup",
        {TextAnchor::UpperLeft, {42.f, -150.f, 0.f}, Layout(X::Horizontal, A::Right, false, {64.f, 89.f}, -34.f, true)},
        {TextAnchor::UpperLeft, {52.f, -132.f, 0.f}, Layout(X::Vertical, A::Right, true, {80.f, 111.f}, -81.f, true)},
    };
    return values;
}

engine::Object* SlotGroupTemplates::Build(engine::World& world, const SlotGroupTemplateValues& values) {
    engine::Object* root = world.CreateTemplate(values.name);
    root->AddComponent<SlotGroupObject>();
    const auto add_layout = [&](const char* name, engine::ScreenOrientation orientation, const SlotGroupLayoutValues& v) {
        // Parented directly to the root, because SlotGroupObject::Init does not search deeper.
        engine::Object* child = world.CreateObject(name, root);
        auto* anchor = child->AddComponent<Client::Base::Anchor>();
        anchor->SetAnchorType(v.anchor);
        anchor->SetOffset(v.anchor_offset);
        anchor->SetRealResolution(true);
        auto* layout = child->AddComponent<SlotGroupOrientationObject>();
        layout->SetOrientation(orientation);
        layout->SetLayout(v.layout);
    };
    add_layout("Portrait", engine::ScreenOrientation::Portrait, values.portrait);
    // ChangeOrientation compares for equality with the reduced orientation, so this must be a
    // value ReduceOrientation returns. The child's name plays no part in that match.
    add_layout("Landscape", engine::ScreenOrientation::LandscapeLeft, values.landscape);
    return root;
}

const std::map<std::string, SlotGroupTemplates::Builder, std::less<>>& SlotGroupTemplates::Builders() {
    // Filled once, on the first call. The transparent std::less<> lets a lookup use a string view
    // or literal without making a std::string.
    static const std::map<std::string, Builder, std::less<>> builders = [] {
        std::map<std::string, Builder, std::less<>> b;
        for (const SlotGroupTemplateValues* v :
             {&SlotGroupTemplateValues::Deck(), &SlotGroupTemplateValues::Play(), &SlotGroupTemplateValues::Trash()}) {
            // Captures the pointer by value. It stays valid because it points to a function-local
            // static, not to the loop's list.
            b.emplace(v->path, [v](engine::World& world) { return Build(world, *v); });
        }
        return b;
    }();
    return builders;
}

}  // namespace Client::Object
