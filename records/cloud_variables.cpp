/*
 * Reads and writes the per-suit statistics and the total score as variables of the current
 * cloud-save service. Each access builds a key from stem and suit, makes sure the variables are
 * declared, and then uses a CloudVariable of the type matching the key's initial value. A type
 * that is not a suit count yields an empty key, which reads as the initial value and writes
 * nothing.
 */
#include "records/cloud_variables.h"

#include "core/info/cloud_save_service.h"
#include "core/info/time_span.h"

namespace Client::Info::User {
namespace {

constexpr std::array<std::pair<StatisticsType, std::string_view>, 3> kSuffixes{
    {{StatisticsType::Suit1, "_suit1"}, {StatisticsType::Suit2, "_suit2"}, {StatisticsType::Suit4, "_suit4"}}};

// The initial value also fixes the type: unsigned for the total score, text for time stems, signed
// for the rest. The 6 is the length of a suffix such as "_suit1", so "play_time_suit1" matches
// with 9 + 6 = 15 characters.
CloudValue Initial(std::string_view key) {
    if (key == CloudVariables::kTotalScore) return CloudValue(uint32_t{0});
    for (const auto stem : CloudVariables::kStems) {
        if (key.starts_with(stem) && key.size() == stem.size() + 6) {
            return CloudVariables::IsTextStem(stem) ? CloudValue(std::string(CloudVariables::kTimeInitial))
                                                    : CloudValue(int32_t{0});
        }
    }
    return CloudValue(int32_t{0});
}

template <class T>
T Read(const std::string& key, T initial) {
    CloudVariables::Declare();
    return CloudVariable<T>(key, std::move(initial)).value();
}

template <class T>
void Write(const std::string& key, T value) {
    if (key.empty()) return;
    CloudVariables::Declare();
    CloudVariable<T>(key, T{}).Set(std::move(value));
}

}  // namespace

bool CloudVariables::IsTextStem(std::string_view stem) { return stem.ends_with("_time"); }

std::string CloudVariables::Key(std::string_view stem, StatisticsType type) {
    for (const auto& [suit, suffix] : kSuffixes) {
        if (suit == type) return std::string(stem) + std::string(suffix);
    }
    return {};
}

const std::vector<std::string>& CloudVariables::Keys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> list;
        for (const auto stem : kStems) {
            for (const auto& [suit, suffix] : kSuffixes) list.push_back(Key(stem, suit));
        }
        list.emplace_back(kTotalScore);
        return list;
    }();
    return keys;
}

void CloudVariables::Declare() {
    auto* service = CloudSaveService::Current();
    // The total score is declared last, so finding it means the whole list is done. Keys must keep
    // it at the end for this test to hold.
    if (service == nullptr || service->GetVariable(kTotalScore)) return;
    for (const auto& key : Keys()) service->DeclareVariable(key, CloudConflictRule::LatestWins, Initial(key));
}

int32_t CloudVariables::GetInt(std::string_view stem, StatisticsType type) {
    const auto key = Key(stem, type);
    return key.empty() ? 0 : Read<int32_t>(key, 0);
}

void CloudVariables::SetInt(std::string_view stem, StatisticsType type, int32_t value) {
    Write<int32_t>(Key(stem, type), value);
}

std::string CloudVariables::GetText(std::string_view stem, StatisticsType type) {
    const auto key = Key(stem, type);
    return key.empty() ? std::string(kTimeInitial) : Read<std::string>(key, std::string(kTimeInitial));
}

void CloudVariables::SetText(std::string_view stem, StatisticsType type, std::string value) {
    Write<std::string>(Key(stem, type), std::move(value));
}

uint32_t CloudVariables::totalscore() { return Read<uint32_t>(std::string(kTotalScore), 0); }

void CloudVariables::SetTotalscore(uint32_t value) { Write<uint32_t>(std::string(kTotalScore), value); }

bool CloudVariables::AreStatisticsInitial() {
    Declare();
    const auto* service = CloudSaveService::Current();
    if (service == nullptr) return true;
    for (const auto& key : Keys()) {
        // The total score has no say in the answer.
        if (key == kTotalScore) continue;
        const auto value = service->GetVariable(key);
        if (!value) continue;
        if (const auto* text = std::get_if<std::string>(&*value)) {
            // Times are compared by length, not by spelling, so any text that parses to zero ticks
            // counts as initial. Text that does not parse counts as real data.
            const auto span = TimeSpan::Parse(*text);
            if (!span || span->ticks != 0) return false;
        } else if (*value != Initial(key)) {
            return false;
        }
    }
    return true;
}

}  // namespace Client::Info::User
