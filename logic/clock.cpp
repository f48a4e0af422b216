/*
 * Answers each time query from the source given at construction, or through the TimeUtil overload
 * without a source when that pointer is null, checked on every call.
 */
#include "logic/clock.h"

#include "core/util/time_util.h"

namespace PJ::Base {

ClockImpl::ClockImpl(std::shared_ptr<const TimeSource> source, double frame_seconds)
    : source_(std::move(source)), frame_seconds_(frame_seconds) {}

int64_t ClockImpl::UtcMilliseconds() const {
    return source_ ? TimeUtil::CurrentMilliSecond(*source_) : TimeUtil::CurrentMilliSecond();
}

std::string ClockImpl::LocalTimeStampText() const {
    return source_ ? TimeUtil::LoginTimeStampString(*source_) : TimeUtil::LoginTimeStampString();
}

}  // namespace PJ::Base
