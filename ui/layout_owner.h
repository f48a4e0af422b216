#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Object;
class Resources;
class World;
}  // namespace engine

namespace Client::UI {

// A screen that takes its layouts from layout files: it adopts each loaded layout and names the
// handlers its widgets' events may bind to.
class LayoutOwner {
public:
    virtual ~LayoutOwner() = default;
    // Keeps the layout component on `root`; false when the root carries none of the right kind.
    virtual bool AdoptLayout(engine::Object& root) = 0;
    // The handler of that name, empty when the screen has none.
    virtual std::function<void()> FindHandler(std::string_view name) = 0;
};

// The handlers of one screen class, by name.
template <class T>
class HandlerTable {
public:
    using Method = void (T::*)();
    HandlerTable(std::initializer_list<std::pair<const std::string_view, Method>> entries) : methods_(entries) {}
    std::function<void()> Find(T& target, std::string_view name) const {
        auto it = methods_.find(name);
        if (it == methods_.end()) return {};
        const Method method = it->second;
        return [&target, method] { (target.*method)(); };
    }
    std::vector<std::string_view> names() const {
        std::vector<std::string_view> out;
        for (const auto& [name, method] : methods_) out.push_back(name);
        return out;
    }

private:
    std::map<std::string_view, Method> methods_;
};

// Binds the buttons and pointer areas under `root` to the owner's handlers by the names their data
// gives. Names the owner does not have are logged and returned.
std::vector<std::string> BindLayoutHandlers(engine::Object& root, LayoutOwner& owner, std::string_view origin);

// Instantiates each layout file under `screen` and hands it to the owner; a missing file, a
// layout the owner refuses or an unknown handler is logged and the screen goes on without it.
// Returns the loaded layout roots.
std::vector<engine::Object*> LoadLayouts(engine::World& world, engine::Resources& resources, engine::Object& screen,
                                         LayoutOwner& owner, const std::vector<std::string>& paths);

}  // namespace Client::UI
