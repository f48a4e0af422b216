/*
 * Counts plays, wins, times and bests for each suit count in two tiers, and moves them between
 * memory, JSON and the cloud variables. A result updates both tiers of one record; a reset clears
 * only the resettable one. Saving writes the records to the cloud variables and to JSON, then may
 * ask for an upload. Loading reads JSON first, unless the cloud copy is in force, in which case
 * JSON is only checked and the values come from the cloud. The totals are folded from the records
 * at each call, so no cached sum can go stale. Init must run before the records are used, since it
 * creates them.
 */
#include "records/game_statistics_info_manager.h"

#include <limits>

#include "core/base/extend_method.h"
#include "core/info/cloud_save_service.h"
#include "engine/base/log.h"
#include "records/cloud_variables.h"
#include "records/record_reader.h"
#include "records/game_manager.h"

namespace Client::Info::User {
namespace {

constexpr std::string_view kLog = "GameStatistics";
constexpr std::string_view kMember = "GameStatistics";
constexpr std::string_view kIndelible = "indelible_";

// Stays at the largest int, because signed overflow is undefined behaviour.
int CountUp(int count) { return count < std::numeric_limits<int>::max() ? count + 1 : count; }

TimeSpan Add(TimeSpan a, TimeSpan b) {
    int64_t sum = 0;
    // A sum can overflow only when both operands have the same sign, so the sign of b alone tells
    // which limit to stop at.
    if (__builtin_add_overflow(a.ticks, b.ticks, &sum)) sum = b.ticks < 0 ? INT64_MIN : INT64_MAX;
    return {sum};
}

bool TakeTime(TimeSpan& best, TimeSpan span) {
    // Zero means that no best exists yet, so the first time is accepted whatever its length. From
    // 0, a span of 90 is taken; a second 90 is then refused, because an equal time is no
    // improvement.
    if (best.ticks != 0 && best <= span) return false;
    best = span;
    return true;
}

bool TakeMove(int& best, int move) {
    if (best != 0 && best <= move) return false;
    best = move;
    return true;
}

bool TakeScore(int& best, int score) {
    // Higher is better here, so zero needs no special case: any positive score beats the initial
    // 0.
    if (score <= best) return false;
    best = score;
    return true;
}

// Gives both tiers the same key names apart from the prefix: "play_count" and
// "indelible_play_count".
std::string Prefix(bool indelible) { return indelible ? std::string(kIndelible) : std::string(); }

// The keys of one tier in saved order, each with its field.
template <class V, class Visit>
void ForEachField(V& values, Visit visit) {
    // These names are the stored keys in both JSON and the cloud, so a renamed key no longer finds
    // values saved earlier. The two save and two load routines all go through this list, so a
    // field added to Values is stored only if it is visited here too.
    visit("play_count", values.play_count);
    visit("clear_count", values.clear_count);
    visit("play_time", values.play_time);
    visit("best_clear_time", values.best_clear_time);
    visit("best_clear_move", values.best_clear_move);
    visit("best_score", values.best_score);
}

std::string MemberName(StatisticsType type) { return "statistics_" + ExtendMethod::EnumText(type); }

}  // namespace

float GameStatisticsInfoImpl::Rate(const Values& values) {
    // Without this test a record with no plays would give 0/0, which is NaN as a float.
    return values.play_count == 0 ? 0.f : static_cast<float>(values.clear_count) / static_cast<float>(values.play_count);
}

void GameStatisticsInfoImpl::PlayCountUp() {
    values_.play_count = CountUp(values_.play_count);
    indelible_.play_count = CountUp(indelible_.play_count);
    // Calling an empty std::function throws, so the handler is tested first. It runs after both
    // tiers have changed and sees the new counts in each.
    if (onPlayCountUp) onPlayCountUp(*this);
}

void GameStatisticsInfoImpl::ClearCountUp() {
    values_.clear_count = CountUp(values_.clear_count);
    indelible_.clear_count = CountUp(indelible_.clear_count);
    if (onClearCountUp) onClearCountUp(*this);
}

void GameStatisticsInfoImpl::UpdatePlayTime(TimeSpan span) {
    values_.play_time = Add(values_.play_time, span);
    indelible_.play_time = Add(indelible_.play_time, span);
}

bool GameStatisticsInfoImpl::UpdateBestClearTime(TimeSpan span) {
    // The tiers are judged separately because a reset makes them differ. With a lifetime best of
    // 60 and a reset tier at 0, a time of 80 leaves the lifetime best at 60 but is taken by the
    // resettable tier, so the answer is true.
    TakeTime(indelible_.best_clear_time, span);
    return TakeTime(values_.best_clear_time, span);
}

bool GameStatisticsInfoImpl::UpdateBestClearMove(int move) {
    TakeMove(indelible_.best_clear_move, move);
    return TakeMove(values_.best_clear_move, move);
}

bool GameStatisticsInfoImpl::UpdateBestScore(int score) {
    TakeScore(indelible_.best_score, score);
    return TakeScore(values_.best_score, score);
}

void GameStatisticsInfoImpl::SaveCloud(StatisticsType type) const {
    // One key stands for all twelve: an empty name means that this type has no cloud variables.
    if (CloudVariables::Key("play_count", type).empty()) return;
    for (const bool indelible : {false, true}) {
        ForEachField(indelible ? indelible_ : values_, [&](std::string_view key, const auto& field) {
            const auto stem = Prefix(indelible) + std::string(key);
            // The choice has to be made at compile time: the lambda is instantiated for both int
            // and TimeSpan, and ToText would not compile for an int.
            if constexpr (std::is_same_v<std::decay_t<decltype(field)>, TimeSpan>) {
                CloudVariables::SetText(stem, type, field.ToText());
            } else {
                CloudVariables::SetInt(stem, type, field);
            }
        });
    }
}

void GameStatisticsInfoImpl::LoadCloud(StatisticsType type) {
    // Set before the early return, so the record takes the type even when there is nothing to
    // read.
    statistics_type_ = type;
    if (CloudVariables::Key("play_count", type).empty()) return;
    for (const bool indelible : {false, true}) {
        // Both operands are lvalues of one type, so the conditional yields a reference and the
        // visitor writes into the record itself, not into a copy.
        ForEachField(indelible ? indelible_ : values_, [&](std::string_view key, auto& field) {
            const auto stem = Prefix(indelible) + std::string(key);
            if constexpr (std::is_same_v<std::decay_t<decltype(field)>, TimeSpan>) {
                const auto text = CloudVariables::GetText(stem, type);
                if (auto span = TimeSpan::Parse(text)) {
                    field = *span;
                } else {
                    engine::Log::Warn(kLog, "cloud " + CloudVariables::Key(stem, type) + ": not a time span \"" + text +
                                                "\"; read as zero");
                    // Unreadable text clears the field, so a value from before the load cannot
                    // survive among the cloud's values.
                    field = {};
                }
            } else {
                field = CloudVariables::GetInt(stem, type);
            }
        });
    }
}

nlohmann::ordered_json GameStatisticsInfoImpl::SaveToJsonData() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["statistics_type"] = ExtendMethod::EnumText(statistics_type_);
    for (const bool indelible : {false, true}) {
        ForEachField(indelible ? indelible_ : values_, [&](std::string_view key, const auto& field) {
            const auto name = Prefix(indelible) + std::string(key);
            if constexpr (std::is_same_v<std::decay_t<decltype(field)>, TimeSpan>) {
                json[name] = field.ToText();
            } else {
                json[name] = field;
            }
        });
    }
    return json;
}

void GameStatisticsInfoImpl::LoadFromJsonData(const nlohmann::json& json, const std::string& path) {
    const RecordReader reader(json, path);
    for (const bool indelible : {false, true}) {
        ForEachField(indelible ? indelible_ : values_, [&](std::string_view key, auto& field) {
            const auto name = Prefix(indelible) + std::string(key);
            if constexpr (std::is_same_v<std::decay_t<decltype(field)>, TimeSpan>) {
                field = reader.Span(name, field);
                // A negative best would be lower than any real time, and TakeTime would then never
                // accept a new one.
                if (field.ticks < 0) {
                    reader.Warn(name, "negative; read as zero");
                    field = {};
                }
            } else {
                field = reader.Int(name, field, 0);
            }
        });
    }
}

bool GameStatisticsInfoManagerImpl::IsCloudLoaded() {
    const auto* game = Halvane::Common::GameManager::Instance();
    return game != nullptr && game->CloudLoaded();
}

bool GameStatisticsInfoManagerImpl::IsCloudInForce() {
    if (!IsCloudLoaded()) return false;
    if (CloudVariables::AreStatisticsInitial()) {
        engine::Log::Info(kLog, "the loaded cloud copy holds no statistics; the saved statistics are kept");
        return false;
    }
    return true;
}

void GameStatisticsInfoManagerImpl::Init() {
    // The old records are destroyed, so pointers from the getters end here, and event handlers set
    // on those records are lost with them.
    info_list_.clear();
    for (const auto type : kTypes) info_list_.push_back(std::make_unique<GameStatisticsInfoImpl>(type));
}

GameStatisticsInfoImpl* GameStatisticsInfoManagerImpl::Find(StatisticsType type) const {
    for (const auto& info : info_list_) {
        if (info->statisticsType() == type) return info.get();
    }
    return nullptr;
}

GameStatisticsInfo* GameStatisticsInfoManagerImpl::GetGameStatisticsInfoByIndex(int index) const {
    return index >= 0 && index < GetCountOfGameStatisticsInfo() ? info_list_[static_cast<size_t>(index)].get() : nullptr;
}

GameStatisticsInfo* GameStatisticsInfoManagerImpl::GetGameStatisticsInfoByStatisticsType(StatisticsType type) const {
    return Find(type);
}

std::optional<UserInfo<>::SavedJson> GameStatisticsInfoManagerImpl::SaveToJsonData() const {
    SavedJson json = SavedJson::object();
    for (const auto& info : info_list_) {
        // The cloud variables are filled even when no upload follows, and this must happen before
        // SaveAll below so that the upload has the current values.
        info->SaveCloud(info->statisticsType());
        json[MemberName(info->statisticsType())] = info->SaveToJsonData();
    }
    if (auto* service = CloudSaveService::Current(); service && IsCloudLoaded()) service->SaveAll();
    return json;
}

void GameStatisticsInfoManagerImpl::LoadList(const LoadedJson& list, bool cloud) {
    // Starts from zeroed records, so a suit count absent from the list ends at zero instead of
    // keeping its old values.
    Init();
    for (size_t i = 0; i < list.size(); ++i) {
        const auto path = std::string(kMember) + ".statistics_list[" + std::to_string(i) + "]";
        const auto& element = list[i];
        if (!element.is_object()) {
            engine::Log::Warn(kLog, path + ": not an object; dropped");
            continue;
        }
        // Unknown is not among kTypes, so an element without a usable type finds no record and is
        // dropped below.
        const auto type = RecordReader(element, path).Enum("statistics_type", StatisticsType::Unknown);
        auto* info = Find(type);
        if (info == nullptr) {
            engine::Log::Warn(kLog, path + ".statistics_type: not a suit count; dropped");
            continue;
        }
        // A repeated suit replaces the earlier element.
        *info = GameStatisticsInfoImpl(type);
        // With the cloud in force the element is only checked and its record cleared; the caller
        // fills the values from the cloud afterwards.
        if (!cloud) info->LoadFromJsonData(element, path);
    }
}

bool GameStatisticsInfoManagerImpl::LoadFromJsonData(const LoadedJson* json) {
    if (json == nullptr) return false;
    // Asked once and kept, so that skipping the JSON values and reading the cloud ones cannot
    // disagree within one load.
    const bool cloud = IsCloudInForce();
    const RecordReader member(*json, std::string(kMember));
    // Two layouts are accepted: an array whose elements name their own type, or one member for
    // each type, which is the form SaveToJsonData writes. When the array is present the separate
    // members are not read.
    if (const auto* list = member.Array("statistics_list")) {
        LoadList(*list, cloud);
    } else {
        for (const auto& info : info_list_) {
            const auto name = MemberName(info->statisticsType());
            const auto* object = member.Object(name);
            // A missing member leaves its record as it was, unlike the array form, which clears
            // the records first.
            if (object == nullptr) continue;
            const auto path = std::string(kMember) + "." + name;
            const RecordReader reader(*object, path);
            // The member's key decides the type.
            const auto inner = object->find("statistics_type");
            if (inner != object->end() && *inner != ExtendMethod::EnumText(info->statisticsType())) {
                reader.Warn("statistics_type", inner->dump() + " differs from the member's type; ignored");
            }
            if (!cloud) info->LoadFromJsonData(*object, path);
        }
    }
    if (cloud) {
        for (const auto& info : info_list_) info->LoadCloud(info->statisticsType());
    }
    return true;
}

void GameStatisticsInfoManagerImpl::DefaultSetting() {
    // Without a cloud copy in force the records keep what they hold, which is zeros right after
    // Init.
    if (!IsCloudInForce()) return;
    for (const auto& info : info_list_) info->LoadCloud(info->statisticsType());
}

// Folds one tier of the records into a single value, passing each result on to the next step. With
// no records it returns start, so start must be the right answer for an empty list; zero serves
// the sums and also means "no best" for the minima.
template <class T, class Reduce>
T GameStatisticsInfoManagerImpl::Aggregate(bool indelible, T start, Reduce reduce) const {
    T result = start;
    for (const auto& info : info_list_) result = reduce(result, indelible ? info->indelible() : info->values());
    return result;
}

namespace {

int SumPlays(int sum, const GameStatisticsInfoImpl::Values& v) {
    // Compares before adding, so the sum itself cannot overflow. With sum at the maximum less 2
    // and 5 plays to add, sum exceeds the maximum less 5 and the result is the maximum.
    return sum > std::numeric_limits<int>::max() - v.play_count ? std::numeric_limits<int>::max() : sum + v.play_count;
}
int SumClears(int sum, const GameStatisticsInfoImpl::Values& v) {
    return sum > std::numeric_limits<int>::max() - v.clear_count ? std::numeric_limits<int>::max() : sum + v.clear_count;
}
TimeSpan SumTime(TimeSpan sum, const GameStatisticsInfoImpl::Values& v) { return Add(sum, v.play_time); }
TimeSpan MinTime(TimeSpan best, const GameStatisticsInfoImpl::Values& v) {
    // Zero is skipped on both sides, as it means no best. Bests of 0, 90 and 70 give 0, then 90,
    // then 70; a plain minimum would stay at 0.
    return v.best_clear_time.ticks != 0 && (best.ticks == 0 || v.best_clear_time < best) ? v.best_clear_time : best;
}
int MinMove(int best, const GameStatisticsInfoImpl::Values& v) {
    return v.best_clear_move != 0 && (best == 0 || v.best_clear_move < best) ? v.best_clear_move : best;
}
int MaxScore(int best, const GameStatisticsInfoImpl::Values& v) { return v.best_score > best ? v.best_score : best; }
float Rate(int clears, int plays) { return plays == 0 ? 0.f : static_cast<float>(clears) / static_cast<float>(plays); }

}  // namespace

int GameStatisticsInfoManagerImpl::GetCountOfTotalPlay() const { return Aggregate(false, 0, SumPlays); }
// GameManager::TotalClear returns this sum for the theme goals, so a reset takes progress towards
// them back to zero.
int GameStatisticsInfoManagerImpl::GetCountOfTotalClear() const { return Aggregate(false, 0, SumClears); }
// Divides the summed counts instead of averaging the rates, so suit counts played more weigh more.
// One win in 2 plays and one in 8 give 2/10 = 0.2, not the mean 0.3125.
float GameStatisticsInfoManagerImpl::GetRateOfTotalClear() const {
    return Rate(GetCountOfTotalClear(), GetCountOfTotalPlay());
}
TimeSpan GameStatisticsInfoManagerImpl::GetTimeOfPlay() const { return Aggregate(false, TimeSpan{}, SumTime); }
TimeSpan GameStatisticsInfoManagerImpl::GetTimeOfBestClear() const { return Aggregate(false, TimeSpan{}, MinTime); }
int GameStatisticsInfoManagerImpl::GetCountOfBestClearMove() const { return Aggregate(false, 0, MinMove); }
int GameStatisticsInfoManagerImpl::GetScoreOfBestClear() const { return Aggregate(false, 0, MaxScore); }
// isFirstPlay rests on this lifetime sum, so resetting the statistics does not make the player new
// again.
int GameStatisticsInfoManagerImpl::GetCountOfTotalIndeliblePlay() const { return Aggregate(true, 0, SumPlays); }
int GameStatisticsInfoManagerImpl::GetCountOfTotalIndelibleClear() const { return Aggregate(true, 0, SumClears); }
float GameStatisticsInfoManagerImpl::GetRateOfTotalIndelibleClear() const {
    return Rate(GetCountOfTotalIndelibleClear(), GetCountOfTotalIndeliblePlay());
}
TimeSpan GameStatisticsInfoManagerImpl::GetTimeOfIndeliblePlay() const { return Aggregate(true, TimeSpan{}, SumTime); }
TimeSpan GameStatisticsInfoManagerImpl::GetTimeOfBestIndelibleClear() const {
    return Aggregate(true, TimeSpan{}, MinTime);
}
int GameStatisticsInfoManagerImpl::GetCountOfBestIndelibleClearMove() const { return Aggregate(true, 0, MinMove); }
int GameStatisticsInfoManagerImpl::GetScoreOfBestIndelibleClear() const { return Aggregate(true, 0, MaxScore); }

void GameStatisticsInfoManagerImpl::ResetStatisticsAll() {
    for (const auto& info : info_list_) info->ResetStatistics();
    // Only memory and the cloud copy change here; the cleared values reach the save text at the
    // next save. That save also puts the surviving lifetime values back into the cloud variables.
    if (auto* service = CloudSaveService::Current()) service->DeleteAll();
}

}  // namespace Client::Info::User
