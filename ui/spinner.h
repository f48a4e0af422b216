#pragma once

#include "core/base/mono_cache.h"

namespace Client::UI {

// Turns its node steadily on unscaled time (the wait indicator).
class Spinner : public Base::MonoCache {
public:
    static constexpr const char* kTypeName = "Spinner";
    float degreesPerSecond = 270.f;

protected:
    void Update() override;

private:
    float angle_ = 0.f;
};

}  // namespace Client::UI
