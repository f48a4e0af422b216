#pragma once

#include <vector>

#include "engine/base/event.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/pointer_handler.h"

namespace engine {

template <class T>
class ComponentTypeBuilder;
class Object;
class ToggleGroup;

// An on/off switch: a click flips it. `graphic` is shown while on and `offGraphic` while off (both
// optional). onValueChanged is raised only when the value changes. In a group, switching one on
// first switches the one that was on off (it raises false), then raises true; a click on the one
// that is on does nothing unless the group allows all off.
class Toggle : public Component, public PointerClickHandler {
public:
    static constexpr const char* kTypeName = "Toggle";
    static void DescribeFields(ComponentTypeBuilder<Toggle>& type);

    bool isOn() const { return is_on_; }
    void SetIsOn(bool on);
    // Sets the value and its look without raising onValueChanged (nor touching the group).
    void SetIsOnWithoutNotify(bool on);
    bool interactable = true;

    ToggleGroup* group() const { return group_.get(); }
    void SetGroup(ToggleGroup* group);

    Event<bool> onValueChanged;

    void OnPointerClick(const PointerEventData& event) override;

    Ref<Object> graphic;
    Ref<Object> offGraphic;

protected:
    void Awake() override;
    void Start() override { RefreshLook(); }
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void RefreshLook() const;

    bool is_on_ = false;
    Ref<ToggleGroup> group_;
};

// Keeps at most one of its toggles on. Toggles join by naming the group (template reference
// "group") or through Toggle::SetGroup.
class ToggleGroup : public Component {
public:
    static constexpr const char* kTypeName = "ToggleGroup";
    static void DescribeFields(ComponentTypeBuilder<ToggleGroup>& type);

    bool allowSwitchOff = false;

    ToggleGroup() = default;
    // A copy (Instantiate) starts with no members: its own toggles join it as they wake.
    ToggleGroup& operator=(const ToggleGroup& other) {
        allowSwitchOff = other.allowSwitchOff;
        return *this;
    }

    // The toggles in joining order.
    const std::vector<Ref<Toggle>>& toggles() const { return toggles_; }
    Toggle* ActiveToggle() const;
    bool AnyTogglesOn() const { return ActiveToggle() != nullptr; }
    // Every toggle off, each raising its change.
    void SetAllTogglesOff();

protected:
    void Awake() override;

private:
    friend class Toggle;
    void Join(Toggle& toggle);
    void Leave(const Toggle& toggle);
    // Switches every toggle but `keep` off, each raising its change.
    void SwitchOthersOff(const Toggle& keep);

    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
