#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// Identifies a lambda registration so it can be removed later.
struct EventToken {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const EventToken&) const = default;
};

// A receiver that can tell whether it still exists (components do, through their handle).
template <class T>
concept EventLivenessProbe = requires(const T* t) {
    { t->EventLiveness() } -> std::convertible_to<std::function<bool()>>;
};

namespace detail {

template <class R, class... Args>
class EventCore {
public:
    using Function = std::function<R(Args...)>;

    EventCore() = default;
    // Copies of an event start with no handlers: registrations belong to one instance.
    EventCore(const EventCore&) {}
    EventCore& operator=(const EventCore&) { return *this; }

    // Lambda or free function; keep the token to remove it.
    EventToken Add(Function fn) {
        auto entry = std::make_shared<Entry>();
        entry->token = EventToken{++next_token_};
        entry->call = std::move(fn);
        entries_.push_back(std::move(entry));
        return entries_.back()->token;
    }

    // Member function of a receiver; identified by (receiver, method).
    template <class T, class M>
    void Add(T* receiver, M method) {
        static_assert(std::is_member_function_pointer_v<M>);
        auto entry = std::make_shared<Entry>();
        entry->token = EventToken{++next_token_};
        entry->receiver = receiver;
        entry->method = MethodBytes(method);
        entry->call = [receiver, method](Args... args) -> R {
            return (receiver->*method)(std::forward<Args>(args)...);
        };
        if constexpr (EventLivenessProbe<T>) entry->alive = receiver->EventLiveness();
        entries_.push_back(std::move(entry));
    }

    // Removes one matching registration, the newest when it was added more than once.
    bool Remove(EventToken token) {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if ((*it)->token == token) {
                entries_.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }

    template <class T, class M>
    bool Remove(T* receiver, M method) {
        const auto bytes = MethodBytes(method);
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if ((*it)->receiver == receiver && (*it)->method == bytes) {
                entries_.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }

    // Removes every registration of `receiver`.
    void RemoveAll(const void* receiver) {
        std::erase_if(entries_, [receiver](const auto& e) { return e->receiver == receiver; });
    }
    void Clear() { entries_.clear(); }

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

protected:
    struct Entry {
        EventToken token;
        const void* receiver = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> method{};
        Function call;
        std::function<bool()> alive;
    };
    using Snapshot = std::vector<std::shared_ptr<const Entry>>;

    template <class M>
    static std::array<unsigned char, 2 * sizeof(void*)> MethodBytes(M method) {
        static_assert(sizeof(M) <= 2 * sizeof(void*));
        std::array<unsigned char, 2 * sizeof(void*)> bytes{};
        std::memcpy(bytes.data(), &method, sizeof(M));
        return bytes;
    }

    // The handlers registered when a raise begins; later adds and removes wait for the next raise.
    // Handlers of destroyed receivers are dropped here for good.
    Snapshot TakeSnapshot() const {
        std::erase_if(entries_, [](const auto& e) { return !Alive(*e); });
        return Snapshot(entries_.begin(), entries_.end());
    }
    static bool Alive(const Entry& e) { return !e.alive || e.alive(); }

private:
    mutable std::vector<std::shared_ptr<const Entry>> entries_;
    uint64_t next_token_ = 0;
};

}  // namespace detail

// Multicast event. A raise calls the handlers registered when it began, in registration order;
// handlers whose receiver was destroyed are skipped, even inside that snapshot.
template <class... Args>
class Event : public detail::EventCore<void, Args...> {
public:
    template <class... CallArgs>
    void Raise(CallArgs&&... args) const {
        const auto snapshot = this->TakeSnapshot();
        for (const auto& entry : snapshot) {
            if (this->Alive(*entry)) entry->call(args...);
        }
    }
};

// With a result type: Raise returns the last called handler's result, or nothing without handlers.
template <class R, class... Args>
class Event<R(Args...)> : public detail::EventCore<R, Args...> {
public:
    template <class... CallArgs>
    auto Raise(CallArgs&&... args) const {
        const auto snapshot = this->TakeSnapshot();
        if constexpr (std::is_void_v<R>) {
            for (const auto& entry : snapshot) {
                if (this->Alive(*entry)) entry->call(args...);
            }
        } else {
            std::optional<R> result;
            for (const auto& entry : snapshot) {
                if (this->Alive(*entry)) result = entry->call(args...);
            }
            return result;
        }
    }
};

}  // namespace engine
