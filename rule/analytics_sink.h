#pragma once

#include "core/base/analytics_sink.h"

namespace Client::Rule {

// The rule layer's names for the analytics sink declared in core.
using Base::AnalyticsEvent;
using Base::AnalyticsParams;
using Base::AnalyticsSink;
using Base::AnalyticsSinkImpl;
using Base::EvParams;
using Base::EvValue;

}  // namespace Client::Rule
