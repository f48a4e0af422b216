/*
 * Reads the card timings from a JSON asset and pulls values that would make a staggered sequence
 * too long back within limits. Load fetches the text and FromJsonText parses it field by field,
 * keeping the default for a bad entry, then runs EnforceBounds. A table of three bounds drives
 * both the reporting and the replacing, so the two apply the same test.
 */
#include "core/data/card_seq_time_data.h"

#include <cmath>
#include <sstream>

#include "core/util/json_wrapper.h"
#include "engine/base/log.h"
#include "engine/resources.h"

namespace Client::Data {

namespace {

constexpr const char* kLog = "DefinitionData";

// One limit: count times the interval, and times undoTimeScale when undo is set, must stay under
// kMaxStaggerSeconds. The member pointer lets the same code read and replace whichever interval
// the entry names.
struct StaggerBound {
    std::string_view key;
    int count;
    float CardSeqTimeData::*interval;
    bool undo;  // scaled by undoTimeScale
};

constexpr StaggerBound kBounds[] = {
    {"cardDeckDeployIntervalTime", CardSeqTimeData::kDeployStaggers, &CardSeqTimeData::cardDeckDeployIntervalTime,
     false},
    {"cardMoveTrashIntervalTime", CardSeqTimeData::kTrashStaggers, &CardSeqTimeData::cardMoveTrashIntervalTime,
     false},
    {"cardOpenIntervalTime", CardSeqTimeData::kUndoOpenStaggers, &CardSeqTimeData::cardOpenIntervalTime, true},
};

// Gives the factor in front of the interval. With 25 steps and undoTimeScale 0.5 it is 12.5; for
// an entry without undo it is just the count.
double Scale(const CardSeqTimeData& data, const StaggerBound& bound) {
    return bound.count * (bound.undo ? static_cast<double>(data.undoTimeScale) : 1.0);
}

// The comparison is strict, so a product of exactly 0.9 breaks the bound. It is done in double to
// keep float rounding out of the product.
bool Holds(const CardSeqTimeData& data, const StaggerBound& bound) {
    return Scale(data, bound) * static_cast<double>(data.*bound.interval) < CardSeqTimeData::kMaxStaggerSeconds;
}

std::string Describe(const CardSeqTimeData& data, const StaggerBound& bound) {
    std::ostringstream text;
    text << CardSeqTimeData::kResourcePath << ": " << bound.count << " x "
         << (bound.undo ? "undoTimeScale x " : "") << bound.key << " = " << Scale(data, bound) * (data.*bound.interval)
         << " s, not under " << CardSeqTimeData::kMaxStaggerSeconds << " s";
    return text.str();
}

// The largest interval whose sequence still starts its last card within the bound.
float LargestWithin(const CardSeqTimeData& data, const StaggerBound& bound) {
    // For 53 steps this starts near 0.9 / 53 = 0.01698. Rounding to float can land on or above the
    // limit, so the loop below steps down one float at a time until the strict test passes.
    auto x = static_cast<float>(CardSeqTimeData::kMaxStaggerSeconds / Scale(data, bound));
    while (Scale(data, bound) * static_cast<double>(x) >= CardSeqTimeData::kMaxStaggerSeconds) {
        x = std::nextafter(x, 0.f);
    }
    return x;
}

}  // namespace

CardSeqTimeData CardSeqTimeData::Load() {
    auto* resources = engine::Resources::Current();
    // With no current resources the result is treated like a missing asset, and the defaults come
    // back: zero times and an undoTimeScale of 1.
    auto text = resources ? resources->LoadText(kResourcePath) : nullptr;
    if (!text) {
        engine::Log::Warn(kLog, "missing asset " + std::string(kResourcePath));
        return {};
    }
    return FromJsonText(*text);
}

CardSeqTimeData CardSeqTimeData::FromJsonText(std::string_view text) {
    CardSeqTimeData data;
    auto json = JsonWrapper::ToJsonData(text);
    if (!json || !json->is_object()) {
        engine::Log::Error(kLog, std::string(kResourcePath) + " is not a JSON object");
        return data;
    }
    // Matched to kKeys by position, so the order here must be the order there; swapping two
    // entries would load values into the wrong fields without an error.
    float* fields[] = {&data.cardMoveTime,       &data.cardMoveIntervalTime,       &data.cardOpenTime,
                       &data.cardOpenIntervalTime, &data.cardDeckDeployTime,       &data.cardDeckDeployIntervalTime,
                       &data.cardMoveTrashTime,  &data.cardMoveTrashIntervalTime, &data.undoTimeScale};
    for (size_t i = 0; i < kKeys.size(); ++i) {
        const double value = JsonWrapper::GetDouble(&*json, kKeys[i], *fields[i]);
        // GetDouble is given the default as fallback, so its result alone cannot show that a key
        // is absent; HasKey does. One bad entry is skipped and the rest are still read.
        if (!JsonWrapper::HasKey(&*json, kKeys[i]) || !std::isfinite(value) || value < 0.0) {
            engine::Log::Warn(kLog, std::string(kResourcePath) + ": no usable " + std::string(kKeys[i]));
            continue;
        }
        *fields[i] = static_cast<float>(value);
    }
    // Runs after the loop because the undo bound combines two keys, cardOpenIntervalTime and
    // undoTimeScale.
    data.EnforceBounds();
    return data;
}

std::vector<std::string> CardSeqTimeData::BoundViolations() const {
    std::vector<std::string> out;
    for (const StaggerBound& bound : kBounds) {
        if (!Holds(*this, bound)) out.push_back(Describe(*this, bound));
    }
    return out;
}

int CardSeqTimeData::EnforceBounds() {
    int replaced = 0;
    for (const StaggerBound& bound : kBounds) {
        if (Holds(*this, bound)) continue;
        const std::string broken = Describe(*this, bound);
        // The scale is lowered first, which may save the interval. With interval 0.03 and scale 2,
        // 25 x 2 x 0.03 = 1.5 fails; at scale 1 it is 0.75 and the interval stays.
        if (bound.undo && undoTimeScale > 1.f) {
            engine::Log::Warn(kLog, broken + "; undoTimeScale " + std::to_string(undoTimeScale) + " replaced by 1");
            undoTimeScale = 1.f;
            ++replaced;
            if (Holds(*this, bound)) continue;
        }
        float& interval = this->*bound.interval;
        const float within = LargestWithin(*this, bound);
        std::ostringstream line;
        // Described anew, since undoTimeScale may have just changed and the text in broken would
        // show the old product.
        line << Describe(*this, bound) << "; " << bound.key << " " << interval << " replaced by " << within;
        engine::Log::Warn(kLog, line.str());
        interval = within;
        ++replaced;
    }
    return replaced;
}

}  // namespace Client::Data
