/*
 * Holds two values that are compared and hashed together, with a std::hash specialisation that
 * lets a pair serve as a key in unordered containers.
 */
#pragma once

#include <cstddef>
#include <functional>
#include <sstream>
#include <string>

namespace Client::Base {

// A value pair made from (previous, current).
template <class TKey, class TValue>
class Pair {
public:
    Pair(TKey key, TValue value) : key_(std::move(key)), value_(std::move(value)) {}

    const TKey& key() const { return key_; }
    const TValue& value() const { return value_; }

    bool operator==(const Pair& other) const { return key_ == other.key_ && value_ == other.value_; }

    // The factor makes order count: with member hashes 1 and 2 the result is 33 ^ 2 = 35, and with
    // 2 and 1 it is 66 ^ 1 = 67.
    size_t Hash() const { return (std::hash<TKey>{}(key_) * 33) ^ std::hash<TValue>{}(value_); }

    // "(key, value)"
    std::string ToString() const {
        // Compiled only when called, so a pair of types without a stream operator still works if
        // ToString is not used.
        std::ostringstream out;
        out << '(' << key_ << ", " << value_ << ')';
        return out.str();
    }

private:
    TKey key_;
    TValue value_;
};

}  // namespace Client::Base

template <class TKey, class TValue>
struct std::hash<Client::Base::Pair<TKey, TValue>> {
    size_t operator()(const Client::Base::Pair<TKey, TValue>& pair) const noexcept { return pair.Hash(); }
};
