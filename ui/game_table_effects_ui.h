#pragma once

#include <vector>

#include "core/base/mono_cache.h"
#include "engine/base/math.h"
#include "engine/handle.h"
#include "engine/image.h"
#include "engine/object_template.h"

namespace Client::Object {
class Card;
}

namespace Client::UI {

// A screen effect placed over the table (a particle burst in the original look).
class UIEffect : public Base::MonoCache {
public:
    virtual void Stop() {}
    virtual void Play(bool /*with_children*/) {}
    // A UI position of the screens' canvas.
    void SetUIPosition(engine::Vector3 position) { SetLocalPosition(position); }
};

// The effect the layouts use until one is drawn: it only moves.
class NullUIEffect : public UIEffect {
public:
    static constexpr const char* kTypeName = "NullUIEffect";
};

// One inspector label: the card's local position and sorting order beside it.
class Game_CardInfoListItemUI : public Base::MonoCache {
public:
    static constexpr const char* kTypeName = "Game_CardInfoListItemUI";
    static void DescribeFields(engine::ComponentTypeBuilder<Game_CardInfoListItemUI>& type);
    void Bind(Object::Card* card) { card_ = card; }
    Object::Card* card() const { return card_; }
    void MoveFrame();

private:
    engine::Ref<engine::Text> info_text_;
    Object::Card* card_ = nullptr;
};

// A card inspector: one label per card on the table, made from a template on first need.
class Game_CardInfoListUI : public Base::MonoCache {
public:
    static constexpr const char* kTypeName = "Game_CardInfoListUI";
    void SetItemTemplate(std::shared_ptr<const engine::ObjectTemplate> item) { item_template_ = std::move(item); }
    void Init() { Refresh(); }
    void UnInit();
    void Refresh();
    void MoveFrame();
    size_t itemCount() const { return item_ui_list_.size(); }

private:
    std::shared_ptr<const engine::ObjectTemplate> item_template_;
    std::vector<engine::Ref<Game_CardInfoListItemUI>> item_ui_list_;
};

// Effects by card suit at a completed run's pile.
class Game_MoveCardToTrashUI : public Base::MonoCache {
public:
    static constexpr const char* kTypeName = "Game_MoveCardToTrashUI";
    static void DescribeFields(engine::ComponentTypeBuilder<Game_MoveCardToTrashUI>& type);
    void Init() {}
    void UnInit() {}
    void MoveFrame() {}
    void Refresh();
    void ShowParticleUI(int index, engine::Vector3 world_position);
    void OnMovedTrashSlot(const Object::Card& card);

private:
    std::vector<engine::Ref<UIEffect>> trash_effect_ui_;
};

// The effect and "KEY_TRASH_FINISH" once a removed card comes to rest.
class Game_TrashEffectUI : public Base::MonoCache {
public:
    static constexpr const char* kTypeName = "Game_TrashEffectUI";
    static void DescribeFields(engine::ComponentTypeBuilder<Game_TrashEffectUI>& type);
    void Init() {}
    void UnInit() {}
    void MoveFrame() {}
    void OnNotifyTrash(Object::Card* card);

private:
    std::vector<engine::Ref<UIEffect>> effect_list_;
};

}  // namespace Client::UI
