#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform.h"

namespace engine::sdl {

// The desktop back end: a real resizable window (portrait 540x960 unless told otherwise), the
// mouse as the one pointer (y flipped, HiDPI points scaled to drawable pixels), Escape and AC_BACK
// as the back key, window close as quit, minimise and restore as pause and resume, focus events,
// the screen saver off, and pacing to the target frame rate. Frames are drawn into the RGBA
// framebuffer and shown by Present.
class SdlPlatform : public Platform {
public:
    struct Options {
        int width = 540;
        int height = 960;
        std::string title = "Spider";
        bool hidden = false;
    };

    // Check ok() after construction; on failure an error is logged and nothing is open.
    explicit SdlPlatform(Options options);
    SdlPlatform();
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    bool ok() const;
    std::string_view videoDriver() const;

    std::string_view name() const override { return "sdl"; }
    int initialWidth() const override;
    int initialHeight() const override;
    void PollEvents(std::vector<PlatformEvent>& out) override;
    double FrameDelta() override;
    Framebuffer& framebuffer() override { return framebuffer_; }
    void Present() override;
    void Pace(int fps) override;
    void WaitForEvents() override;

    // Development and tests: resize the window, ask to close it.
    void ResizeWindow(int width, int height);
    void RequestClose();

private:
    struct State;
    void UpdateDrawableSize(std::vector<PlatformEvent>* out);

    std::unique_ptr<State> state_;
    Framebuffer framebuffer_;
};

}  // namespace engine::sdl
