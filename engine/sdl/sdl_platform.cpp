/*
 * Owns the SDL window, renderer and texture, and turns SDL's event queue into PlatformEvents.
 * PollEvents converts pointer positions with the cached drawable size, which UpdateDrawableSize
 * refreshes together with the framebuffer's size. FrameDelta marks the start of a frame, Present
 * uploads and shows the framebuffer, and Pace sleeps off the time left since that mark, so Pace
 * relies on FrameDelta having run in the same frame. Set-up can stop part way, in which case ok()
 * is false.
 */
#include "engine/sdl/sdl_platform.h"

#include <SDL.h>

#include <algorithm>

#include "engine/base/log.h"
#include "engine/sdl/pointer_mapping.h"

namespace engine::sdl {

namespace {
constexpr std::string_view kCategory = "sdl";
}

struct SdlPlatform::State {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    // The size the texture was last created for; Present compares it with the framebuffer to know
    // when a new one is needed.
    int texture_width = 0;
    int texture_height = 0;
    // The last usable drawable size in pixels, kept while the window is minimised.
    int drawable_width = 0;
    int drawable_height = 0;
    bool minimised = false;
    bool initialised = false;
    // Both are performance counter ticks, not seconds; dividing by the counter's frequency gives
    // seconds.
    uint64_t last_counter = 0;
    uint64_t frame_start = 0;
    std::string driver;
    FingerFilter fingers;
};

SdlPlatform::SdlPlatform() : SdlPlatform(Options{}) {}

// A step that fails for good logs and returns, leaving the later handles null; the destructor
// still releases what was made.
SdlPlatform::SdlPlatform(Options options) : state_(std::make_unique<State>()) {
    // Touches arrive as finger events only: no mouse events made from touches, nor the reverse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(kCategory, std::string("cannot start SDL video: ") + SDL_GetError());
        return;
    }
    state_->initialised = true;
    if (const char* driver = SDL_GetCurrentVideoDriver()) state_->driver = driver;
    SDL_DisableScreenSaver();
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    // The size is in points: with HiDPI allowed, the drawable measured below can be larger.
    // Anything under 1 is raised to 1.
    state_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      std::max(options.width, 1), std::max(options.height, 1), flags);
    if (!state_->window) {
        Log::Error(kCategory, std::string("cannot open a window: ") + SDL_GetError());
        return;
    }
    state_->renderer = SDL_CreateRenderer(state_->window, -1, SDL_RENDERER_ACCELERATED);
    if (!state_->renderer) {
        Log::Info(kCategory, std::string("no accelerated renderer (") + SDL_GetError() + "); using software");
        state_->renderer = SDL_CreateRenderer(state_->window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!state_->renderer) {
        Log::Error(kCategory, std::string("cannot create a renderer: ") + SDL_GetError());
        return;
    }
    // No event list is passed, as the first size is read through initialWidth and initialHeight.
    // The call also gives the framebuffer its first size.
    UpdateDrawableSize(nullptr);
    // Starts the clock here, so the first FrameDelta measures from the end of set-up and not from
    // counter zero.
    state_->last_counter = SDL_GetPerformanceCounter();
    state_->frame_start = state_->last_counter;
}

SdlPlatform::~SdlPlatform() {
    // Released in reverse order of creation, each object before the one it was made from.
    if (state_->texture) SDL_DestroyTexture(state_->texture);
    if (state_->renderer) SDL_DestroyRenderer(state_->renderer);
    if (state_->window) SDL_DestroyWindow(state_->window);
    if (state_->initialised) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        // The last user of SDL also frees what SDL_Init set up beside the subsystems.
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }
}

bool SdlPlatform::ok() const { return state_->window && state_->renderer; }
std::string_view SdlPlatform::videoDriver() const { return state_->driver; }
int SdlPlatform::initialWidth() const { return state_->drawable_width; }
int SdlPlatform::initialHeight() const { return state_->drawable_height; }

void SdlPlatform::UpdateDrawableSize(std::vector<PlatformEvent>* out) {
    if (!ok()) return;
    int w = 0;
    int h = 0;
    // The renderer reports pixels; the window size, in points, stands in when that query fails or
    // yields nothing usable.
    if (SDL_GetRendererOutputSize(state_->renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        SDL_GetWindowSize(state_->window, &w, &h);
    }
    if (w <= 0 || h <= 0) return;  // minimised: keep the last size
    // One resize can bring both SIZE_CHANGED and RESIZED; the second finds the same size and stops
    // here, so a single Size event goes out.
    if (w == state_->drawable_width && h == state_->drawable_height) return;
    state_->drawable_width = w;
    state_->drawable_height = h;
    // Resized before the event is queued, so the framebuffer already fits when the event is
    // handled.
    framebuffer_.Resize(w, h);
    if (out) out->push_back(PlatformEvent::Size(w, h));
}

void SdlPlatform::PollEvents(std::vector<PlatformEvent>& out) {
    if (!state_->initialised) return;
    SDL_Event e;
    // Drains the whole queue, appending to out in arrival order without clearing what it already
    // holds.
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: out.push_back(PlatformEvent::QuitRequest(QuitSource::WindowClose)); break;
            // Both stages of going to the background report a pause, so Paused(true) can arrive
            // twice before one Paused(false).
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND: out.push_back(PlatformEvent::Paused(true)); break;
            case SDL_APP_DIDENTERFOREGROUND: out.push_back(PlatformEvent::Paused(false)); break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        out.push_back(PlatformEvent::QuitRequest(QuitSource::WindowClose));
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED: UpdateDrawableSize(&out); break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        state_->minimised = true;
                        out.push_back(PlatformEvent::Paused(true));
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        // SDL also sends RESTORED when a window leaves the maximised state;
                        // without the flag that would report a resume with no pause before it.
                        if (state_->minimised) {
                            state_->minimised = false;
                            out.push_back(PlatformEvent::Paused(false));
                        }
                        UpdateDrawableSize(&out);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: out.push_back(PlatformEvent::Focused(true)); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // A finger still down no longer owns the pointer, so its later moves and
                        // lift are dropped until it touches again.
                        state_->fingers.Reset();  // the engine cancels the touch
                        out.push_back(PlatformEvent::Focused(false));
                        break;
                    default: break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION: {
                // Only the left button acts as the pointer; motion passes whether or not a button
                // is held.
                if ((e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) &&
                    e.button.button != SDL_BUTTON_LEFT) {
                    break;
                }
                // Mouse events SDL made from a touch: the finger events carry it already.
                if ((e.type == SDL_MOUSEMOTION ? e.motion.which : e.button.which) == SDL_TOUCH_MOUSEID) break;
                int ww = 0;
                int wh = 0;
                // Mouse positions are in window points. In a 500x400 window with a 1000x800
                // drawable, the point (100, 50) becomes (200, 800 - 100) = (200, 700).
                SDL_GetWindowSize(state_->window, &ww, &wh);
                const float x = static_cast<float>(e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x);
                const float y = static_cast<float>(e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y);
                const Vector2 p = PointerFromWindow(x, y, ww, wh, state_->drawable_width, state_->drawable_height);
                const auto type = e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Type::Down
                                  : e.type == SDL_MOUSEBUTTONUP ? PointerEvent::Type::Up
                                                                : PointerEvent::Type::Move;
                out.push_back(PlatformEvent::Pointer(type, p));
                break;
            }
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                int ww = 0;
                int wh = 0;
                int mx = 0;
                int my = 0;
                SDL_GetWindowSize(state_->window, &ww, &wh);
                // The event's x and y hold the amount turned, not a place, so the position comes
                // from the current mouse state.
                SDL_GetMouseState(&mx, &my);
                PlatformEvent wheel = PlatformEvent::Pointer(
                    PointerEvent::Type::Wheel, PointerFromWindow(static_cast<float>(mx), static_cast<float>(my), ww, wh,
                                                                 state_->drawable_width, state_->drawable_height));
                // Flipped means the amounts arrive inverted, as with natural scrolling; a flipped
                // 3 becomes -3, so the sign follows the wheel itself.
                const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
                wheel.pointer.scroll = {static_cast<float>(e.wheel.x) * flip, static_cast<float>(e.wheel.y) * flip};
                out.push_back(wheel);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                const auto type = e.type == SDL_FINGERDOWN ? PointerEvent::Type::Down
                                  : e.type == SDL_FINGERUP ? PointerEvent::Type::Up
                                                           : PointerEvent::Type::Move;
                // Accept also updates which finger owns the pointer, so it must run once for each
                // finger event, in order.
                if (!state_->fingers.Accept(type, static_cast<int64_t>(e.tfinger.fingerId))) break;
                out.push_back(PlatformEvent::Pointer(
                    type, PointerFromTouch(e.tfinger.x, e.tfinger.y, state_->drawable_width, state_->drawable_height)));
                break;
            }
            case SDL_KEYUP:
                // Acts on release, because a held key repeats its key-down events and would send
                // BackKey many times.
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                    out.push_back(PlatformEvent::BackKey());
                }
                break;
            default: break;
        }
    }
}

double SdlPlatform::FrameDelta() {
    // One reading ends the last frame and starts this one, so no time is lost between frames.
    const uint64_t now = SDL_GetPerformanceCounter();
    const double dt =
        static_cast<double>(now - state_->last_counter) / static_cast<double>(SDL_GetPerformanceFrequency());
    state_->last_counter = now;
    state_->frame_start = now;
    return dt;
}

void SdlPlatform::Present() {
    if (!ok() || framebuffer_.width() <= 0) return;
    // A texture's size is fixed when it is created, so a resized framebuffer needs a new one;
    // otherwise the same texture is reused every frame.
    if (!state_->texture || state_->texture_width != framebuffer_.width() ||
        state_->texture_height != framebuffer_.height()) {
        if (state_->texture) SDL_DestroyTexture(state_->texture);
        state_->texture = SDL_CreateTexture(state_->renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                            framebuffer_.width(), framebuffer_.height());
        // Recorded even when creation failed; the null texture alone makes the next Present try
        // again.
        state_->texture_width = framebuffer_.width();
        state_->texture_height = framebuffer_.height();
        if (!state_->texture) {
            Log::Once("sdl.texture", LogLevel::Error, kCategory,
                      std::string("cannot create the frame texture: ") + SDL_GetError());
            return;
        }
    }
    SDL_UpdateTexture(state_->texture, nullptr, framebuffer_.data(), framebuffer_.pitch());
    SDL_RenderClear(state_->renderer);
    SDL_RenderCopy(state_->renderer, state_->texture, nullptr, nullptr);
    SDL_RenderPresent(state_->renderer);
}

void SdlPlatform::Pace(int fps) {
    // Zero or less means no frame cap.
    if (fps <= 0) return;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - state_->frame_start) / frequency;
    // At 60 fps a frame lasts 16.67 ms; after 10 ms of work 6.67 ms remain, and the cast below
    // drops the fraction, so the delay is 6 ms.
    const double remaining = 1.0 / fps - elapsed;
    if (remaining > 0.0) SDL_Delay(static_cast<Uint32>(remaining * 1000.0));
}

void SdlPlatform::WaitForEvents() {
    // The null argument leaves the event in the queue for PollEvents; the 100 ms limit returns
    // control even when nothing arrives.
    if (state_->initialised) SDL_WaitEventTimeout(nullptr, 100);
}

void SdlPlatform::ResizeWindow(int width, int height) {
    // The framebuffer is not touched here; it follows when PollEvents handles the resulting resize
    // event.
    if (state_->window) SDL_SetWindowSize(state_->window, width, height);
}

void SdlPlatform::RequestClose() {
    SDL_Event e{};
    // Going through the queue makes this come out of PollEvents as the same QuitRequest that
    // closing the window gives.
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

}  // namespace engine::sdl
