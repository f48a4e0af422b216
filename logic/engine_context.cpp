/*
 * Builds an engine context with the standard services, holds the one default context and caches
 * stage data by path. g_default_mutex guards the default context and g_root_mutex the resource
 * root; where both are held, the default one is taken first. A context's own setters and StageData
 * take no lock, so one context must not be used from two threads at once.
 */
#include "logic/engine_context.h"

#include <cstdlib>
#include <mutex>

#include "logic/logic_manager.h"

namespace PJ {
namespace {

std::mutex g_default_mutex;
std::unique_ptr<EngineContext> g_default;
std::mutex g_root_mutex;
std::filesystem::path g_resource_root;  // empty until the program sets it

std::filesystem::path DefaultResourceRoot() {
    {
        std::lock_guard lock(g_root_mutex);
        if (!g_resource_root.empty()) return g_resource_root;
    }
    if (const char* dir = std::getenv("SPIDER_RESOURCE_DIR"); dir != nullptr && *dir != '\0') return dir;
    return "resources";
}

}  // namespace

EngineContext::EngineContext()
    : clock_(std::make_unique<Base::ClockImpl>()),
      random_(clock_.get()),
      unseeded_(std::make_unique<Base::UnseededRandomImpl>()),
      uuid_(std::make_unique<Base::UuidSourceImpl>()),
      files_(std::make_unique<Base::TextFileWriterImpl>()),
      log_(std::make_unique<Base::LogSinkImpl>()),
      stage_loader_(std::make_unique<Base::StageDataLoaderImpl>(DefaultResourceRoot())),
      logic_(std::make_unique<Logic::LogicManager>(*this)) {}

// Defaulted here because the header only forward-declares LogicManager, and unique_ptr needs the
// full type to delete it.
EngineContext::~EngineContext() = default;

EngineContext& EngineContext::Default() {
    std::lock_guard lock(g_default_mutex);
    if (!g_default) g_default = std::make_unique<EngineContext>();
    return *g_default;
}

void EngineContext::ResetDefault() {
    std::lock_guard lock(g_default_mutex);
    g_default.reset();
}

void EngineContext::SetResourceRoot(const std::filesystem::path& root) {
    {
        // Must be released before the code below, where DefaultResourceRoot locks this
        // non-recursive mutex again.
        std::lock_guard lock(g_root_mutex);
        g_resource_root = root;
    }
    std::lock_guard lock(g_default_mutex);
    if (g_default) g_default->SetStageDataLoader(std::make_unique<Base::StageDataLoaderImpl>(DefaultResourceRoot()));
}

void EngineContext::SetClock(std::unique_ptr<Base::Clock> clock) {
    clock_ = std::move(clock);
    // The generator works through a plain pointer, and the assignment above has just destroyed the
    // old clock.
    random_.SetClock(clock_.get());
}

void EngineContext::SetStageDataLoader(std::unique_ptr<Base::StageDataLoader> loader) {
    stage_loader_ = std::move(loader);
    stage_cache_.clear();
}

const Data::DataStageList* EngineContext::StageData(std::string_view path) {
    auto it = stage_cache_.find(path);
    if (it == stage_cache_.end()) {
        std::optional<Data::DataStageList> loaded;
        // A failed load is cached too, as an empty optional, so the path is not tried again until
        // the loader is replaced.
        if (stage_loader_) loaded = stage_loader_->Load(path, *log_);
        it = stage_cache_.emplace(std::string(path), std::move(loaded)).first;
    }
    return it->second ? &*it->second : nullptr;
}

}  // namespace PJ
