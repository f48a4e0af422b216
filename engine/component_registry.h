#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/handle.h"

namespace engine {

class Component;

// One value field of a component type: copied by Instantiate and read from template data.
struct ComponentField {
    std::string name;
    std::function<void(Component& to, const Component& from)> copy;
    std::function<nlohmann::json(const Component&)> to_json;
    std::function<bool(Component&, const nlohmann::json&)> from_json;
};

// A reference field (Ref<T> or a vector of them). Instantiate points references into the copied
// subtree at the copies.
struct ComponentRefField {
    std::string name;
    std::function<std::vector<Handle>(const Component&)> get;
    std::function<void(Component&, const std::vector<Handle>&)> set;
};

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    // Whole-value copy of the derived fields (when the type is copy-assignable).
    std::function<void(Component& to, const Component& from)> copy;
    std::vector<ComponentField> fields;
    std::vector<ComponentRefField> refs;

    const ComponentField* FindField(std::string_view field) const;
};

// Process-wide table of component types, by name and by C++ type. A type is registered
// automatically the first time AddComponent<T> is used, and by name through RegisterComponentType
// so that template data can create it. A type may describe its fields with a static
//   static void DescribeFields(ComponentTypeBuilder<T>&);
// and name itself with `static constexpr const char* kTypeName`.
class ComponentRegistry {
public:
    static const ComponentType* Find(std::string_view name);
    static const ComponentType* Find(std::type_index type);
    static const ComponentType& Add(ComponentType type);
    static std::vector<std::string> Names();
};

template <class T>
class ComponentTypeBuilder {
public:
    explicit ComponentTypeBuilder(ComponentType& type) : type_(type) {}

    template <class M>
    ComponentTypeBuilder& Field(std::string name, M T::*member) {
        ComponentField f;
        f.name = std::move(name);
        f.copy = [member](Component& to, const Component& from) {
            static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
        };
        f.to_json = [member](const Component& c) { return nlohmann::json(static_cast<const T&>(c).*member); };
        f.from_json = [member](Component& c, const nlohmann::json& j) {
            try {
                static_cast<T&>(c).*member = j.get<M>();
                return true;
            } catch (const nlohmann::json::exception&) {
                return false;
            }
        };
        type_.fields.push_back(std::move(f));
        return *this;
    }

    template <class U>
    ComponentTypeBuilder& Reference(std::string name, Ref<U> T::*member) {
        ComponentRefField f;
        f.name = std::move(name);
        f.get = [member](const Component& c) {
            return std::vector<Handle>{(static_cast<const T&>(c).*member).handle()};
        };
        f.set = [member](Component& c, const std::vector<Handle>& h) {
            static_cast<T&>(c).*member = Ref<U>::FromHandle(h.empty() ? Handle{} : h.front());
        };
        type_.refs.push_back(std::move(f));
        return *this;
    }

    template <class U>
    ComponentTypeBuilder& References(std::string name, std::vector<Ref<U>> T::*member) {
        ComponentRefField f;
        f.name = std::move(name);
        f.get = [member](const Component& c) {
            std::vector<Handle> out;
            for (const auto& r : static_cast<const T&>(c).*member) out.push_back(r.handle());
            return out;
        };
        f.set = [member](Component& c, const std::vector<Handle>& hs) {
            auto& list = static_cast<T&>(c).*member;
            list.clear();
            for (Handle h : hs) list.push_back(Ref<U>::FromHandle(h));
        };
        type_.refs.push_back(std::move(f));
        return *this;
    }

private:
    ComponentType& type_;
};

namespace detail {
std::string DemangledName(const std::type_info& info);
}

template <class T>
const ComponentType& RegisterComponentType(std::string name = {}) {
    static_assert(std::is_base_of_v<Component, T>);
    if (const ComponentType* known = ComponentRegistry::Find(std::type_index(typeid(T)))) return *known;
    ComponentType type;
    if (name.empty()) {
        if constexpr (requires { T::kTypeName; }) {
            name = T::kTypeName;
        } else {
            name = detail::DemangledName(typeid(T));
        }
    }
    type.name = std::move(name);
    type.type = std::type_index(typeid(T));
    if constexpr (std::is_default_constructible_v<T>) {
        type.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    }
    if constexpr (std::is_copy_assignable_v<T>) {
        type.copy = [](Component& to, const Component& from) { static_cast<T&>(to) = static_cast<const T&>(from); };
    }
    if constexpr (requires(ComponentTypeBuilder<T> & b) { T::DescribeFields(b); }) {
        ComponentTypeBuilder<T> builder(type);
        T::DescribeFields(builder);
    }
    return ComponentRegistry::Add(std::move(type));
}

}  // namespace engine
