#pragma once

#include "core/base/mono_cache.h"
#include "core/base/params.h"
#include "engine/base/screen_orientation.h"

namespace Client::Base::UI {

// What a page reports its button events to (the scene state that shows it).
class PageEventListener {
public:
    virtual ~PageEventListener() = default;
};

// A page: one is shown at a time.
template <class TYPE>
class PageUI : public MonoCache {
public:
    virtual TYPE Type() const = 0;
    virtual void Init() {}
    virtual void UnInit() {}
    // The listener is not owned; it outlives the page's showing.
    virtual void Active(PageEventListener* /*listener*/) {}
    virtual void Deactive() {}
    virtual void MoveFrame() {}
    virtual void Refresh() {}
    virtual void ChangedOrientation(engine::ScreenOrientation /*orientation*/) {}
};

// A background: at most one is shown at a time.
template <class TYPE>
class BackgroundUI : public MonoCache {
public:
    virtual TYPE Type() const = 0;
    virtual void Init() {}
    virtual void UnInit() {}
    virtual void Active() {}
    virtual void Deactive() {}
    virtual void MoveFrame() {}
    virtual void Refresh() {}
    virtual void ChangedOrientation(engine::ScreenOrientation /*orientation*/) {}
};

// A popup: any number are open, newest last.
template <class TYPE>
class PopupUI : public MonoCache {
public:
    virtual TYPE Type() const = 0;
    virtual void Init() {}
    virtual void UnInit() {}
    virtual void Active(const Params& /*param*/) {}
    virtual void Deactive() {}
    virtual void MoveFrame() {}
    virtual void Refresh() {}
    virtual void ChangedOrientation(engine::ScreenOrientation /*orientation*/) {}
    // The back key; the popup decides whether to close itself.
    virtual void CloseEvent() {}
};

}  // namespace Client::Base::UI
