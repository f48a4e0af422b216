/*
 * Owns scenes, templates and their object trees, and drives component hooks from waking to final
 * release. Changes to the tree go through RefreshActivation, which recomputes the active state and
 * then sends OnDisable, Awake and OnEnable; RunStartPhase and RunUpdatePhase work from the lists
 * that waking fills. Destroying cuts handles at once but parks the memory until FreeDestroyed, so
 * raw pointers held by a running loop stay readable and are checked through destroyed_.
 * FreeDestroyed must therefore not run from inside a hook or a phase.
 */
#include "engine/world.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/base/log.h"

namespace engine {

namespace {
World* g_current_world = nullptr;
// Generations are unique across the process, so a handle from an earlier world never matches.
uint32_t g_generation = 0;
constexpr std::string_view kCategory = "world";

// Moves the owner out before erasing, so the item survives and its siblings keep their order.
// Returns null when the item is not in the list, which callers have to check.
template <class T>
std::unique_ptr<T> TakeOut(std::vector<std::unique_ptr<T>>& list, const T* item) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == item) {
            std::unique_ptr<T> out = std::move(*it);
            list.erase(it);
            return out;
        }
    }
    return nullptr;
}

// Lists a parent before its children and siblings in order. Callers that run hooks or mark objects
// work on this flat list, so changes to the tree cannot disturb their loop.
void PreOrder(Object& root, std::vector<Object*>& out) {
    out.push_back(&root);
    for (size_t i = 0; i < root.childCount(); ++i) PreOrder(*root.child(i), out);
}
}  // namespace

namespace detail {
Object* ResolveObject(Handle handle) { return g_current_world ? g_current_world->ResolveObject(handle) : nullptr; }
Component* ResolveComponent(Handle handle) {
    return g_current_world ? g_current_world->ResolveComponent(handle) : nullptr;
}
}  // namespace detail

std::string_view HookName(Hook hook) {
    switch (hook) {
        case Hook::Awake: return "Awake";
        case Hook::OnEnable: return "OnEnable";
        case Hook::Start: return "Start";
        case Hook::Update: return "Update";
        case Hook::OnDisable: return "OnDisable";
        case Hook::OnDestroy: return "OnDestroy";
        case Hook::OnApplicationPause: return "OnApplicationPause";
        case Hook::OnApplicationFocus: return "OnApplicationFocus";
        case Hook::OnApplicationQuit: return "OnApplicationQuit";
    }
    return "?";
}

// The error handler captures this and reads fail_fast_ when a routine throws, so a later change of
// the flag still counts.
World::World() : routines_(time_) {
    g_current_world = this;
    routines_.SetErrorHandler([this](const Component* owner, const char* what) {
        std::string who = owner ? owner->typeName() + " on '" + owner->object().name() + "'" : "?";
        Log::Error("routine", "routine of " + who + " threw and was stopped: " + what);
        return fail_fast_;
    });
}

World::~World() {
    // Free without hooks; a clean shutdown calls TearDown first.
    pending_start_.clear();
    // The lists of raw pointers are emptied before the owners below them, so they never point at
    // freed components.
    update_order_.clear();
    pending_components_.clear();
    pending_objects_.clear();
    templates_.clear();
    scenes_.clear();
    pending_scenes_.clear();
    // A newer world may have taken over as the current one; it must stay current when an older
    // world goes away.
    if (g_current_world == this) g_current_world = nullptr;
}

World* World::Current() { return g_current_world; }

// --- Handles

Handle World::Allocate(Object* object) {
    uint32_t slot;
    if (!free_slots_.empty()) {
        slot = free_slots_.back();
        free_slots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    // Zero is skipped on wraparound: after 4294967295 the next generation is 1.
    if (++g_generation == 0) ++g_generation;
    slots_[slot] = Slot{g_generation, object, nullptr};
    return Handle{slot, g_generation};
}

// A component slot has a null object and an object slot a null component, so a handle of one kind
// resolves to null as the other. InstantiateInto uses this to tell them apart.
Handle World::Allocate(Component* component) {
    Handle h = Allocate(static_cast<Object*>(nullptr));
    slots_[h.slot].component = component;
    return h;
}

// The generation check keeps a stale handle from freeing a slot that has a new owner: a handle
// with generation 7 leaves a slot now at generation 9 alone. The caller's handle is cleared either
// way, so a second call does nothing.
void World::Release(Handle& handle) {
    if (handle && handle.slot < slots_.size() && slots_[handle.slot].generation == handle.generation) {
        slots_[handle.slot] = Slot{};
        free_slots_.push_back(handle.slot);
    }
    handle = {};
}

Object* World::ResolveObject(Handle handle) const {
    if (!handle || handle.slot >= slots_.size()) return nullptr;
    const Slot& s = slots_[handle.slot];
    return s.generation == handle.generation ? s.object : nullptr;
}

Component* World::ResolveComponent(Handle handle) const {
    if (!handle || handle.slot >= slots_.size()) return nullptr;
    const Slot& s = slots_[handle.slot];
    return s.generation == handle.generation ? s.component : nullptr;
}

// --- Scenes

Scene& World::CreateScene(std::string name, bool wake) {
    scenes_.push_back(std::unique_ptr<Scene>(new Scene(std::move(name), ++scene_counter_)));
    Scene& scene = *scenes_.back();
    if (!active_scene_) active_scene_ = &scene;
    if (wake) WakeScene(scene);
    return scene;
}

void World::WakeScene(Scene& scene) {
    if (scene.live_ || scene.unloading_) return;
    // Must be set before the refresh, because Recompute treats objects of a scene that is not live
    // as inactive.
    scene.live_ = true;
    std::vector<Object*> roots;
    for (auto& r : scene.roots_) roots.push_back(r.get());
    RefreshActivation(roots);
}

// Unlike Destroy, this runs the final hooks at once instead of at FreeDestroyed. The scene's
// memory is still kept until then, since update_order_ and running phases may hold pointers to its
// components.
void World::UnloadScene(Scene& scene) {
    if (scene.unloading_) return;
    // Set first, so a hook that unloads the same scene again returns at once and lookups by id or
    // name stop finding it.
    scene.unloading_ = true;
    std::vector<Object*> roots;
    for (auto& r : scene.roots_) roots.push_back(r.get());
    // The whole scene is invalidated before the first hook runs, so no hook can resolve a handle
    // to an object of the scene, whatever the order of the roots.
    for (Object* r : roots) Invalidate(*r);
    for (Object* r : roots) RunFinalHooks(*r);
    auto owned = TakeOut(scenes_, &scene);
    if (active_scene_ == &scene) {
        Scene* next = nullptr;
        for (auto& s : scenes_) {
            if (!s->unloading_) {
                next = s.get();
                break;
            }
        }
        // The first scene not being unloaded takes over, or null if there is none. Listeners get a
        // valid pointer to the old scene because owned still holds it.
        active_scene_ = next;
        activeSceneChanged.Raise(&scene, next);
    }
    if (owned) pending_scenes_.push_back(std::move(owned));
}

std::vector<Scene*> World::loadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_) {
        if (s->isLoaded()) out.push_back(s.get());
    }
    return out;
}

Scene* World::FindScene(uint64_t id) const {
    for (auto& s : scenes_) {
        if (s->id_ == id && !s->unloading_) return s.get();
    }
    return nullptr;
}

Scene* World::GetSceneByName(std::string_view name) const {
    for (auto& s : scenes_) {
        if (s->name_ == name && !s->unloading_) return s.get();
    }
    return nullptr;
}

// Choosing the scene that is already active succeeds without raising the event. Otherwise the new
// scene is stored before the event, so listeners that ask for the active scene get the new one.
bool World::SetActiveScene(Scene* scene) {
    if (!scene || scene->unloading_) return false;
    if (scene == active_scene_) return true;
    Scene* previous = active_scene_;
    active_scene_ = scene;
    activeSceneChanged.Raise(previous, scene);
    return true;
}

// --- Objects

std::unique_ptr<Object> World::NewObject(std::string name) {
    auto object = std::unique_ptr<Object>(new Object(*this, std::move(name)));
    return object;
}

// Each object keeps its own scene pointer and Recompute reads it per object, so a move has to
// update the whole subtree.
void World::AssignScene(Object& object, Scene* scene) {
    object.scene_ = scene;
    for (auto& c : object.children_) AssignScene(*c, scene);
}

// A null scene makes the object a template: it is owned by the world, and Recompute can never make
// it active.
void World::AttachRoot(std::unique_ptr<Object> object, Scene* scene) {
    Object& o = *object;
    o.parent_ = nullptr;
    AssignScene(o, scene);
    if (scene) {
        scene->roots_.push_back(std::move(object));
    } else {
        templates_.push_back(std::move(object));
    }
}

void World::AttachChild(std::unique_ptr<Object> object, Object& parent) {
    Object& o = *object;
    o.parent_ = &parent;
    AssignScene(o, parent.scene_);
    parent.children_.push_back(std::move(object));
}

// Hands ownership to the caller but leaves parent_ and scene_ as they were. The parent is tested
// first because a child has a scene too, yet is not in that scene's root list.
std::unique_ptr<Object> World::Detach(Object& object) {
    if (object.parent_) return TakeOut(object.parent_->children_, &object);
    if (object.scene_) return TakeOut(object.scene_->roots_, &object);
    return TakeOut(templates_, &object);
}

Object* World::CreateObject(std::string name, Object* parent) {
    if (parent && parent->destroyed_) {
        Log::Warn(kCategory, "CreateObject under a destroyed parent: '" + name + "' refused");
        return nullptr;
    }
    if (!parent && !active_scene_) {
        Log::Error(kCategory, "CreateObject without a parent and without an active scene: '" + name + "'");
        return nullptr;
    }
    auto object = NewObject(std::move(name));
    Object* o = object.get();
    if (parent) {
        AttachChild(std::move(object), *parent);
    } else {
        AttachRoot(std::move(object), active_scene_);
    }
    // Has to follow the attach, since the active state depends on the parent and the scene.
    Object* roots[] = {o};
    RefreshActivation(roots);
    return o;
}

Object* World::CreateObjectIn(Scene& scene, std::string name) {
    auto object = NewObject(std::move(name));
    Object* o = object.get();
    AttachRoot(std::move(object), &scene);
    Object* roots[] = {o};
    RefreshActivation(roots);
    return o;
}

Object* World::CreateTemplate(std::string name) {
    auto object = NewObject(std::move(name));
    Object* o = object.get();
    // No refresh is needed: without a scene the object stays inactive, so components added to it
    // do not wake.
    AttachRoot(std::move(object), nullptr);
    return o;
}

// Builds a detached copy and records source and copy pairs for the reference pass in
// InstantiateInto. The copy has not been activated, so AttachComponent wakes nothing, and no hook
// sees references that still point at the source. Destroyed components and children are left out.
std::unique_ptr<Object> World::CloneTree(const Object& source, std::vector<std::pair<const Object*, Object*>>& objects,
                                         std::vector<std::pair<const Component*, Component*>>& components) {
    auto copy = NewObject(source.name_);
    copy->tag_ = source.tag_;
    copy->active_self_ = source.active_self_;
    copy->transform_.CopyLocal(source.transform_);
    objects.emplace_back(&source, copy.get());
    for (const auto& c : source.components_) {
        if (c->destroyed_) continue;
        const ComponentType* type = c->type_ ? c->type_ : ComponentRegistry::Find(std::type_index(typeid(*c)));
        if (!type || !type->create) {
            Log::Error(kCategory, "Instantiate: component type '" + (type ? type->name : c->typeName()) +
                                      "' cannot be created; it is left out of '" + source.name_ + "'");
            continue;
        }
        std::unique_ptr<Component> clone = type->create();
        // A type's own copy function replaces the field-by-field copy; the two are never combined.
        if (type->copy) {
            type->copy(*clone, *c);
        } else {
            for (const auto& f : type->fields) f.copy(*clone, *c);
        }
        clone->enabled_ = c->enabled_;
        Component* raw = clone.get();
        AttachComponent(*copy, std::move(clone));
        components.emplace_back(c.get(), raw);
    }
    for (const auto& child : source.children_) {
        if (child->destroyed_) continue;
        auto child_copy = CloneTree(*child, objects, components);
        child_copy->parent_ = copy.get();
        copy->children_.push_back(std::move(child_copy));
    }
    return copy;
}

Object* World::Instantiate(const Object& original, Object* parent) {
    return InstantiateInto(original, parent, parent ? nullptr : active_scene_);
}

Object* World::InstantiateIn(const Object& original, Scene& scene) {
    return InstantiateInto(original, nullptr, &scene);
}

// The order matters: clone, redirect references, attach, then activate. Awake is the first hook of
// the copy and already finds the final references and parent.
Object* World::InstantiateInto(const Object& original, Object* parent, Scene* scene) {
    if (original.destroyed_) {
        Log::Error(kCategory, "Instantiate of a destroyed object refused");
        return nullptr;
    }
    if (parent && parent->destroyed_) {
        Log::Error(kCategory, "Instantiate under a destroyed parent refused");
        return nullptr;
    }
    if (!parent && !scene) {
        Log::Error(kCategory, "Instantiate without a parent and without an active scene refused");
        return nullptr;
    }
    std::vector<std::pair<const Object*, Object*>> objects;
    std::vector<std::pair<const Component*, Component*>> components;
    auto root = CloneTree(original, objects, components);
    // Point references into the copied subtree at the copies.
    for (auto& [source, copy] : components) {
        const ComponentType* type = copy->type_;
        if (!type) continue;
        for (const auto& field : type->refs) {
            std::vector<Handle> handles = field.get(*copy);
            for (Handle& h : handles) {
                // Suppose A has a child B, and components on A refer to B and to an outside object
                // C. The copy then refers to the copied B, while C is not in the pairs and keeps
                // its handle. A handle that resolves to nothing is also written back unchanged.
                if (Object* o = ResolveObject(h)) {
                    for (auto& [from, to] : objects) {
                        if (from == o) h = to->handle_;
                    }
                } else if (Component* c = ResolveComponent(h)) {
                    for (auto& [from, to] : components) {
                        if (from == c) h = to->handle_;
                    }
                }
            }
            field.set(*copy, handles);
        }
    }
    Object* o = root.get();
    if (parent) {
        AttachChild(std::move(root), *parent);
    } else {
        AttachRoot(std::move(root), scene);
    }
    Object* roots[] = {o};
    RefreshActivation(roots);
    return o;
}

Component* World::AddComponentByName(Object& object, std::string_view type_name, const nlohmann::json& fields) {
    const ComponentType* type = ComponentRegistry::Find(type_name);
    if (!type || !type->create) {
        Log::Error(kCategory, "unknown component type '" + std::string(type_name) + "' on '" + object.name_ + "'");
        return nullptr;
    }
    if (object.destroyed_) return nullptr;
    std::unique_ptr<Component> component = type->create();
    // Fields are set before the component is attached, because attaching to an active object runs
    // Awake at once. A bad field is logged and skipped and the component is still added; a JSON
    // null means defaults without a log line.
    if (fields.is_object()) {
        for (const auto& [key, value] : fields.items()) {
            const ComponentField* field = type->FindField(key);
            if (!field) {
                Log::Error(kCategory, type->name + " has no field '" + key + "'; ignored");
            } else if (!field->from_json(*component, value)) {
                Log::Error(kCategory, type->name + "." + key + ": unreadable value " + value.dump() + "; default kept");
            }
        }
    } else if (!fields.is_null()) {
        Log::Error(kCategory, type->name + ": fields must be an object; defaults kept");
    }
    Component* raw = component.get();
    AttachComponent(object, std::move(component));
    return raw;
}

// Moves a root into a persistent scene that is made on first use. Calling it again for a root
// already there changes nothing.
void World::MarkPersistent(Object& root) {
    if (root.destroyed_ || !root.scene_) return;
    if (root.parent_) {
        Log::Warn(kCategory, "MarkPersistent takes a root object; '" + root.name_ + "' has a parent");
        return;
    }
    Scene* keep = nullptr;
    for (auto& s : scenes_) {
        if (s->persistent_ && !s->unloading_ && s->name_ == kPersistentSceneName) keep = s.get();
    }
    if (!keep) {
        keep = &CreateScene(std::string(kPersistentSceneName));
        keep->persistent_ = true;
    }
    if (root.scene_ == keep) return;
    auto owned = Detach(root);
    AttachRoot(std::move(owned), keep);
    Object* roots[] = {&root};
    // When both scenes are live the active state stays the same, so Recompute stops at the root
    // and the move causes no OnDisable or OnEnable.
    RefreshActivation(roots);
}

Component* World::InstantiateAndMap(const Object& original, const Component& component, Object* parent) {
    // Find the component's position in the source tree, then take the same one in the copy.
    std::vector<Object*> source_order;
    PreOrder(const_cast<Object&>(original), source_order);
    size_t object_index = 0;
    size_t component_index = 0;
    bool found = false;
    for (size_t i = 0; i < source_order.size() && !found; ++i) {
        size_t k = 0;
        for (const auto& c : source_order[i]->components_) {
            // Destroyed components are not counted, since CloneTree leaves them out of the copy.
            if (c->destroyed_) continue;
            if (c.get() == &component) {
                object_index = i;
                component_index = k;
                found = true;
                break;
            }
            ++k;
        }
    }
    Object* copy = Instantiate(original, parent);
    if (!copy || !found) return nullptr;
    std::vector<Object*> copy_order;
    PreOrder(*copy, copy_order);
    if (object_index >= copy_order.size()) return nullptr;
    return copy_order[object_index]->component(component_index);
}

// Takes effect at once for handles and lookups, while OnDisable and OnDestroy wait for
// FreeDestroyed. A null or already destroyed object is ignored, so destroying twice is harmless.
void World::Destroy(Object* object) {
    if (!object || object->destroyed_) return;
    Invalidate(*object);
    auto owned = Detach(*object);
    // Cleared after Detach, which needs the parent to find the owning list.
    object->parent_ = nullptr;
    if (owned) pending_objects_.push_back(std::move(owned));
}

void World::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    InvalidateComponent(*component);
    auto owned = TakeOut(component->object_->components_, component);
    if (owned) pending_components_.push_back(std::move(owned));
}

// Marks the whole subtree and releases its handles without running hooks. The flag live_ is left
// alone, so that RunFinalHooks can tell which components are still owed an OnDisable.
void World::Invalidate(Object& root) {
    std::vector<Object*> order;
    PreOrder(root, order);
    for (Object* o : order) {
        o->destroyed_ = true;
        Release(o->handle_);
        --live_objects_;
        for (auto& c : o->components_) InvalidateComponent(*c);
    }
}

void World::InvalidateComponent(Component& c) {
    if (c.destroyed_) return;
    c.destroyed_ = true;
    Release(c.handle_);
    routines_.StopOwner(c);
}

// A component that never woke gets neither hook; one that woke but is disabled gets OnDestroy
// alone. live_ is cleared before the call so OnDisable cannot be sent twice.
void World::RunFinalHooks(Component& c) {
    if (c.live_) {
        c.live_ = false;
        Call(c, Hook::OnDisable);
    }
    if (c.awake_) Call(c, Hook::OnDestroy);
    routines_.StopOwner(c);  // anything a hook started
}

// Children finish before their parent, the reverse of the order used for waking, so a parent's
// memory and components are still intact while its children shut down.
void World::RunFinalHooks(Object& root) {
    for (size_t i = 0; i < root.children_.size(); ++i) RunFinalHooks(*root.children_[i]);
    std::vector<Component*> list;
    for (auto& c : root.components_) list.push_back(c.get());
    for (Component* c : list) RunFinalHooks(*c);
}

// --- Activation

void World::Recompute(Object& o, std::vector<Object*>& activated, std::vector<Object*>& deactivated) {
    const bool parent_active = o.parent_ ? o.parent_->active_in_hierarchy_ : true;
    const bool active =
        !o.destroyed_ && o.active_self_ && parent_active && o.scene_ && o.scene_->live_ && !o.scene_->unloading_;
    if (active == o.active_in_hierarchy_) return;  // the subtree below is unchanged too
    // Stored before the recursion, because each child reads its parent's new value.
    o.active_in_hierarchy_ = active;
    (active ? activated : deactivated).push_back(&o);
    for (auto& c : o.children_) Recompute(*c, activated, deactivated);
}

// State is computed for all roots before any hook runs. Objects switched off are handled first,
// then those switched on. Components are copied to local lists because a hook may add or destroy
// some while the loop runs.
void World::RefreshActivation(std::span<Object* const> roots) {
    std::vector<Object*> activated;
    std::vector<Object*> deactivated;
    for (Object* r : roots) Recompute(*r, activated, deactivated);
    for (Object* o : deactivated) {
        std::vector<Component*> list;
        for (auto& c : o->components_) list.push_back(c.get());
        for (Component* c : list) {
            // Switching off the object makes this call for every component on it, even one that
            // was already disabled; SyncLive by itself goes no further than CancelOnDisable.
            routines_.StopRoutinesOfOwner(*c);
            SyncLive(*c);
        }
    }
    // Two passes: every Awake, then every OnEnable, so any OnEnable can use a sibling's instance.
    std::vector<Component*> woken;
    for (Object* o : activated) {
        for (auto& c : o->components_) woken.push_back(c.get());
    }
    for (Component* c : woken) {
        // Checked again for each component, as an earlier Awake may have destroyed it or switched
        // its object off. In the latter case it wakes at the next activation.
        if (!c->awake_ && !c->destroyed_ && c->object_->active_in_hierarchy_) Wake(*c);
    }
    for (Component* c : woken) SyncLive(*c);
}

// Runs once per component. awake_ is set and the component is queued before Awake is called, so a
// nested refresh from inside Awake does not wake it again.
void World::Wake(Component& c) {
    c.awake_ = true;
    c.wake_order_ = ++wake_counter_;
    // The priority is read once here. Keeping the stored value is what keeps update_order_ sorted,
    // which the binary search below needs.
    c.update_priority_ = c.UpdatePriority();
    pending_start_.push_back(&c);
    auto pos =
        std::upper_bound(update_order_.begin(), update_order_.end(), &c, [](const Component* a, const Component* b) {
            if (a->update_priority_ != b->update_priority_) {
                return a->update_priority_ < b->update_priority_;
            }
            return a->wake_order_ < b->wake_order_;
        });
    // Lower priorities update first, and equal ones in the order they woke. With priorities 0, 0,
    // 10 in the list, a new component with 0 goes in at index 2.
    update_order_.insert(pos, &c);
    Call(c, Hook::Awake);
}

// Sends OnEnable or OnDisable when the real state differs from live_, so repeated calls are free
// of effect. live_ is updated before the hook, so a nested call made by the hook does not send it
// again.
void World::SyncLive(Component& c) {
    if (c.destroyed_) return;  // its last hooks run at the end of the frame
    const bool live = c.awake_ && c.enabled_ && !c.destroyed_ && c.object_->active_in_hierarchy_;
    if (live == c.live_) return;
    c.live_ = live;
    if (live) {
        Call(c, Hook::OnEnable);
    } else {
        routines_.CancelOnDisable(c);
        Call(c, Hook::OnDisable);
    }
}

// On an active object Awake and OnEnable run before this returns. Otherwise the component waits
// for the RefreshActivation that activates its object. The handle is allocated first, so Awake can
// already hand out references to the component.
void World::AttachComponent(Object& object, std::unique_ptr<Component> component) {
    Component& c = *component;
    c.object_ = &object;
    c.handle_ = Allocate(&c);
    c.creation_number_ = NextCreationNumber();
    // The type is looked up by the dynamic class unless it was set beforehand; it may stay null
    // for an unregistered class, which CloneTree and InstantiateInto allow for.
    if (!c.type_) c.type_ = ComponentRegistry::Find(std::type_index(typeid(c)));
    object.components_.push_back(std::move(component));
    if (object.active_in_hierarchy_) {
        Wake(c);
        SyncLive(c);
    }
}

// --- Phases

bool World::StartEligible(const Component& c) const { return !c.started_ && !c.destroyed_ && !c.faulted_ && c.live_; }

// Works in batches because a Start can wake components, which grows pending_start_ during the
// loop. If A's Start creates an active B, the batches are A, then B, then an empty one that ends
// the phase.
void World::RunStartPhase() {
    // Components that wake during the phase start in it too.
    for (;;) {
        std::vector<Component*> batch;
        for (Component* c : pending_start_) {
            if (StartEligible(*c)) batch.push_back(c);
        }
        if (batch.empty()) break;
        for (Component* c : batch) {
            // An earlier Start in the batch may have disabled or destroyed this component.
            if (!StartEligible(*c)) continue;
            // Set before the call, so a Start that throws is not tried again and the loop ends.
            c->started_ = true;
            Call(*c, Hook::Start);
        }
        // Components that are not live stay queued and get their Start in a later phase, once
        // enabled.
        std::erase_if(pending_start_, [](const Component* c) { return c->started_ || c->destroyed_; });
    }
}

void World::RunUpdatePhase() {
    // The copy keeps the loop valid when an Update wakes something and inserts into update_order_.
    // Newcomers have no Start yet and first update after a later start phase.
    const std::vector<Component*> snapshot = update_order_;
    for (Component* c : snapshot) {
        if (c->destroyed_ || c->faulted_ || !c->live_ || !c->started_) continue;
        Call(*c, Hook::Update);
    }
}

// Repeats until nothing is pending, because a final hook may destroy more objects or components.
void World::FreeDestroyed() {
    while (!pending_objects_.empty() || !pending_components_.empty()) {
        // The batch is moved out so that hooks add to fresh lists. Nothing in it is freed until
        // all its hooks have run, which keeps object_ valid when Call logs a name.
        auto objects = std::move(pending_objects_);
        auto components = std::move(pending_components_);
        pending_objects_.clear();
        pending_components_.clear();
        for (auto& c : components) RunFinalHooks(*c);
        for (auto& o : objects) RunFinalHooks(*o);
        auto dead = [](const Component* c) { return c->destroyed_; };
        std::erase_if(pending_start_, dead);
        // Must come before the clear calls: the test reads destroyed_ through pointers that would
        // otherwise dangle.
        std::erase_if(update_order_, dead);
        components.clear();
        objects.clear();
    }
    // Unloaded scenes had their hooks in UnloadScene, so here the pointer lists are purged and the
    // memory is freed.
    if (!pending_scenes_.empty()) {
        auto dead = [](const Component* c) { return c->destroyed_; };
        std::erase_if(pending_start_, dead);
        std::erase_if(update_order_, dead);
        pending_scenes_.clear();
    }
}

// The visiting order is fixed before the first call, so fn may create or destroy objects: new ones
// are not visited, and destroyed ones are skipped.
void World::ForEachObject(const std::function<void(Object&)>& fn) const {
    std::vector<Object*> order;
    for (auto& s : scenes_) {
        if (!s->isLoaded()) continue;
        for (auto& r : s->roots_) PreOrder(*r, order);
    }
    for (Object* o : order) {
        if (!o->destroyed_) fn(*o);
    }
}

// Takes the first active match in scene order, parents before children. The walk goes on after a
// match but ignores the rest.
Object* World::FindWithTag(std::string_view tag) const {
    Object* found = nullptr;
    ForEachObject([&](Object& o) {
        if (!found && o.activeInHierarchy() && o.tag() == tag) found = &o;
    });
    return found;
}

std::vector<Object*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    ForEachObject([&](Object& o) {
        if (o.activeInHierarchy() && o.tag() == tag) out.push_back(&o);
    });
    return out;
}

Object* World::Find(std::string_view path) const {
    for (auto& s : scenes_) {
        if (!s->isLoaded()) continue;
        if (Object* o = s->Find(path)) return o;
    }
    return nullptr;
}

// Targets are collected first, and each is checked right before its call, so one that an earlier
// hook disabled or destroyed is passed over.
void World::Broadcast(Hook hook, bool value) {
    std::vector<Component*> targets;
    ForEachObject([&](Object& o) {
        for (auto& c : o.components_) targets.push_back(c.get());
    });
    for (Component* c : targets) {
        if (c->live_ && !c->destroyed_) Call(*c, hook, value);
    }
}

void World::BroadcastPause(bool paused) { Broadcast(Hook::OnApplicationPause, paused); }
void World::BroadcastFocus(bool focused) { Broadcast(Hook::OnApplicationFocus, focused); }
void World::BroadcastQuit() { Broadcast(Hook::OnApplicationQuit, false); }

void World::TearDown() {
    // UnloadScene removes from scenes_, so the loop needs its own copy.
    std::vector<Scene*> scenes;
    for (auto& s : scenes_) scenes.push_back(s.get());
    for (Scene* s : scenes) UnloadScene(*s);
    // Templates never wake and are owed no hooks; invalidating them releases their handles before
    // the memory goes.
    for (auto& t : templates_) Invalidate(*t);
    templates_.clear();
    FreeDestroyed();
}

// Every hook goes through here, so an exception in one component does not stop the others unless
// fail_fast_ is set. The observer runs before the hook and outside the try block, so what it
// throws reaches the caller.
bool World::Call(Component& c, Hook hook, bool value) {
    if (hook_observer_) hook_observer_(c, hook);
    try {
        switch (hook) {
            case Hook::Awake: c.Awake(); break;
            case Hook::OnEnable: c.OnEnable(); break;
            case Hook::Start: c.Start(); break;
            case Hook::Update: c.Update(); break;
            case Hook::OnDisable: c.OnDisable(); break;
            case Hook::OnDestroy: c.OnDestroy(); break;
            case Hook::OnApplicationPause: c.OnApplicationPause(value); break;
            case Hook::OnApplicationFocus: c.OnApplicationFocus(value); break;
            case Hook::OnApplicationQuit: c.OnApplicationQuit(); break;
        }
        return true;
    } catch (const std::exception& e) {
        // A faulted component gets no further Start or Update, but OnDisable and OnDestroy still
        // reach it so that it can clean up.
        c.faulted_ = true;
        Log::Error(kCategory, std::string(HookName(hook)) + " of " + c.typeName() + " on '" + c.object_->name() +
                                  "' threw; the component is stopped: " + e.what());
        if (fail_fast_) throw;
        return false;
    }
}

}  // namespace engine
