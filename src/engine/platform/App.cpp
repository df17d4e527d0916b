#include "engine/platform/App.h"

#include "engine/core/Log.h"

namespace hy::platform {

namespace {
App* gCurrent = nullptr;
}

struct App::Impl {};

App::App(AppConfig config) : config_(std::move(config)) { gCurrent = this; }
App::~App() {
    if (gCurrent == this) gCurrent = nullptr;
}
App* App::current() { return gCurrent; }
bool App::start() {
    notBuilt();
    return false;
}
int App::run(const std::function<bool()>&) { return status_; }
void App::frame() {}
void App::quit(int status) {
    quit_ = true;
    status_ = status;
}
void App::requestScreenshot(const std::string&) {}
bool App::screenshot(const std::string&) { return false; }

AppConfig configFrom(const Options& o, AppConfig base) {
    if (o.width > 0 && o.height > 0) base.width = o.width, base.height = o.height;
    return base;
}

}  // namespace hy::platform
