#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

namespace engine {

class Object;
class Component;

// A weak reference to an object or component: a slot and the generation that filled it.
// Generations are unique across the process, so a handle never matches a later occupant.
struct Handle {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0: refers to nothing
    bool operator==(const Handle&) const = default;
    explicit operator bool() const { return generation != 0; }
};

namespace detail {
Object* ResolveObject(Handle handle);
Component* ResolveComponent(Handle handle);
}  // namespace detail

// Every stored reference to a scene object or component is a Ref. get() gives the live pointer,
// or null once the target was destroyed. Raw pointers are for use within one call.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle_(target ? target->handle() : Handle{}) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : handle_(other.handle()) {}

    static Ref FromHandle(Handle handle) {
        Ref ref;
        ref.handle_ = handle;
        return ref;
    }

    T* get() const {
        static_assert(std::is_base_of_v<Object, T> || std::is_base_of_v<Component, T>,
                      "Ref<T> refers to objects or components");
        if (!handle_) return nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<T*>(detail::ResolveObject(handle_));
        } else {
            return static_cast<T*>(detail::ResolveComponent(handle_));
        }
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    Handle handle() const { return handle_; }
    void Reset() { handle_ = {}; }

    // Same target (a destroyed target still compares equal to other refs to it).
    friend bool operator==(const Ref& a, const Ref& b) { return a.handle_ == b.handle_; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    Handle handle_;
};

// Ref to a more derived component type; empty when the target is not one.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& ref) {
    return Ref<U>(dynamic_cast<U*>(ref.get()));
}

}  // namespace engine

template <>
struct std::hash<engine::Handle> {
    size_t operator()(const engine::Handle& h) const noexcept {
        return std::hash<uint64_t>{}((uint64_t{h.slot} << 32) | h.generation);
    }
};
