#pragma once

#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/component.h"

namespace engine {

namespace detail {

// Whether components of `c`'s concrete class convert to T, remembered per class: a failing
// dynamic_cast compares type names, and most component lookups fail.
template <class T>
bool ConvertsTo(const Component& c) {
    thread_local std::vector<std::pair<const std::type_info*, bool>> known;
    const std::type_info* type = &typeid(c);
    for (const auto& [seen, converts] : known) {
        if (seen == type) return converts;
    }
    const bool converts = dynamic_cast<const T*>(&c) != nullptr;
    known.emplace_back(type, converts);
    return converts;
}

}  // namespace detail

// dynamic_cast<T*>(c) for components, without its cost on the common miss.
template <class T, class C>
    requires std::is_base_of_v<Component, std::remove_const_t<C>>
T* ComponentCast(C* c) {
    if (!c || !detail::ConvertsTo<std::remove_const_t<T>>(*c)) return nullptr;
    if constexpr (requires { static_cast<T*>(c); }) {
        return static_cast<T*>(c);  // a class derived from Component (not virtually)
    } else {
        return dynamic_cast<T*>(c);  // an interface, reached by a cross-cast
    }
}

}  // namespace engine
