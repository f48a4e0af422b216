/*
 * Loads a screen's layouts from templates and connects the handler names written in them to
 * functions of the owning screen. Each path is instantiated under the screen, offered to the owner
 * and, once adopted, walked for buttons and pointer areas whose names the owner resolves. A
 * failure is logged and costs just that layout or that binding.
 */
#include "ui/layout_owner.h"

#include "engine/base/log.h"
#include "engine/button.h"
#include "engine/object.h"
#include "engine/object_template.h"
#include "engine/pointer_area.h"
#include "engine/resources.h"
#include "engine/world.h"

namespace Client::UI {

namespace {

constexpr std::string_view kLog = "ui";

void Collect(engine::Object& o, std::vector<engine::Object*>& out) {
    out.push_back(&o);
    for (size_t i = 0; i < o.childCount(); ++i) Collect(*o.child(i), out);
}

}  // namespace

std::vector<std::string> BindLayoutHandlers(engine::Object& root, LayoutOwner& owner, std::string_view origin) {
    std::vector<std::string> missing;
    const auto find = [&](const std::string& name) -> std::function<void()> {
        // An empty name means nothing is to be bound, so it is not reported as missing.
        if (name.empty()) return {};
        std::function<void()> fn = owner.FindHandler(name);
        if (!fn) {
            engine::Log::Error(kLog, std::string(origin) + ": no handler '" + name + "' on its screen");
            missing.push_back(name);
        }
        return fn;
    };
    std::vector<engine::Object*> objects;
    Collect(root, objects);
    for (engine::Object* o : objects) {
        for (engine::Button* button : o->GetComponents<engine::Button>()) {
            if (auto fn = find(button->handler())) button->onClick.Add(std::move(fn));
        }
        for (engine::PointerArea* area : o->GetComponents<engine::PointerArea>()) {
            auto down = find(area->downHandler());
            auto up = find(area->upHandler());
            auto cancel = find(area->cancelHandler());
            if (down) area->onDown.Add(std::move(down));
            if (up || cancel) {
                // Release and cancel share one event, told apart by its flag. A cancelled press
                // without a cancel handler runs the up handler instead, while an area with just a
                // cancel handler ignores a normal release.
                area->onUp.Add([up, cancel](bool cancelled) {
                    if (cancelled && cancel) {
                        cancel();
                    } else if (up) {
                        up();
                    }
                });
            }
        }
    }
    return missing;
}

std::vector<engine::Object*> LoadLayouts(engine::World& world, engine::Resources& resources, engine::Object& screen,
                                         LayoutOwner& owner, const std::vector<std::string>& paths) {
    std::vector<engine::Object*> roots;
    // Skipped paths leave no gap, so the result can be shorter than the list and its positions
    // need not match.
    for (const std::string& path : paths) {
        const auto layout = engine::ObjectTemplate::Load(resources, path);
        if (!layout) {
            engine::Log::Error(kLog, "layout '" + path + "' of '" + screen.name() + "' is missing; left out");
            continue;
        }
        engine::Object* root = layout->Instantiate(world, &screen);
        if (!root) continue;
        // Adoption comes before binding, so a refused layout is destroyed with no handlers
        // attached.
        if (!owner.AdoptLayout(*root)) {
            engine::Log::Error(kLog, "layout '" + path + "' is no layout of '" + screen.name() + "'; left out");
            world.Destroy(root);
            continue;
        }
        // The returned names are not needed here, as each was logged; a layout with unresolved
        // handlers is still kept.
        BindLayoutHandlers(*root, owner, path);
        roots.push_back(root);
    }
    return roots;
}

}  // namespace Client::UI
