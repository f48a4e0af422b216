/*
 * Converts stage data between JSON and a list of stages, and looks stages up by number. FromJson
 * passes each entry to ReadStage, which checks every number with IsInt32 before converting it and
 * reports the first problem as text. Reading is all or nothing: one bad entry discards the stages
 * read before it. ToJson writes a form that FromJson accepts again.
 */
#include "logic/data_stage_list.h"

namespace PJ::Data {
namespace {

bool IsInt32(const nlohmann::json& j) {
    // Unsigned values are tested first because the JSON library also reports them as integers.
    // Read as int64_t, 18446744073709551615 would turn into -1 and pass the range check below.
    // Floating-point numbers such as 3.0 reach the final return and are refused.
    if (j.is_number_unsigned()) return j.get<uint64_t>() <= 2147483647ULL;
    if (j.is_number_integer()) {
        const int64_t v = j.get<int64_t>();
        return v >= -2147483648LL && v <= 2147483647LL;
    }
    return false;
}

// A graded entry: [seed, clear], or {"seed": s, "clear": c} with "clear" optional.
bool ReadSeedInfo(const nlohmann::json& e, SeedInfo& out) {
    if (e.is_array()) {
        if (e.size() != 2 || !IsInt32(e[0]) || !IsInt32(e[1])) return false;
        out = {e[0].get<int>(), e[1].get<int>()};
        return true;
    }
    if (!e.is_object()) return false;
    auto seed = e.find("seed");
    auto clear = e.find("clear");
    // The end checks come before the dereferences, so a missing key is never read. A missing
    // "clear" is fine and becomes 0, but one that is present with a wrong type rejects the entry.
    if (seed == e.end() || !IsInt32(*seed) || (clear != e.end() && !IsInt32(*clear))) return false;
    out = {seed->get<int>(), clear == e.end() ? 0 : clear->get<int>()};
    return true;
}

// Fills `out` as it goes, so after a failure it holds a partly read stage that the caller must
// drop. Every failing path has to set `error`, because FromJson recognises a failure by that text
// being non-empty.
bool ReadStage(const nlohmann::json& js, DataStageInfo& out, std::string& error) {
    if (!js.is_object()) {
        error = "stage entry is not an object";
        return false;
    }
    auto it = js.find("stage");
    if (it == js.end() || !IsInt32(*it)) {
        error = "stage number missing or not an int";
        return false;
    }
    out.m_stage = it->get<int>();
    if (auto name = js.find("stage_name"); name != js.end()) {
        if (!name->is_string()) {
            error = "stage_name is not a text";
            return false;
        }
        out.m_stage_name = name->get<std::string>();
    }
    for (int n = 1; n <= 9; ++n) {
        auto list = js.find("seed_" + std::to_string(n));
        // An absent list is not an error and stays empty; the same holds for the graded lists
        // below.
        if (list == js.end()) continue;
        if (!list->is_array()) {
            error = "seed_" + std::to_string(n) + " is not an array";
            return false;
        }
        out.seed(n).reserve(list->size());
        for (const auto& e : *list) {
            if (!IsInt32(e)) {
                error = "seed_" + std::to_string(n) + " holds a value that is not an int";
                return false;
            }
            out.seed(n).push_back(e.get<int>());
        }
    }
    for (int n = 1; n <= 10; ++n) {
        auto list = js.find("key_seed_" + std::to_string(n));
        if (list == js.end()) continue;
        if (!list->is_array()) {
            error = "key_seed_" + std::to_string(n) + " is not an array";
            return false;
        }
        auto& into = out.key_seed(n);
        // The first element alone picks the layout: [12, 80, 15, 60] is flat and gives the pairs
        // 12/80 and 15/60, as does [[12, 80], [15, 60]] through ReadSeedInfo. A list mixing both
        // forms fails in whichever branch it enters. An empty list counts as not flat and adds
        // nothing.
        const bool flat = !list->empty() && list->front().is_number();
        if (flat) {
            // seed, clear, seed, clear, ...
            if (list->size() % 2 != 0) {
                error = "key_seed_" + std::to_string(n) + " holds an odd number of values";
                return false;
            }
            into.reserve(list->size() / 2);
            for (size_t i = 0; i < list->size(); i += 2) {
                const auto& seed = (*list)[i];
                const auto& clear = (*list)[i + 1];
                if (!IsInt32(seed) || !IsInt32(clear)) {
                    error = "key_seed_" + std::to_string(n) + " holds a value that is not an int";
                    return false;
                }
                into.push_back({seed.get<int>(), clear.get<int>()});
            }
            continue;
        }
        into.reserve(list->size());
        for (const auto& e : *list) {
            SeedInfo info;
            if (!ReadSeedInfo(e, info)) {
                error = "key_seed_" + std::to_string(n) + " holds a malformed entry";
                return false;
            }
            into.push_back(info);
        }
    }
    return true;
}

}  // namespace

const DataStageInfo* DataStageList::GetStage(int stage) const {
    // Stage numbers are not checked for duplicates on reading, so the first entry with the number
    // wins. The pointer refers into this list and lasts only as long as that entry stays in place.
    for (const DataStageInfo& info : m_listStageInfo) {
        if (info.m_stage == stage) return &info;
    }
    return nullptr;
}

std::optional<DataStageList> DataStageList::FromJson(const nlohmann::json& json, std::string* error) {
    std::string why;
    DataStageList list;
    if (!json.is_object()) {
        why = "stage data is not an object";
    } else if (auto stages = json.find("stages"); stages != json.end() && !stages->is_array()) {
        why = "stages is not an array";
    } else if (stages != json.end()) {
        // Data without a "stages" key skips this branch and gives an empty list, not an error.
        for (const auto& js : *stages) {
            DataStageInfo info;
            // The break leaves `why` set, which turns the whole result into nullopt below.
            if (!ReadStage(js, info, why)) break;
            list.m_listStageInfo.push_back(std::move(info));
        }
    }
    if (!why.empty()) {
        if (error) *error = why;
        return std::nullopt;
    }
    return list;
}

nlohmann::json DataStageList::ToJson(const nlohmann::json& extra) const {
    // Other top-level keys of `extra` are carried over, while its "format" and "stages" are
    // replaced.
    nlohmann::json out = extra.is_object() ? extra : nlohmann::json::object();
    out["format"] = 1;
    nlohmann::json stages = nlohmann::json::array();
    for (const DataStageInfo& info : m_listStageInfo) {
        nlohmann::json js = nlohmann::json::object();
        js["stage"] = info.m_stage;
        js["stage_name"] = info.m_stage_name;
        for (int n = 1; n <= 9; ++n) js["seed_" + std::to_string(n)] = info.seed(n);
        for (int n = 1; n <= 10; ++n) {
            // Graded seeds are written in the flat layout, two numbers per entry, which keeps the
            // count even as ReadStage requires.
            nlohmann::json list = nlohmann::json::array();
            for (const SeedInfo& s : info.key_seed(n)) {
                list.push_back(s.seed);
                list.push_back(s.clear);
            }
            js["key_seed_" + std::to_string(n)] = std::move(list);
        }
        stages.push_back(std::move(js));
    }
    out["stages"] = std::move(stages);
    return out;
}

}  // namespace PJ::Data
