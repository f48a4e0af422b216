#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace PJ::Base {

// Play keys: version-4 UUID texts, 8-4-4-4-12 lower-case hex.
class UuidSource {
public:
    virtual ~UuidSource() = default;
    virtual std::string NewUuid() = 0;
};

class UuidSourceImpl : public UuidSource {
public:
    UuidSourceImpl();  // seeded from the system entropy source
    explicit UuidSourceImpl(uint64_t seed) : engine_(seed) {}
    std::string NewUuid() override;

private:
    std::mt19937_64 engine_;
};

}  // namespace PJ::Base
