#pragma once

#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/pointer_handler.h"

namespace engine {

template <class T>
class ComponentTypeBuilder;
class Object;
class Text;

// A choice among text entries. A click opens the `list` panel, whose entries are copies of
// `itemTemplate` (an inactive child of the panel), made on first need, reused and hidden beyond
// the entry count, stacked downwards by the template's height; a click on an entry selects it and
// closes the panel. The selected index may be -1 (nothing chosen); `captionText` shows the chosen
// entry. onValueChanged carries the new index and is raised only when it changes; an index out of
// range is ignored.
class Dropdown : public Component, public PointerClickHandler {
public:
    static constexpr const char* kTypeName = "Dropdown";
    static void DescribeFields(ComponentTypeBuilder<Dropdown>& type);

    Dropdown() = default;
    // A copy (Instantiate) makes entries of its own.
    Dropdown& operator=(const Dropdown& other) {
        options_ = other.options_;
        value_ = other.value_;
        interactable = other.interactable;
        captionText = other.captionText;
        list = other.list;
        itemTemplate = other.itemTemplate;
        return *this;
    }

    const std::vector<std::string>& options() const { return options_; }
    // Keeps the selection when it is still in range, else -1; the caption and open panel follow.
    void SetOptions(std::vector<std::string> options);

    int value() const { return value_; }
    void SetValue(int index);
    void SetValueWithoutNotify(int index);

    bool isExpanded() const { return expanded_; }
    void Show();
    void Hide();

    bool interactable = true;
    Ref<Text> captionText;
    Ref<Object> list;
    Ref<Object> itemTemplate;

    Event<int> onValueChanged;

    void OnPointerClick(const PointerEventData& event) override;
    // An entry's click (the entries call it).
    void OnItemClicked(int index);

    // The entry objects made so far, in index order.
    const std::vector<Ref<Object>>& items() const { return items_; }

protected:
    void Awake() override;

private:
    bool InRange(int index) const { return index >= -1 && index < static_cast<int>(options_.size()); }
    void RefreshCaption() const;
    void RefreshItems();
    Object* ItemAt(size_t index);

    std::vector<std::string> options_;
    int value_ = -1;
    bool expanded_ = false;
    std::vector<Ref<Object>> items_;
};

// One entry of an open Dropdown: a click selects `index` on its owner.
class DropdownItem : public Component, public PointerClickHandler {
public:
    static constexpr const char* kTypeName = "DropdownItem";

    Ref<Dropdown> owner;
    int index = -1;

    void OnPointerClick(const PointerEventData& event) override;
};

}  // namespace engine
