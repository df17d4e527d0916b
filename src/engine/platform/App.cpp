#include "engine/platform/App.h"

#include <algorithm>

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"

namespace hy::platform {

namespace {
App* gCurrent = nullptr;
using Clock = std::chrono::steady_clock;
}  // namespace

struct App::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool sdlVideo = false;
    Clock::time_point last = Clock::now();
    Clock::time_point nextFrame = Clock::now();
    Clock::time_point fpsStart = Clock::now();
    int fpsFrames = 0;
    std::string screenshotPath;
    bool windowedBeforeFull = true;
    int windowedW = 0, windowedH = 0;

    bool openVideo(const AppConfig& c, bool hidden);
    void closeVideo();
    void syncSize();
    void setFullScreen(bool on);
};

namespace {
void onSetResolution(int w, int h, bool full) {
    // Recorded by Screen already; here the window follows.
    if (App* app = App::current()) app->applyResolution(w, h, full);
}
void onSetFullScreen(bool on) {
    if (App* app = App::current()) app->applyResolution(0, 0, on);
}

/// The one line printed when there is no drawing to be had.
void reportNoGl(const char* why) {
    std::fprintf(stderr, "Haulyard cannot start: it needs OpenGL ES 3.0 graphics (%s)\n", why);
}
}  // namespace

bool App::Impl::openVideo(const AppConfig& c, bool hidden) {
    if (window) return true;
    if (!sdlVideo) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            reportNoGl(SDL_GetError());
            return false;
        }
        sdlVideo = true;
        // The accelerometers, whose readings reach input as the device's tilt; none on most desktops.
        if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0)
            for (int k = 0; k < SDL_NumSensors(); ++k)
                if (SDL_SensorGetDeviceType(k) == SDL_SENSOR_ACCEL) SDL_SensorOpen(k);
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (c.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (hidden) flags |= SDL_WINDOW_HIDDEN;
    window =
        SDL_CreateWindow(c.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, c.width, c.height, flags);
    if (!window) {
        reportNoGl(SDL_GetError());
        return false;
    }
    context = SDL_GL_CreateContext(window);
    if (!context) {
        reportNoGl(SDL_GetError());
        SDL_DestroyWindow(window);
        window = nullptr;
        return false;
    }
    SDL_GL_MakeCurrent(window, context);
    SDL_GL_SetSwapInterval(c.vsync ? 1 : 0);
    if (!graphics::init()) {
        reportNoGl(graphics::describe().c_str());
        closeVideo();
        return false;
    }
    windowedW = c.width;
    windowedH = c.height;
    syncSize();
    return true;
}

void App::Impl::closeVideo() {
    if (graphics::ready()) graphics::shutdown();
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    context = nullptr;
    window = nullptr;
}

void App::Impl::syncSize() {
    if (!window) return;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    screen::driver::setWindowSize(w, h);
    graphics::setScreenSize(w, h);
    bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    screen::driver::setFullScreenFlag(full);
}

void App::Impl::setFullScreen(bool on) {
    if (!window) {
        screen::driver::setFullScreenFlag(on);
        return;
    }
    bool now = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    if (on != now) {
        if (on) SDL_GetWindowSize(window, &windowedW, &windowedH);
        SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        if (!on && windowedW > 0) SDL_SetWindowSize(window, windowedW, windowedH);
    }
    syncSize();
    // Some drivers (the off-screen one, a display without a window manager) do not change mode; the
    // game's view of it still does.
    screen::driver::setFullScreenFlag(on);
    if (on != now) log::info("Full screen {}", on ? "on" : "off");
}

namespace {

/// A level's build frees far more than it keeps (its meshes' scratch, the sound threads' notes), and the
/// allocator keeps freed memory for later: tens of megabytes that the game would hold to the end. Blocks of
/// 128 KiB and more are mapped apart, so that freeing one gives it back at once (the allocator would otherwise
/// raise that bar to the largest block freed and keep such blocks in its heaps, where they leave holes), and a
/// finished load hands back the free pages left in the heaps. The bar stays above 64 KiB: the software
/// renderer takes and frees blocks of that size for each frame's triangles, which are best kept in the heaps.
void keepLargeBlocksApart() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 128 << 10);
#endif
}
}  // namespace

void releaseFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

App::App(AppConfig config) : impl_(new Impl), config_(std::move(config)) {
    gCurrent = this;
    keepLargeBlocksApart();
    if (config_.headless && config_.fixedDt <= 0) config_.fixedDt = 1.f / 60.f;
    screen::driver::setWindowSize(config_.width, config_.height);
    graphics::setScreenSize(config_.width, config_.height);
    if (config_.targetFps > 0) screen::setTargetFrameRate(config_.targetFps);
}

App::~App() {
    impl_->closeVideo();
    if (impl_->sdlVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_SENSOR);
    screen::driver::setResolutionHandler(nullptr);
    screen::driver::setFullScreenHandler(nullptr);
    delete impl_;
    if (gCurrent == this) gCurrent = nullptr;
}

App* App::current() { return gCurrent; }

bool App::start() {
    screen::driver::setResolutionHandler(&onSetResolution);
    screen::driver::setFullScreenHandler(&onSetFullScreen);
    if (config_.headless) {
        // No display is needed: the context, when a screenshot asks for one, is off screen.
        if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        graphics::setDrawing(false);
    } else {
        if (!impl_->openVideo(config_, false)) return false;
        graphics::setDrawing(true);
    }
    impl_->last = Clock::now();
    impl_->nextFrame = impl_->last;
    return true;
}

void App::applyResolution(int w, int h, bool full) {
    if (w > 0 && h > 0) {
        // A size: in full screen only the drawing size changes (Screen keeps it); else the window follows.
        if (!full && impl_->window) {
            impl_->windowedW = w;
            impl_->windowedH = h;
            if (!(SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN)) SDL_SetWindowSize(impl_->window, w, h);
            impl_->syncSize();
        }
        if (full) log::info("Drawing at {} x {}, scaled to the window", w, h);
        return;
    }
    impl_->setFullScreen(full);
}

void App::resizeWindow(int w, int h) {
    if (!impl_->window || w <= 0 || h <= 0) return;
    SDL_SetWindowSize(impl_->window, w, h);
    // Grown where it stands, the window could run past the display's edge, where nothing can click its
    // controls: it is moved back onto the display, as a window manager would keep it there.
    SDL_Rect display{};
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(impl_->window)), &display) == 0) {
        int x = 0, y = 0;
        SDL_GetWindowPosition(impl_->window, &x, &y);
        const int nx = std::max(display.x, std::min(x, display.x + display.w - w));
        const int ny = std::max(display.y, std::min(y, display.y + display.h - h));
        if (nx != x || ny != y) SDL_SetWindowPosition(impl_->window, nx, ny);
    }
    impl_->syncSize();
}

void App::postFocusChange(bool focused) {
    if (!impl_->window) return;
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = focused ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    e.window.windowID = SDL_GetWindowID(impl_->window);
    SDL_PushEvent(&e);
}

void App::frame() {
    Impl& m = *impl_;
    auto now = Clock::now();
    float real = std::chrono::duration<float>(now - m.last).count();
    m.last = now;
    float dt = config_.fixedDt > 0 ? config_.fixedDt : std::min(real, 1.f / 3.f);

    input::beginFrame();
    if (m.sdlVideo) {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
            switch (ev.type) {
                case SDL_QUIT:
                    quit(0);
                    break;
                case SDL_WINDOWEVENT:
                    if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || ev.window.event == SDL_WINDOWEVENT_RESIZED)
                        m.syncSize();
                    if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                        input::releaseAll();
                        runtime::applicationFocus(false);
                    }
                    if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) runtime::applicationFocus(true);
                    break;
                case SDL_KEYDOWN:
                    if (ev.key.keysym.sym == SDLK_F11 && !ev.key.repeat)
                        m.setFullScreen(!(SDL_GetWindowFlags(m.window) & SDL_WINDOW_FULLSCREEN));
                    break;
                default:
                    break;
            }
            input::processSdlEvent(&ev);
        }
    }

    bool shot = !m.screenshotPath.empty();
    if (config_.headless && shot && !m.window) {
        if (!m.openVideo(config_, true)) {
            log::error("No off-screen drawing for the screenshot '{}'", m.screenshotPath);
            m.screenshotPath.clear();
            shot = false;
        }
    }
    graphics::setDrawing(!config_.headless || shot);
    const bool loading = scenes::busy();
    runtime::frame(dt);
    if (loading && !scenes::busy()) releaseFreedMemory();
    if (shot && graphics::ready()) {
        if (!graphics::savePng(m.screenshotPath)) log::error("Cannot save the screenshot '{}'", m.screenshotPath);
        m.screenshotPath.clear();
    }
    if (config_.headless) graphics::setDrawing(false);
    if (m.window && !config_.headless) {
        graphics::finishFrame();
        SDL_GL_SwapWindow(m.window);
    }

    auto end = Clock::now();
    auto& st = graphics::mutableStats();
    st.frameMs = std::chrono::duration<float, std::milli>(end - now).count();
    graphics::recordFrameTiming(st.frameMs, graphics::drawing() || !config_.headless ? st.renderMs : 0.0);
    ++m.fpsFrames;
    float span = std::chrono::duration<float>(end - m.fpsStart).count();
    if (span >= 1) {
        st.fps = float(m.fpsFrames) / span;
        m.fpsFrames = 0;
        m.fpsStart = end;
    }
    int cap = screen::targetFrameRate();
    if (!config_.headless && cap > 0) {
        m.nextFrame += std::chrono::microseconds(1000000 / cap);
        if (m.nextFrame < end) m.nextFrame = end;
        std::this_thread::sleep_until(m.nextFrame);
    }
}

int App::run(const std::function<bool()>& keepGoing) {
    while (!quit_) {
        if (keepGoing && !keepGoing()) break;
        frame();
    }
    runtime::applicationQuit();
    return status_;
}

void App::quit(int status) {
    quit_ = true;
    status_ = status;
}

void App::requestScreenshot(const std::string& path) { impl_->screenshotPath = path; }

bool App::screenshot(const std::string& path) {
    Impl& m = *impl_;
    if (!m.window && !m.openVideo(config_, true)) return false;
    // The scene and the UI over it, as the next frame would show them.
    bool was = graphics::drawing();
    graphics::setDrawing(true);
    m.syncSize();
    graphics::renderFrame(screen::windowWidth(), screen::windowHeight());
    ui::drawNow();
    bool ok = graphics::savePng(path);
    graphics::setDrawing(was);
    return ok;
}

AppConfig configFrom(const Options& o, AppConfig base) {
    if (o.width > 0 && o.height > 0) base.width = o.width, base.height = o.height;
    if (!o.dataDir.empty()) setDataDir(o.dataDir);
    if (o.verbose) log::setVerbose(true);
    return base;
}

}  // namespace hy::platform
