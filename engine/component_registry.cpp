/*
 * Keeps the process-wide table of component types, indexed by name and by C++ type. Both indexes
 * point into one store that only grows, so a returned pointer stays good for later lookups and can
 * be cached, as Component::typeName does.
 */
#include "engine/component_registry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <deque>
#include <map>

namespace engine {

namespace {
struct Table {
    std::deque<ComponentType> types;  // stable addresses
    // The transparent comparison lets Find search with a string_view without building a string.
    std::map<std::string, const ComponentType*, std::less<>> by_name;
    std::map<std::type_index, const ComponentType*> by_type;
};
Table& table() {
    // Built on first use, so types can be registered during static initialisation.
    static Table t;
    return t;
}
}  // namespace

const ComponentField* ComponentType::FindField(std::string_view field) const {
    for (const auto& f : fields) {
        if (f.name == field) return &f;
    }
    return nullptr;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    auto it = table().by_name.find(name);
    return it == table().by_name.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) {
    auto it = table().by_type.find(type);
    return it == table().by_type.end() ? nullptr : it->second;
}

const ComponentType& ComponentRegistry::Add(ComponentType type) {
    // Adding a type twice returns the first entry and drops the new description.
    if (const ComponentType* known = Find(type.type)) return *known;
    Table& t = table();
    t.types.push_back(std::move(type));
    const ComponentType* added = &t.types.back();
    t.by_type[added->type] = added;
    // emplace keeps the first holder of a name. A second type with the same name is found by type
    // only.
    t.by_name.emplace(added->name, added);
    return *added;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    for (const auto& [name, type] : table().by_name) out.push_back(name);
    return out;
}

namespace detail {
std::string DemangledName(const std::type_info& info) {
    int status = 0;
    // The returned buffer comes from malloc and belongs to the caller, hence the free below, which
    // accepts null. On failure the raw type name is used.
    char* demangled = abi::__cxa_demangle(info.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && demangled ? demangled : info.name();
    std::free(demangled);
    return out;
}
}  // namespace detail

}  // namespace engine
