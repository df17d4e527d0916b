#pragma once
#include <functional>
#include <string>

#include "engine/platform/Options.h"

namespace hy::platform {

/// Hands the pages left free in the allocator's heaps back to the system: after a load, or after work on
/// other threads, whose heaps keep what they free for those threads.
void releaseFreedMemory();

struct AppConfig {
    std::string title = "Haulyard";
    int width = 1280, height = 720;
    /// No window: fixed dt per frame, as fast as the processor allows, drawing only for screenshots.
    bool headless = false;
    /// Seconds a frame; 0 = real time (headless runs use 1/60 when 0).
    float fixedDt = 0;
    /// Frames a second to cap at; 0 = uncapped (screen::setTargetFrameRate changes it later).
    int targetFps = 0;
    bool vsync = false;
    bool resizable = true;
};

/// Opens the window (or the off-screen context) and runs the frame loop: each frame it starts input's
/// frame, pumps SDL events to input, tells the runtime of focus changes (losing focus releases every
/// held control and pauses), runs the runtime's frame (drawing is part of it) and shows the picture.
/// F11 switches full screen. One at a time.
class App {
public:
    explicit App(AppConfig config = {});
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    /// Opens the window and drawing. False when there is no usable OpenGL ES 3 (one line is printed).
    bool start();
    /// Runs frames until quit() or the window closes, or `keepGoing` returns false. Returns the exit status.
    int run(const std::function<bool()>& keepGoing = {});
    /// One frame: events, runtime::frame, drawing, present.
    void frame();
    void quit(int status = 0);
    bool quitting() const { return quit_; }

    /// Saves a PNG of the next frame drawn (in headless mode, draws one off screen for it).
    void requestScreenshot(const std::string& path);
    /// Draws the current scene and UI now and saves them. False when there is no drawing or the file cannot
    /// be written.
    bool screenshot(const std::string& path);

    /// Follows a full-screen switch or a requested resolution (called through screen::setResolution and
    /// screen::setFullScreen; 0 × 0 keeps the size).
    void applyResolution(int width, int height, bool fullScreen);

    /// As if the window system reported them, for tools that play the game: the window resized (a drag
    /// of its border), and the focus lost or regained.
    void resizeWindow(int width, int height);
    void postFocusChange(bool focused);

    const AppConfig& config() const { return config_; }
    bool headless() const { return config_.headless; }
    static App* current();

private:
    struct Impl;
    Impl* impl_ = nullptr;
    AppConfig config_;
    bool quit_ = false;
    int status_ = 0;
};

/// Builds the app configuration from parsed options (size and data folder applied).
AppConfig configFrom(const Options& options, AppConfig base = {});

}  // namespace hy::platform
