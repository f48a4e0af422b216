#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "logic/clock.h"
#include "logic/data_stage_list.h"
#include "logic/log_sink.h"
#include "logic/random_seed.h"
#include "logic/sequence_id.h"
#include "logic/stage_data_loader.h"
#include "logic/text_file_writer.h"
#include "logic/unseeded_random.h"
#include "logic/uuid_source.h"

namespace PJ {

namespace Logic {
class LogicManager;
}

// Everything one logic engine shares between its parts: the front end with its current game and
// history, the seeded generator, the id counter and the platform services. Contexts share no
// mutable state, so tests and the simulator run one per thread; the game uses the default one.
class EngineContext {
public:
    EngineContext();
    ~EngineContext();
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    // The process default context behind LogicManager::Instance(), created on first use.
    static EngineContext& Default();
    // Tears the default context down; the next Default() makes a fresh one.
    static void ResetDefault();
    // The program's resource folder: contexts made from now on, the default one included, read
    // their stage data from "<root>/Data/...". The default context, if it exists, switches to it.
    // Until it is set the root is $SPIDER_RESOURCE_DIR, else "resources" in the working directory.
    static void SetResourceRoot(const std::filesystem::path& root);

    Logic::LogicManager& Logic() { return *logic_; }
    const Logic::LogicManager& Logic() const { return *logic_; }
    Base::RandomSeed& Random() { return random_; }
    SequenceID& Ids() { return ids_; }

    Base::Clock& GetClock() { return *clock_; }
    Base::UnseededRandom& Unseeded() { return *unseeded_; }
    Base::UuidSource& Uuid() { return *uuid_; }
    Base::TextFileWriter& Files() { return *files_; }
    Base::LogSink& Log() { return *log_; }

    void SetClock(std::unique_ptr<Base::Clock> clock);
    void SetUnseeded(std::unique_ptr<Base::UnseededRandom> unseeded) { unseeded_ = std::move(unseeded); }
    void SetUuid(std::unique_ptr<Base::UuidSource> uuid) { uuid_ = std::move(uuid); }
    void SetFiles(std::unique_ptr<Base::TextFileWriter> files) { files_ = std::move(files); }
    void SetLog(std::unique_ptr<Base::LogSink> log) { log_ = std::move(log); }
    // Drops the cached stage data too. A null loader means no stage data.
    void SetStageDataLoader(std::unique_ptr<Base::StageDataLoader> loader);

    // The stage data at `path`, loaded once and cached; null when there is none.
    const Data::DataStageList* StageData(std::string_view path);

private:
    std::unique_ptr<Base::Clock> clock_;
    Base::RandomSeed random_;
    SequenceID ids_;
    std::unique_ptr<Base::UnseededRandom> unseeded_;
    std::unique_ptr<Base::UuidSource> uuid_;
    std::unique_ptr<Base::TextFileWriter> files_;
    std::unique_ptr<Base::LogSink> log_;
    std::unique_ptr<Base::StageDataLoader> stage_loader_;
    std::map<std::string, std::optional<Data::DataStageList>, std::less<>> stage_cache_;
    std::unique_ptr<Logic::LogicManager> logic_;
};

}  // namespace PJ
