/*
 * Keeps a selected index, the caption showing it and a reusable set of entry objects in step with
 * each other. Changes go through SetOptions, SetValue or Show, which update the state first and
 * then refresh the caption or the entries from it. A click on an entry goes from DropdownItem back
 * to its owner's OnItemClicked. An entry's position in items_ equals the option index it selects.
 */
#include "engine/dropdown.h"

#include "engine/image.h"
#include "engine/object.h"
#include "engine/rect_transform.h"
#include "engine/world.h"

namespace engine {

void Dropdown::DescribeFields(ComponentTypeBuilder<Dropdown>& type) {
    type.Field("options", &Dropdown::options_)
        .Field("value", &Dropdown::value_)
        .Field("interactable", &Dropdown::interactable)
        .Reference("captionText", &Dropdown::captionText)
        .Reference("list", &Dropdown::list)
        .Reference("itemTemplate", &Dropdown::itemTemplate);
}

void Dropdown::Awake() {
    // Runs before the caption is refreshed, because RefreshCaption indexes options_ with any value
    // from 0 up and does no upper check.
    if (!InRange(value_)) value_ = -1;
    if (Object* panel = list.get()) panel->SetActive(false);
    if (Object* tpl = itemTemplate.get()) tpl->SetActive(false);
    RefreshCaption();
}

void Dropdown::SetOptions(std::vector<std::string> options) {
    options_ = std::move(options);
    if (!InRange(value_)) value_ = -1;
    RefreshCaption();
    if (expanded_) RefreshItems();
}

void Dropdown::SetValue(int index) {
    // InRange admits -1, so this call can also clear the choice. With three options, -1 to 2 are
    // accepted and 3 is ignored.
    if (!InRange(index) || index == value_) return;
    value_ = index;
    RefreshCaption();
    onValueChanged.Raise(index);
}

void Dropdown::SetValueWithoutNotify(int index) {
    if (!InRange(index)) return;
    value_ = index;
    RefreshCaption();
}

void Dropdown::Show() {
    Object* panel = list.get();
    if (!panel) return;
    expanded_ = true;
    panel->SetActive(true);
    RefreshItems();
}

void Dropdown::Hide() {
    expanded_ = false;
    if (Object* panel = list.get()) panel->SetActive(false);
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (!interactable) return;
    if (expanded_) {
        Hide();
    } else {
        Show();
    }
}

void Dropdown::OnItemClicked(int index) {
    // The panel closes before listeners hear of the new value, so a handler that calls Show keeps
    // it open. Clicking the current entry only closes it.
    Hide();
    SetValue(index);
}

void Dropdown::RefreshCaption() const {
    Text* caption = captionText.get();
    if (!caption) return;
    caption->SetText(value_ >= 0 ? options_[static_cast<size_t>(value_)] : std::string());
}

Object* Dropdown::ItemAt(size_t index) {
    if (index < items_.size()) return items_[index].get();
    Object* tpl = itemTemplate.get();
    // Entries are only appended, which keeps position and index equal; RefreshItems asks in
    // ascending order, so the next missing one fits.
    if (!tpl || !tpl->parent() || index != items_.size()) return nullptr;
    Object* item = object().world().Instantiate(*tpl, tpl->parent());
    if (!item) return nullptr;
    item->SetName(tpl->name() + "_" + std::to_string(index));
    auto* entry = item->AddComponent<DropdownItem>();
    entry->owner = this;
    entry->index = static_cast<int>(index);
    items_.emplace_back(item);
    return item;
}

void Dropdown::RefreshItems() {
    const Object* tpl = itemTemplate.get();
    const RectTransform* tpl_rect = tpl ? tpl->GetComponent<RectTransform>() : nullptr;
    const float step = tpl_rect ? tpl_rect->size().y : 0.f;
    for (size_t i = 0; i < options_.size(); ++i) {
        Object* item = ItemAt(i);
        if (!item) break;
        item->SetActive(true);
        if (auto* rt = item->GetComponent<RectTransform>(); rt && tpl_rect) {
            // Entry 0 lies on the template's position; with a height of 30, entry 2 sits 60 lower.
            rt->SetAnchoredPosition(tpl_rect->anchoredPosition() - Vector2{0.f, step * static_cast<float>(i)});
        }
        if (Text* label = item->GetComponentInChildren<Text>()) label->SetText(options_[i]);
        if (Object* mark = item->FindChild("Check")) mark->SetActive(static_cast<int>(i) == value_);
    }
    for (size_t i = options_.size(); i < items_.size(); ++i) {
        if (Object* item = items_[i].get()) item->SetActive(false);
    }
}

void DropdownItem::OnPointerClick(const PointerEventData&) {
    if (Dropdown* d = owner.get()) d->OnItemClicked(index);
}

}  // namespace engine
