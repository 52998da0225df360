/*
 * Opens an SDL window with an OpenGL context and turns SDL's event queue into changes of an
 * InputState. Create loads the SDL function table, runs the once-per-process video set-up, makes
 * the window and then the context, and hands both to a Window inside an Impl. Later calls reach
 * SDL through the table pointer kept there. PollEvents is meant to run once a frame: it starts the
 * input's frame, reports a changed size, then drains the queue. The followed finger is kept in
 * Impl, so a touch can span several frames.
 */
#include "engine/platform/window/window.h"

#include "engine/core/log.h"
#include "engine/platform/sdl/sdl_library.h"

namespace engine {

// Holds plain handles and frees nothing by itself: ~Window releases them, and until a Window
// exists Create has to clean up by hand.
struct Window::Impl {
    const SdlLibrary* sdl = nullptr;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    SDL_FingerID finger = 0;
    bool fingerDown = false;
};

namespace {

// Only a resting value. fingerDown decides whether a finger is followed, so a real finger whose id
// is 0 still works.
constexpr SDL_FingerID kNoFinger = 0;

// The video subsystem and the GL driver are set up once and stay loaded for the life of the
// process: unloading Mesa's driver when the last window closes leaks its allocations (seen under
// LeakSanitizer), and the next window, as tests make many, would load it all over again.
bool StartVideoOnce(const SdlLibrary& sdl) {
    // Set only after both steps below succeed, so a failed start is tried again by the next
    // Create.
    static bool started = false;
    if (started) return true;
    // EGL rather than GLX on X11: GLX's set-up makes and drops a context of its own just to list
    // its extensions, which with Mesa costs a driver start-up. The environment variable of the same
    // name still decides when it is set.
    sdl.SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (sdl.SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // This load holds a reference of its own. SDL counts one more for each OpenGL window, so
    // destroying the last window does not bring the count to zero and unload the driver.
    if (sdl.SDL_GL_LoadLibrary(nullptr) != 0) {
        Log::Error(std::string("window: OpenGL library: ") + sdl.SDL_GetError());
        // Balances the init above, so that a later attempt starts from the same state.
        sdl.SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    started = true;
    return true;
}

// Writes `action` only when it returns true; on false the caller must not read it. The cases are
// key codes, not scan codes, so the letters follow the keyboard layout and not the key positions.
bool KeyAction(SDL_Keycode key, InputAction& action) {
    switch (key) {
        case SDLK_LEFT: case SDLK_a: action = InputAction::swipeLeft; return true;
        case SDLK_RIGHT: case SDLK_d: action = InputAction::swipeRight; return true;
        case SDLK_UP: case SDLK_w: action = InputAction::swipeUp; return true;
        case SDLK_DOWN: case SDLK_s: action = InputAction::swipeDown; return true;
        case SDLK_SPACE: action = InputAction::doubleTap; return true;
        case SDLK_ESCAPE: case SDLK_AC_BACK: action = InputAction::back; return true;
        default: return false;
    }
}

}  // namespace

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string& error) {
    std::string why;
    const SdlLibrary* loaded = LoadSdl(&why);
    if (!loaded) {
        error = "no window: " + why;
        Log::Error("window: " + error);
        return nullptr;
    }
    const SdlLibrary& sdl = *loaded;
    // Tells SDL that the program has its own main instead of SDL's wrapper; it has to come before
    // SDL is initialised.
    sdl.SDL_SetMainReady();
    if (!StartVideoOnce(sdl)) {
        Log::Error(std::string("window: SDL video: ") + sdl.SDL_GetError());
        error = kNoDisplayError;
        return nullptr;
    }
    // The attributes must be set before the window is made: SDL reads them when it picks the
    // window's pixel format and again when it creates the context.
    sdl.SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    sdl.SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    sdl.SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    sdl.SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    sdl.SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    auto impl = std::make_unique<Impl>();
    impl->sdl = &sdl;
    impl->window = sdl.SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.width, options.height, flags);
    if (!impl->window) {
        Log::Error(std::string("window: ") + sdl.SDL_GetError());
        error = kNoDisplayError;
        return nullptr;
    }
    impl->context = sdl.SDL_GL_CreateContext(impl->window);
    if (!impl->context) {
        // The text is taken before SDL_DestroyWindow, which could replace SDL's last error.
        error = std::string("no OpenGL 3.3 core context: ") + sdl.SDL_GetError();
        Log::Error("window: " + error);
        sdl.SDL_DestroyWindow(impl->window);
        return nullptr;
    }
    sdl.SDL_GL_MakeCurrent(impl->window, impl->context);
    // Frame pacing is the game loop's job (its target frame rate), not the display's.
    sdl.SDL_GL_SetSwapInterval(0);
    Log::Info(std::string("window: ") + std::to_string(options.width) + "x" + std::to_string(options.height) + " on " +
              sdl.SDL_GetCurrentVideoDriver());
    // make_unique cannot reach the private constructor, hence the plain new.
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

// The result is dropped: Create calls LoadSdl again and reports a failure there.
void Window::Prepare() { LoadSdl(); }

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Deletes the context before the window it was made for. The video subsystem and the GL library
// stay up for the next window.
Window::~Window() {
    const SdlLibrary& sdl = *impl_->sdl;
    sdl.SDL_GL_DeleteContext(impl_->context);
    sdl.SDL_DestroyWindow(impl_->window);
}

// Asks SDL on each call and keeps no copy, so no stored size has to follow a resize.
int Window::Width() const {
    const SdlLibrary& sdl = *impl_->sdl;
    int w = 0, h = 0;
    sdl.SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return w;
}

int Window::Height() const {
    const SdlLibrary& sdl = *impl_->sdl;
    int w = 0, h = 0;
    sdl.SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return h;
}

std::string Window::VideoDriver() const {
    const SdlLibrary& sdl = *impl_->sdl;
    const char* name = sdl.SDL_GetCurrentVideoDriver();
    // SDL gives null when no video driver is running, and a std::string must not be built from
    // null.
    return name ? name : "";
}

void Window::Swap() { impl_->sdl->SDL_GL_SwapWindow(impl_->window); }

void Window::PollEvents(InputState& input) {
    const SdlLibrary& sdl = *impl_->sdl;
    // Has to come before the first Apply, or the flags set by this frame's events would be cleared
    // again.
    input.BeginFrame();
    int drawW = 0, drawH = 0, winW = 0, winH = 0;
    sdl.SDL_GL_GetDrawableSize(impl_->window, &drawW, &drawH);
    sdl.SDL_GetWindowSize(impl_->window, &winW, &winH);
    // Mouse coordinates come in window units; the pointer is in drawable pixels.
    const float scaleX = winW > 0 ? static_cast<float>(drawW) / static_cast<float>(winW) : 1.0f;
    // With 800 window units over 1600 drawable pixels the scale is 2, and a click at y 100 lands
    // at 200. A window size of 0 falls back to 1 and avoids the division.
    const float scaleY = winH > 0 ? static_cast<float>(drawH) / static_cast<float>(winH) : 1.0f;
    // Compares with what the input holds, so a fresh InputState learns the size even when no size
    // event is waiting.
    if (drawW != input.windowWidth || drawH != input.windowHeight)
        input.Apply({InputEvent::Type::resized, {}, InputAction::back, drawW, drawH});

    auto pointer = [&](InputEvent::Type type, Vec2 position) { input.Apply({type, position, InputAction::back, 0, 0}); };
    SDL_Event e;
    while (sdl.SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: input.Apply({InputEvent::Type::quit}); break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    // Refreshes the size for the finger events later in this same loop, which are
                    // scaled by it.
                    sdl.SDL_GL_GetDrawableSize(impl_->window, &drawW, &drawH);
                    input.Apply({InputEvent::Type::resized, {}, InputAction::back, drawW, drawH});
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    input.Apply({InputEvent::Type::focusLost});
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    input.Apply({InputEvent::Type::focusGained});
                }
                break;
            case SDL_KEYDOWN: {
                InputAction action;
                // Repeats of a held key are dropped, so one press gives one action.
                if (!e.key.repeat && KeyAction(e.key.keysym.sym, action))
                    input.Apply({InputEvent::Type::action, {}, action, 0, 0});
                break;
            }
            // SDL also reports touches as mouse events; those are taken from the finger events.
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    pointer(InputEvent::Type::pointerDown, {e.button.x * scaleX, e.button.y * scaleY});
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    pointer(InputEvent::Type::pointerUp, {e.button.x * scaleX, e.button.y * scaleY});
                break;
            case SDL_MOUSEMOTION:
                // No button is asked for: moves are passed on while the button is up as well.
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    pointer(InputEvent::Type::pointerMove, {e.motion.x * scaleX, e.motion.y * scaleY});
                break;
            // One pointer: the first finger down is followed until it lifts; others are ignored.
            case SDL_FINGERDOWN:
                if (!impl_->fingerDown) {
                    impl_->fingerDown = true;
                    impl_->finger = e.tfinger.fingerId;
                    // SDL gives finger positions as fractions of the window, so they are
                    // multiplied by the drawable size: x 0.5 of 960 pixels is 480.
                    pointer(InputEvent::Type::pointerDown, {e.tfinger.x * drawW, e.tfinger.y * drawH});
                }
                break;
            case SDL_FINGERMOTION:
                if (impl_->fingerDown && e.tfinger.fingerId == impl_->finger)
                    pointer(InputEvent::Type::pointerMove, {e.tfinger.x * drawW, e.tfinger.y * drawH});
                break;
            case SDL_FINGERUP:
                // The lift of an ignored finger has another id and must not end the followed
                // touch.
                if (impl_->fingerDown && e.tfinger.fingerId == impl_->finger) {
                    impl_->fingerDown = false;
                    impl_->finger = kNoFinger;
                    pointer(InputEvent::Type::pointerUp, {e.tfinger.x * drawW, e.tfinger.y * drawH});
                }
                break;
            default: break;
        }
    }
}

}  // namespace engine
