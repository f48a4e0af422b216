/*
 * Looks popups up by type, tracks which are open and drives their lifecycle. SetTempPopupUIList
 * hands over the popups, and Init then registers them, so that order is required before anything
 * can be opened. OpenPopupUI adds to the open list and activates at once, while ClosePopupUI only
 * queues; MoveFrame ticks the open popups and then works off that queue. The open list and the
 * close queue hold handles, which are checked for null when read, so a popup that has gone drops
 * out of counts and walks.
 */
#pragma once

#include <algorithm>
#include <vector>

#include "core/base/params.h"
#include "core/base/screen_registry.h"
#include "core/base/screen_ui.h"
#include "engine/base/event.h"
#include "engine/base/screen_orientation.h"
#include "engine/handle.h"
#include "engine/singleton.h"

namespace Client::Base::UI {

// Open popups in opening order, newest last. Opening acts at once; closing at the next tick.
// Every walk of the open list runs over a copy, so a popup may open or close popups from its own
// MoveFrame, CloseEvent or ChangedOrientation.
template <class TYPE, class POPUP_UI>
class PopupUIManager : public engine::Singleton<PopupUIManager<TYPE, POPUP_UI>> {
public:
    void Init() {
        for (const auto& ref : temp_popup_ui_list_) {
            POPUP_UI* p = ref.get();
            if (!p) continue;
            p->SetActive(false);
            popup_ui_list_.Register(p);
        }
        // A second pass, so every popup is already registered when the first Init runs and may
        // look up the others by type.
        for (POPUP_UI* p : popup_ui_list_.InOrder()) p->Init();
    }
    // The map, the open list and the close queue stay.
    void UnInit() {
        for (POPUP_UI* p : popup_ui_list_.InOrder()) p->UnInit();
    }

    void MoveFrame() {
        // Popups tick before the queue is taken, so a close that one asks for in its own MoveFrame
        // is carried out in this same call.
        for (POPUP_UI* p : OpenedCopy()) p->MoveFrame();
        // Closes asked for from here on wait for the next tick.
        std::vector<engine::Ref<POPUP_UI>> queue;
        // Swapping leaves the member empty: a ClosePopupUI made from Deactive or a closed handler
        // appends there and cannot disturb the loop below.
        queue.swap(close_popup_ui_list_);
        for (const auto& ref : queue) {
            POPUP_UI* p = ref.get();
            // A popup queued twice is closed by its first entry; the second finds it no longer
            // open and is skipped, so the event is raised once.
            if (!p || !IsOpen(p)) continue;
            p->Deactive();
            RemoveOpen(p);
            // The handle is read again because Deactive may have destroyed the popup. The event
            // comes after RemoveOpen, so handlers already see the popup as closed.
            if (POPUP_UI* still = ref.get()) onClosedPopupUI.Raise(still->Type());
        }
    }
    void ChangedOriendtation(engine::ScreenOrientation orientation) {
        for (POPUP_UI* p : OpenedCopy()) p->ChangedOrientation(orientation);
    }

    POPUP_UI* OpenPopupUI(TYPE type, Params it) {
        POPUP_UI* p = popup_ui_list_.Find(type);
        if (!p) return nullptr;
        // Opening an open popup neither activates it again nor raises the event, and `it` is
        // ignored.
        if (IsOpen(p)) return p;
        // Listed before Active runs, so a nested open of the same type returns this popup instead
        // of adding a second entry.
        opened_popup_ui_list_.emplace_back(p);
        p->Active(it);
        onOpenedPopupUI.Raise(type);
        // Looked up afresh, since Active or an event handler may have changed what is registered.
        return popup_ui_list_.Find(type);
    }
    template <class T>
    T* OpenPopupUI(TYPE type, Params it) {
        // The popup is opened before the cast: a wrong T gives null, yet the popup stays open.
        return dynamic_cast<T*>(OpenPopupUI(type, std::move(it)));
    }
    void ClosePopupUI(TYPE type) {
        POPUP_UI* p = popup_ui_list_.Find(type);
        if (p && IsOpen(p)) close_popup_ui_list_.emplace_back(p);
    }
    // Closes every open popup at once, without closed events; queued closes find nothing to do.
    void ClosePopupUIAll() {
        const auto opened = OpenedCopy();
        for (POPUP_UI* p : opened) p->Deactive();
        opened_popup_ui_list_.clear();
    }
    void SendCloseEvent() {
        for (POPUP_UI* p : OpenedCopy()) p->CloseEvent();
    }
    void RefreshPopupUI(TYPE type) {
        if (POPUP_UI* p = GetOpenedPopupUIByType(type)) p->Refresh();
    }

    POPUP_UI* GetPopupUIByType(TYPE type) const { return popup_ui_list_.Find(type); }
    template <class T>
    T* GetPopupUIByType(TYPE type) const {
        return dynamic_cast<T*>(GetPopupUIByType(type));
    }
    int GetCountOfPopupUI() const { return popup_ui_list_.count(); }
    // Counts through OpenedCopy, as the index lookup does, so both agree. With entries A, a dead
    // handle and C, the count is 2 and index 1 gives C.
    int GetCountOfOpenedPopupUI() const { return static_cast<int>(OpenedCopy().size()); }
    // Nothing outside 0..count-1.
    POPUP_UI* GetOpenedPopupUIByIndex(int index) const {
        const auto opened = OpenedCopy();
        if (index < 0 || index >= static_cast<int>(opened.size())) return nullptr;
        return opened[static_cast<size_t>(index)];
    }
    POPUP_UI* GetOpenedPopupUIByType(TYPE type) const {
        for (POPUP_UI* p : OpenedCopy()) {
            if (p->Type() == type) return p;
        }
        return nullptr;
    }
    bool IsOpenedPopupUIByType(TYPE type) const { return GetOpenedPopupUIByType(type) != nullptr; }

    void SetTempPopupUIList(std::vector<engine::Ref<POPUP_UI>> popups) { temp_popup_ui_list_ = std::move(popups); }

    engine::Event<TYPE> onOpenedPopupUI;
    engine::Event<TYPE> onClosedPopupUI;

private:
    std::vector<POPUP_UI*> OpenedCopy() const {
        std::vector<POPUP_UI*> out;
        for (const auto& ref : opened_popup_ui_list_) {
            if (POPUP_UI* p = ref.get()) out.push_back(p);
        }
        return out;
    }
    bool IsOpen(const POPUP_UI* p) const {
        return std::any_of(opened_popup_ui_list_.begin(), opened_popup_ui_list_.end(),
                           [p](const engine::Ref<POPUP_UI>& r) { return r.get() == p; });
    }
    // Erasing one match is enough, because OpenPopupUI keeps at most one entry for each popup.
    void RemoveOpen(const POPUP_UI* p) {
        auto it = std::find_if(opened_popup_ui_list_.begin(), opened_popup_ui_list_.end(),
                               [p](const engine::Ref<POPUP_UI>& r) { return r.get() == p; });
        if (it != opened_popup_ui_list_.end()) opened_popup_ui_list_.erase(it);
    }

    std::vector<engine::Ref<POPUP_UI>> temp_popup_ui_list_;
    ScreenRegistry<TYPE, POPUP_UI> popup_ui_list_;
    std::vector<engine::Ref<POPUP_UI>> opened_popup_ui_list_;
    std::vector<engine::Ref<POPUP_UI>> close_popup_ui_list_;
};

}  // namespace Client::Base::UI
