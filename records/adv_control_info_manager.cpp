#include "records/adv_control_info_manager.h"

#include <random>

#include "core/base/extend_method.h"

namespace Client::Info::User {

AdvControlInfoManagerImpl::AdvControlInfoManagerImpl()
    : draw_([] { return std::uniform_int_distribution<int>(0, 99)(ExtendMethod::Random()); }) {
    if (instance_ == nullptr) instance_ = this;
}

AdvControlInfoManagerImpl::~AdvControlInfoManagerImpl() {
    if (instance_ == this) instance_ = nullptr;
}

bool AdvControlInfoManagerImpl::IsShowableAdvByAdviewType(AdvViewType type) const {
    auto it = rules_.find(type);
    if (it == rules_.end()) return false;
    const auto& rule = it->second;
    if (DateTime::Now().TotalSeconds() <= rule.last_view_time.TotalSeconds() + rule.interval_seconds) return false;
    return draw_() < rule.view_percent;
}

void AdvControlInfoManagerImpl::SetLastAdvViewTime(AdvViewType type, const DateTime& time) {
    if (auto it = rules_.find(type); it != rules_.end()) it->second.last_view_time = time;
}

}  // namespace Client::Info::User
