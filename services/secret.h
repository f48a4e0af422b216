#pragma once

#include <string>
#include <string_view>

namespace PJ::Helper {

// A value that must not reach a log: its printable form tells only whether it is set.
class Secret {
public:
    Secret() = default;
    explicit Secret(std::string value) : value_(std::move(value)) {}

    const std::string& reveal() const { return value_; }
    bool empty() const { return value_.empty(); }
    // "<set:N chars>" or "<empty>".
    std::string ToString() const {
        return value_.empty() ? "<empty>" : "<set:" + std::to_string(value_.size()) + " chars>";
    }

private:
    std::string value_;
};

}  // namespace PJ::Helper
