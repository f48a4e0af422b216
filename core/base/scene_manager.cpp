/*
 * Keeps the record of loaded scenes in step with what the scene loader reports. Requests only note
 * the names they wait for and pass them to the loader; the lists of loaded scenes change later, in
 * the event handlers. The change routines poll those waiting lists once a frame, so a handler that
 * removes a name is what lets a routine go on. Each handler updates the state first and raises the
 * manager's own event afterwards. A loader has to be current when the manager wakes, because that
 * is where the handlers are attached.
 */
#include "core/base/scene_manager.h"

#include <algorithm>

#include "core/base/scene_loader.h"
#include "core/base/trace.h"
#include "engine/base/log.h"

namespace Client::Base {

namespace {

constexpr const char* kLog = "scene";

bool Contains(const SceneManager::NameList& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// Removes a single entry, so a name that stands twice in a batch needs two reports before the
// batch is complete.
bool EraseFirst(SceneManager::NameList& list, const std::string& name) {
    auto it = std::find(list.begin(), list.end(), name);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

SceneLoader* Loader() {
    SceneLoader* loader = SceneLoader::Current();
    if (!loader) engine::Log::Once("scene.no-loader", engine::LogLevel::Error, kLog, "no scene loader installed");
    return loader;
}

std::string Joined(const SceneManager::NameList& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ",") + n;
    return out;
}

}  // namespace

void SceneManager::Awake() {
    Singleton::Awake();
    // Handlers go only to the loader that is current now; one installed later is not listened to.
    if (SceneLoader* loader = SceneLoader::Current()) {
        loader->sceneLoaded.Add(this, &SceneManager::OnSceneLoaded);
        loader->sceneUnloaded.Add(this, &SceneManager::OnSceneUnloaded);
        loader->sceneLoadFailed.Add(this, &SceneManager::OnSceneLoadFailed);
        loader->sceneUnloadFailed.Add(this, &SceneManager::OnSceneUnloadFailed);
        loader->activeSceneChanged.Add(this, &SceneManager::OnActiveSceneChanged);
    } else {
        engine::Log::Error(kLog, "SceneManager woke without a scene loader");
    }
}

void SceneManager::OnDestroy() {
    // The loader may already be gone at teardown, in which case there is nothing to detach from.
    if (SceneLoader* loader = SceneLoader::Current()) {
        loader->sceneLoaded.RemoveAll(this);
        loader->sceneUnloaded.RemoveAll(this);
        loader->sceneLoadFailed.RemoveAll(this);
        loader->sceneUnloadFailed.RemoveAll(this);
        loader->activeSceneChanged.RemoveAll(this);
    }
    Singleton::OnDestroy();
}

void SceneManager::ChangeMainScene(const std::string& name) {
    if (name.empty()) return;
    // Taken before the change starts, so previous and current name the same scene until the new
    // main scene reports in.
    prev_main_scene_ = curr_main_scene_;
    StartRoutine(ChangeMainSceneRoutine(name));
}

void SceneManager::ChangeSubScene(const NameList& names) {
    if (names.empty()) return;
    StartRoutine(ChangeSubSceneRoutine(names));
}

// `names` is taken by value because the routine outlives the call: a reference to the caller's
// list could dangle across the waits.
engine::Routine SceneManager::ChangeSubSceneRoutine(NameList names) {
    UnloadSubSceneAll();
    while (!unloading_sub_scene_list_.empty()) co_await engine::NextFrame();
    LoadSubScene(names);
}

engine::Routine SceneManager::ChangeMainSceneRoutine(std::string name) {
    // Locks protect sub-scenes only from a change of sub-scenes. Dropping them first makes
    // UnloadSubSceneAll take every sub-scene.
    ClearLockSubScene();
    UnloadSubSceneAll();
    while (!unloading_sub_scene_list_.empty()) co_await engine::NextFrame();
    SceneLoader* loader = Loader();
    if (!loader) co_return;
    // Marks the load being waited for. OnSceneLoaded or OnSceneLoadFailed clears it when this name
    // reports, which ends the wait below.
    main_scene_loading_ = name;
    loader->LoadSingle(name);
    while (!main_scene_loading_.empty()) co_await engine::NextFrame();
}

void SceneManager::LoadSubScene(const NameList& names) {
    if (names.empty()) return;
    // The batch is recorded before any request goes out, so each report finds its name to strike
    // off.
    loading_sub_scene_list_ = names;
    Trace::Write("scene load " + Joined(names));
    SceneLoader* loader = Loader();
    if (!loader) return;
    for (const auto& name : names) loader->LoadAdditive(name);
}

void SceneManager::UnloadSubScene(const NameList& names) {
    if (names.empty()) return;
    unloading_sub_scene_list_ = names;
    Trace::Write("scene unload " + Joined(names));
    SceneLoader* loader = Loader();
    if (!loader) return;
    for (const auto& name : names) loader->Unload(name);
}

void SceneManager::UnloadSubSceneAll() {
    if (sub_scene_list_.empty()) return;
    unloading_sub_scene_list_.clear();
    for (const auto& scene : sub_scene_list_) {
        // Locked scenes stay out of the batch: with A, B and C loaded and B locked, A and C are
        // unloaded and the event follows once both have reported.
        if (!IsLockSubScene(scene.name)) unloading_sub_scene_list_.push_back(scene.name);
    }
    // With every sub-scene locked there is nothing to wait for, and no unloaded event is raised.
    if (unloading_sub_scene_list_.empty()) return;
    Trace::Write("scene unload " + Joined(unloading_sub_scene_list_));
    SceneLoader* loader = Loader();
    if (!loader) return;
    // Iterates over a copy, because the unload handlers erase from the member list and would
    // invalidate the loop if one ran during it.
    const NameList names = unloading_sub_scene_list_;
    for (const auto& name : names) loader->Unload(name);
}

void SceneManager::LockSubSceneByName(const std::string& name) {
    if (!IsLockSubScene(name)) lock_sub_scene_list_.push_back(name);
}

void SceneManager::UnlockSubSceneByName(const std::string& name) { EraseFirst(lock_sub_scene_list_, name); }

bool SceneManager::IsLockSubScene(const std::string& name) const { return Contains(lock_sub_scene_list_, name); }

bool SceneManager::IsLoadedSubSceneByName(const std::string& name) const {
    return std::any_of(sub_scene_list_.begin(), sub_scene_list_.end(),
                       [&](const engine::SceneRef& s) { return s.name == name; });
}

std::string SceneManager::GetSubSceneNameByIndex(int index) const {
    if (index < 0 || index >= GetCountOfSubScene()) return {};
    return sub_scene_list_[static_cast<size_t>(index)].name;
}

bool SceneManager::ActiveSceneByName(const std::string& name) {
    SceneLoader* loader = Loader();
    if (!loader) return true;
    // The main scene is tried before the sub-scenes; among sub-scenes of equal name the one loaded
    // first is chosen. The stored active scene changes only when the loader reports it.
    if (curr_main_scene_ && curr_main_scene_.name == name) {
        loader->SetActiveScene(curr_main_scene_);
        return true;
    }
    for (const auto& scene : sub_scene_list_) {
        if (scene.name == name) {
            loader->SetActiveScene(scene);
            return true;
        }
    }
    engine::Log::Warn(kLog, "ActiveSceneByName: no loaded scene named '" + name + "'");
    return true;
}

void SceneManager::OnSceneLoaded(const engine::SceneRef& scene, engine::LoadSceneMode mode) {
    if (mode == engine::LoadSceneMode::Additive) {
        sub_scene_list_.push_back(scene);
        EraseFirst(loading_sub_scene_list_, scene.name);
        Trace::Write("scene loaded " + scene.name);
        // For a batch of A and B, A's report leaves B in the list and raises nothing; B's report
        // empties it and raises the event with "B". An additive load outside a batch finds the
        // list empty and raises it too.
        if (loading_sub_scene_list_.empty()) onLoadedSubScene.Raise(scene.name);
    } else {
        curr_main_scene_ = scene;
        // A single load replaces every loaded scene, so the sub-scenes are forgotten without
        // unload reports, locked ones included.
        sub_scene_list_.clear();
        // Only the awaited name ends the wait in ChangeMainSceneRoutine; another main scene
        // loading meanwhile does not.
        if (main_scene_loading_ == scene.name) main_scene_loading_.clear();
        Trace::Write("main scene " + scene.name);
        onChangedMainScene.Raise(scene.name);
    }
}

void SceneManager::OnSceneUnloaded(const engine::SceneRef& scene) {
    // Matched by scene reference, not by name, so with two instances of one name the entry that
    // goes is the one reported.
    auto it = std::find(sub_scene_list_.begin(), sub_scene_list_.end(), scene);
    if (it != sub_scene_list_.end()) sub_scene_list_.erase(it);
    EraseFirst(unloading_sub_scene_list_, scene.name);
    Trace::Write("scene unloaded " + scene.name);
    if (unloading_sub_scene_list_.empty()) onUnloadedSubScene.Raise(scene.name);
}

void SceneManager::OnSceneLoadFailed(const std::string& name) {
    // Lets ChangeMainSceneRoutine finish after a failure. The current main scene stays as it was,
    // and no main scene event is raised.
    if (main_scene_loading_ == name) main_scene_loading_.clear();
    if (!EraseFirst(loading_sub_scene_list_, name)) return;
    engine::Log::Error(kLog, "load of sub-scene '" + name + "' failed; dropped from the batch");
    if (loading_sub_scene_list_.empty()) onLoadedSubScene.Raise(name);
}

void SceneManager::OnSceneUnloadFailed(const std::string& name) {
    // Striking the name off keeps a routine that waits for the unload list to empty from waiting
    // forever. A name outside the batch is ignored.
    if (!EraseFirst(unloading_sub_scene_list_, name)) return;
    engine::Log::Error(kLog, "unload of sub-scene '" + name + "' failed; counted as gone");
    if (unloading_sub_scene_list_.empty()) onUnloadedSubScene.Raise(name);
}

void SceneManager::OnActiveSceneChanged(const engine::SceneRef& scene) {
    actived_scene_ = scene;
    onChangedActiveScene.Raise(scene.name);
}

}  // namespace Client::Base
