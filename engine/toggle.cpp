/*
 * Implements on/off switches and groups in which switching one on switches the others off. A click
 * goes through SetIsOn, which has the group switch the other members off before it stores the new
 * value, swaps the two graphics and raises the event. Toggle and group hold refs to each other, so
 * lookups test for a missing one. Members join on waking, through SetGroup, or when the group
 * itself wakes.
 */
#include "engine/toggle.h"

#include <algorithm>
#include <functional>

#include "engine/object.h"

namespace engine {

void Toggle::DescribeFields(ComponentTypeBuilder<Toggle>& type) {
    type.Field("isOn", &Toggle::is_on_)
        .Field("interactable", &Toggle::interactable)
        .Reference("graphic", &Toggle::graphic)
        .Reference("offGraphic", &Toggle::offGraphic)
        .Reference("group", &Toggle::group_);
}

void Toggle::Awake() {
    if (ToggleGroup* g = group_.get()) g->Join(*this);
    RefreshLook();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.get()) g->Leave(*this);
}

void Toggle::SetGroup(ToggleGroup* group) {
    // Passing the current group again skips Leave, so the toggle keeps its place in joining order.
    if (ToggleGroup* old = group_.get(); old && old != group) old->Leave(*this);
    group_ = group;
    if (group) group->Join(*this);
}

void Toggle::SetIsOn(bool on) {
    if (on == is_on_) return;
    if (ToggleGroup* g = group_.get(); g && on) {
        // Joining here covers a toggle switched on before its Awake. is_on_ is still false while
        // the others raise their change.
        g->Join(*this);
        g->SwitchOthersOff(*this);
    }
    is_on_ = on;
    RefreshLook();
    onValueChanged.Raise(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    is_on_ = on;
    RefreshLook();
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (!interactable) return;
    if (is_on_) {
        const ToggleGroup* g = group_.get();
        // Without allowSwitchOff the group's lit toggle ignores the click, which would otherwise
        // leave none on.
        if (g && !g->allowSwitchOff) return;
    }
    SetIsOn(!is_on_);
}

void Toggle::RefreshLook() const {
    if (Object* on = graphic.get()) on->SetActive(is_on_);
    if (Object* off = offGraphic.get()) off->SetActive(!is_on_);
}

void ToggleGroup::DescribeFields(ComponentTypeBuilder<ToggleGroup>& type) {
    type.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

void ToggleGroup::Awake() {
    // Toggles that name this group but have not woken yet (an inactive page) join now, in
    // hierarchy order, so the group knows every member from the start.
    std::function<void(Object&)> visit = [&](Object& o) {
        for (Toggle* t : o.GetComponents<Toggle>()) {
            if (t->group_.get() == this) Join(*t);
        }
        for (size_t i = 0; i < o.childCount(); ++i) visit(*o.child(i));
    };
    visit(object());
}

void ToggleGroup::Join(Toggle& toggle) {
    const bool known = std::any_of(toggles_.begin(), toggles_.end(), [&](const Ref<Toggle>& t) { return t.get() == &toggle; });
    if (!known) toggles_.emplace_back(&toggle);
}

void ToggleGroup::Leave(const Toggle& toggle) {
    // Refs whose toggle is gone are dropped in the same pass.
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t.get() || t.get() == &toggle; });
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (const auto& t : toggles_) {
        if (Toggle* toggle = t.get(); toggle && toggle->isOn()) return toggle;
    }
    return nullptr;
}

void ToggleGroup::SwitchOthersOff(const Toggle& keep) {
    // A copy is walked because handlers raised by SetIsOn may join or leave toggles and so change
    // toggles_.
    const std::vector<Ref<Toggle>> snapshot = toggles_;
    for (const auto& t : snapshot) {
        Toggle* toggle = t.get();
        if (toggle && toggle != &keep && toggle->isOn()) toggle->SetIsOn(false);
    }
}

void ToggleGroup::SetAllTogglesOff() {
    const std::vector<Ref<Toggle>> snapshot = toggles_;
    for (const auto& t : snapshot) {
        if (Toggle* toggle = t.get()) toggle->SetIsOn(false);
    }
}

}  // namespace engine
