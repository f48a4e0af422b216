#pragma once

#include <string_view>
#include <vector>

#include "engine/application.h"
#include "engine/framebuffer.h"
#include "engine/input.h"

namespace engine {

// Something that happened outside the game, as a back end reports it for the pump phase.
struct PlatformEvent {
    enum class Kind { Pointer, Back, Pause, Focus, Quit, ScreenSize };
    Kind kind = Kind::Pointer;
    PointerEvent pointer;  // Pointer
    bool flag = false;     // Pause: paused; Focus: focused
    int width = 0;         // ScreenSize, drawable pixels
    int height = 0;
    QuitSource quit_source = QuitSource::WindowClose;

    static PlatformEvent Pointer(PointerEvent::Type type, Vector2 position);
    static PlatformEvent BackKey();
    static PlatformEvent Paused(bool paused);
    static PlatformEvent Focused(bool focused);
    static PlatformEvent QuitRequest(QuitSource source);
    static PlatformEvent Size(int width, int height);
};

// A back end: where events, frame time and the picture come from. Game code never sees which one
// runs; only the engine and the program's main talk to it.
class Platform {
public:
    virtual ~Platform() = default;

    virtual std::string_view name() const = 0;
    // Drawable size at start.
    virtual int initialWidth() const = 0;
    virtual int initialHeight() const = 0;
    // Pump: everything that arrived since the last call, in arrival order.
    virtual void PollEvents(std::vector<PlatformEvent>& out) = 0;
    // Raw seconds for the frame that starts now (the engine clamps).
    virtual double FrameDelta() = 0;
    // Where the render hook draws; sized to the screen by the back end.
    virtual Framebuffer& framebuffer() = 0;
    // After the output phase: show the picture.
    virtual void Present() {}
    // End of frame: wait so that frames come at `fps` (0 or less: no wait).
    virtual void Pace(int /*fps*/) {}
    // While paused (minimised) no frames run; this blocks until something arrives or a short while passes.
    virtual void WaitForEvents() {}
};

}  // namespace engine
