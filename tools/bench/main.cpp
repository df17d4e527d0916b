// The speed benchmark: loads the first cargo level as the game does (the gameplay scene, the city with its
// traffic, the mode's scene), then replays one fixed drive of the level's tractor through downtown with the
// traffic running, off screen, with no frame cap and waiting for each frame to be drawn: once at graphics
// level 3 and once at level 0 as the game sets them up, and once more with no drawing on one core. The last
// line is one JSON object: fps_low, fps_high, p99_over_median, triangles, draws, simulation_speed,
// level_load_seconds, peak_rss_mib. Run it with four cores (taskset, LP_NUM_THREADS=4) at 1280x720.
//
//   bench [--width W] [--height H] [--shots DIR] [--simulation]
//   bench --tour [--frames N] [--width W] [--height H] [--quality Q] [--scale S] [--shadows 0|1] [--shots DIR]
//                [--path NAME] [--map FILE]
// --tour flies fixed camera paths over every district and the countryside instead, with the tractor and the
// car in view, and prints what each frame of each path cost: its wall time, the main thread's drawing and the
// whole process's CPU (which wanders less than the wall time on a busy machine); --scale overrides the
// quality's render scale and --shadows 0 switches the sun's shadows off, to tell the cost of pixels and of the
// shadow pass from that of the geometry. --map writes the map picture and stops. --simulation plays the drawn
// passes' frames without drawing, then times only the pass with no drawing and prints its speed: a short run to
// profile the simulation alone (a profiler can collect just simulatedPass). SDL_VIDEODRIVER=offscreen is set
// when unset.
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <numeric>
#include <string>
#include <vector>

#include <sched.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <time.h>

#include "content/Game.h"
#include "content/models/vehicles/Car.h"
#include "content/models/vehicles/Tractor.h"
#include "content/models/vehicles/VehicleAssembly.h"
#include "content/world/District.h"
#include "content/world/MapPicture.h"
#include "content/world/Terrain.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/App.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Quality.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/storage/Preferences.h"
#include "game/levels/GameManager.h"
#include "game/levels/Keys.h"
#include "game/menu/MenuManager.h"
#include "game/menu/settings/DynamicResolutionController.h"

using namespace hy;

namespace {

/// Where the vehicles and the camera are at a point t (0..1) of a path.
struct PathPose {
    Vec3 tractor{0};
    float tractorYaw = 0;
    Vec3 car{0};
    float carYaw = 0;
    Vec3 eye{0};
    Vec3 at{0};
};

struct Path {
    std::string name;
    std::function<PathPose(float)> at;
};

Vec3 lerp3(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

/// Chasing the tractor along a straight from a to b at road height, the car a few lengths ahead.
Path chase(const std::string& name, const world::District& d, Vec3 a, Vec3 b) {
    return {name, [&d, a, b](float t) {
                PathPose q;
                q.tractor = lerp3(a, b, t);
                q.tractor.y = world::groundHeight(d, q.tractor.x, q.tractor.z);
                Vec3 dir = glm::normalize(b - a);
                q.tractorYaw = std::atan2(dir.x, dir.z) * kRad2Deg;
                q.car = q.tractor + dir * 16.f;
                q.carYaw = q.tractorYaw;
                q.eye = q.tractor - dir * 11.f + Vec3(0, 4.5f, 0);
                q.at = q.tractor + dir * 6.f + Vec3(0, 1.8f, 0);
                return q;
            }};
}

std::vector<Path> paths(const world::District& d) {
    std::vector<Path> p;
    // Chasing the tractor east along the main avenue, the car a few lengths ahead in the next lane.
    p.push_back({"avenue-chase", [](float t) {
                     PathPose q;
                     q.tractor = lerp3({-140, 0, -4.6f}, {140, 0, -4.6f}, t);
                     q.tractorYaw = 90;
                     q.car = q.tractor + Vec3(16, 0, -3.2f);
                     q.carYaw = 90;
                     q.eye = q.tractor + Vec3(-11, 4.5f, 0);
                     q.at = q.tractor + Vec3(6, 1.8f, 0);
                     return q;
                 }});
    // A driver's eyes in the car, going north up High Street behind the tractor.
    p.push_back({"street-driver", [](float t) {
                     PathPose q;
                     q.car = lerp3({1.9f, 0, -90}, {1.9f, 0, 90}, t);
                     q.carYaw = 0;
                     q.tractor = q.car + Vec3(0, 0, 18);
                     q.eye = q.car + Vec3(-0.35f, 1.2f, 0.1f);
                     q.at = q.eye + Vec3(0, -0.05f, 10);
                     return q;
                 }});
    // Turning around the depot yard: the tractor by its trailer, the camera swinging round.
    p.push_back({"depot-orbit", [](float t) {
                     PathPose q;
                     q.tractor = {104, 0, -74};
                     q.car = {112, 0, -94};
                     q.carYaw = 10;
                     float a = t * 2 * kPi;
                     q.eye = q.tractor + Vec3(std::cos(a) * 18, 6, std::sin(a) * 18);
                     q.at = q.tractor + Vec3(0, 1.5f, 0);
                     return q;
                 }});
    // High over the roofs, looking across the whole district.
    p.push_back({"overview", [](float t) {
                     PathPose q;
                     q.tractor = {-20, 0, -4.6f};
                     q.tractorYaw = 90;
                     q.car = {-40, 0, -95.4f};
                     q.carYaw = 90;
                     float a = -2.2f + t * 1.2f;
                     q.eye = Vec3(std::cos(a) * 120, 45, std::sin(a) * 120);
                     q.at = {0, 0, 0};
                     return q;
                 }});
    p.push_back(chase("suburb-chase", d, {-150, 0, 188.25f}, {150, 0, 188.25f}));
    // Up a suburban street and along one, the houses and gardens on both sides and the rows beyond.
    p.push_back(chase("suburb-north", d, {81.9f, 0, 105}, {81.9f, 0, 275}));
    p.push_back(chase("suburb-oak", d, {150, 0, 278.1f}, {-150, 0, 278.1f}));
    p.push_back(chase("ring-chase", d, {275.25f, 0, -80}, {275.25f, 0, 170}));
    p.push_back(chase("industry-chase", d, {392, 0, -80}, {392, 0, 180}));
    p.push_back(chase("docks-chase", d, {400, 0, -432}, {620, 0, -432}));
    p.push_back(chase("quay-chase", d, {380, 0, -498}, {640, 0, -498}));
    p.push_back(chase("country-chase", d, {-300, 0, -1.9f}, {-530, 0, -1.9f}));
    p.push_back({"country-overview", [](float t) {
                     PathPose q;
                     q.tractor = {-540, 0, 0};
                     q.car = {-560, 0, 250};
                     q.eye = Vec3(-420 - 60 * t, 70, 120);
                     q.at = {-600, 0, 250};
                     return q;
                 }});
    p.push_back({"belt-overview", [](float t) {
                     PathPose q;
                     q.tractor = {-330, 0, -1.9f};
                     q.tractorYaw = -90;
                     q.car = {-360, 0, -1.9f};
                     q.eye = Vec3(-300, 40, -80 + t);
                     q.at = {-400, 0, 0};
                     return q;
                 }});
    p.push_back({"map-overview", [](float t) {
                     PathPose q;
                     q.tractor = {-20, 0, -4.6f};
                     q.car = {-40, 0, -95.4f};
                     q.eye = Vec3(0, 900 + t, -700);
                     q.at = {0, 0, 0};
                     return q;
                 }});
    return p;
}

int usage(const char* why) {
    if (why) std::fprintf(stderr, "bench: %s\n", why);
    std::fprintf(stderr,
                 "usage: bench [--width W] [--height H] [--shots DIR] [--simulation]\n"
                 "       bench --tour [--frames N] [--width W] [--height H] [--quality Q] [--scale S] [--shadows 0|1]\n"
                 "                    [--shots DIR] [--path NAME] [--map FILE]\n");
    return 2;
}

/// CPU time of the process or of the calling thread, in milliseconds: what a pass cost whatever else the
/// machine is running.
double cpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t i = std::min(v.size() - 1, size_t(q * double(v.size() - 1) + 0.5));
    return v[i];
}

}  // namespace

/// Flies the camera paths over the city and prints a table of frame costs.
static int tour(int argc, char** argv) {
    int frames = 60, width = 1280, height = 720, level = 3;
    float scale = 0;
    bool shadows = true;
    std::string shots, only, mapFile;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        if (i + 1 >= argc) return usage(("missing a value after " + a).c_str());
        std::string v = argv[++i];
        if (a == "--frames")
            frames = std::max(1, std::atoi(v.c_str()));
        else if (a == "--width")
            width = std::max(16, std::atoi(v.c_str()));
        else if (a == "--height")
            height = std::max(16, std::atoi(v.c_str()));
        else if (a == "--quality")
            level = std::atoi(v.c_str());
        else if (a == "--scale")
            scale = float(std::atof(v.c_str()));
        else if (a == "--shadows")
            shadows = v != "0";
        else if (a == "--shots")
            shots = v;
        else if (a == "--path")
            only = v;
        else if (a == "--map")
            mapFile = v;
        else
            return usage(("unknown option " + a).c_str());
    }
    platform::AppConfig config;
    config.width = width;
    config.height = height;
    config.resizable = false;
    platform::App app(config);
    if (!app.start()) return 1;
    quality::setLevel(level);
    if (scale > 0) quality::setRenderScale(scale);
    fmt::print("drawing: {}\n", graphics::describe());

    scenes::add("Bench", 0, [](SceneBuild&) {});
    scenes::load("Bench");
    runtime::frame(0.016f);

    Object& sunObj = Object::create("Sun");
    Light& sun = sunObj.add<Light>();
    sun.shadows = shadows ? LightShadows::Soft : LightShadows::None;
    sunObj.transform().setRotation(euler(48, 150, 0));
    renderSettings().sun = Ref<Light>(sun);
    Object& camObj = Object::create("Main Camera");
    camObj.tag = "MainCamera";
    Camera& cam = camObj.add<Camera>();
    cam.farClipPlane = 330;

    auto t0 = std::chrono::steady_clock::now();
    const world::District d = world::city();
    if (!mapFile.empty()) {
        auto pic = world::drawMapPicture(d, world::mapFrameOf(d, 1));
        return pic->savePng(mapFile) ? 0 : 1;
    }
    world::buildDistrict(d);
    double buildMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    const auto& ds = world::lastDistrictStats();
    fmt::print("district: {} areas, {} triangles, {} buildings, {} parked cars, built in {:.0f} ms\n", ds.areas,
               ds.triangles, ds.buildings, ds.parkedCars, buildMs);

    auto tractorModel = models::makeTractor();
    auto carModel = models::makeCar();
    Object& tractor = models::assembleVehicle(tractorModel);
    Object& car = models::assembleVehicle(carModel);

    auto place = [&](const PathPose& q) {
        tractor.transform().setPosition(q.tractor);
        tractor.transform().setRotation(euler(0, q.tractorYaw, 0));
        car.transform().setPosition(q.car);
        car.transform().setRotation(euler(0, q.carYaw, 0));
        camObj.transform().setPosition(q.eye);
        camObj.transform().lookAt(q.at);
    };

    fmt::print("{:<15} {:>8} {:>8} {:>8} {:>8} {:>9} {:>7} {:>7} {:>7} {:>7} {:>7}\n", "path", "mean ms", "p50", "p95",
               "max", "triangles", "draws", "shadow", "redraws", "cpu ms", "all cpu");
    std::vector<double> all;
    for (const Path& path : paths(d)) {
        if (!only.empty() && path.name != only) continue;
        cam.farClipPlane = path.name == "map-overview" ? 3000.f : 330.f;
        // Two frames to settle uploads and shader variants before timing.
        for (int w = 0; w < 2; ++w) {
            place(path.at(0));
            app.frame();
            graphics::finish();
        }
        std::vector<double> ms;
        double tris = 0, draws = 0, shadow = 0;
        int redraws = 0;
        double cpu = 0;
        const double process0 = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
        for (int f = 0; f < frames; ++f) {
            place(path.at(frames > 1 ? float(f) / float(frames - 1) : 0.f));
            auto a = std::chrono::steady_clock::now();
            app.frame();
            graphics::finish();
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - a).count());
            const auto& st = graphics::stats();
            tris += double(st.triangles);
            draws += st.draws;
            shadow += st.shadowDraws;
            redraws += st.shadowCacheRedrawn ? 1 : 0;
            cpu += st.renderMs;
            if (!shots.empty() && (f == frames / 2))
                graphics::savePng(fmt::format("{}/bench-{}.png", shots, path.name));
        }
        const double processMs = (cpuMs(CLOCK_PROCESS_CPUTIME_ID) - process0) / frames;
        double mean = std::accumulate(ms.begin(), ms.end(), 0.0) / double(ms.size());
        fmt::print("{:<15} {:>8.1f} {:>8.1f} {:>8.1f} {:>8.1f} {:>9.0f} {:>7.0f} {:>7.0f} {:>7} {:>7.1f} {:>7.1f}\n",
                   path.name, mean, percentile(ms, 0.5), percentile(ms, 0.95), percentile(ms, 1.0), tris / frames,
                   draws / frames, shadow / frames, redraws, cpu / frames, processMs);
        all.insert(all.end(), ms.begin(), ms.end());
    }
    if (all.empty()) return usage("no such path");
    double mean = std::accumulate(all.begin(), all.end(), 0.0) / double(all.size());
    fmt::print("{:<15} {:>8.1f} {:>8.1f} {:>8.1f} {:>8.1f}\n", "all", mean, percentile(all, 0.5), percentile(all, 0.95),
               percentile(all, 1.0));
    int errors = log::errorCount();
    runtime::shutdown();
    return errors ? 1 : 0;
}

namespace {

/// The drive: the tractor at 13 m/s east along the main avenue, left into High Street and north up it.
constexpr float kDriveSeconds = 8;
constexpr float kDriveSpeed = 13;
/// Frames a game second while drawing (each frame waits for its picture), and with no drawing.
constexpr float kDrawnFps = 30;
constexpr float kSimulatedFps = 60;

struct DrivePose {
    Vec3 position{0};
    float yaw = 0;
};

/// The drive's way through downtown: the avenue's eastbound lane, a quarter circle into the northbound lane
/// of High Street, and up it.
const std::vector<Vec3>& driveWay() {
    static const std::vector<Vec3> way = [] {
        std::vector<Vec3> w{{-50, 0, -4.6f}};
        const Vec3 centre{-4.6f, 0, 1.9f};
        const float r = 6.5f;
        for (int k = 0; k <= 12; ++k) {
            float a = -kPi / 2 + kPi / 2 * float(k) / 12;
            w.push_back(centre + Vec3(std::cos(a) * r, 0, std::sin(a) * r));
        }
        w.push_back({1.9f, 0, 80});
        return w;
    }();
    return way;
}

/// Where the tractor is `seconds` into the drive.
DrivePose driveAt(float seconds) {
    const auto& w = driveWay();
    float left = std::clamp(seconds, 0.f, kDriveSeconds) * kDriveSpeed;
    for (size_t k = 0; k + 1 < w.size(); ++k) {
        Vec3 d = w[k + 1] - w[k];
        float len = glm::length(d);
        if (left <= len || k + 2 == w.size()) {
            Vec3 dir = d / len;
            return {w[k] + dir * std::min(left, len), std::atan2(dir.x, dir.z) * kRad2Deg};
        }
        left -= len;
    }
    return {w.back(), 0};
}

struct Drive {
    Ref<Object> vehicle;
    Ref<Object> camera;
    Vec3 eyeBehind{0};  // the chase camera's smoothed place
};

/// Puts the tractor where the drive is at `seconds` (kinematic, so that it shoves traffic as a driven
/// vehicle would) and the chase camera behind it.
void placeDrive(Drive& d, float seconds, bool snap) {
    DrivePose p = driveAt(seconds);
    Transform& t = d.vehicle->transform();
    t.setPosition(p.position);
    t.setRotation(euler(0, p.yaw, 0));
    Vec3 fwd{std::sin(p.yaw * kDeg2Rad), 0, std::cos(p.yaw * kDeg2Rad)};
    Vec3 eye = p.position - fwd * 11.f + Vec3(0, 4.5f, 0);
    d.eyeBehind = snap ? eye : glm::mix(d.eyeBehind, eye, 0.2f);
    d.camera->transform().setPosition(d.eyeBehind);
    d.camera->transform().lookAt(p.position + fwd * 6.f + Vec3(0, 1.8f, 0));
}

struct Pass {
    double fps = 0, p99OverMedian = 0, triangles = 0, draws = 0;
};

/// Drives the drive once at the current graphics level, drawing every frame and waiting for it.
Pass drawnPass(platform::App& app, Drive& d, const std::string& shots, const std::string& name) {
    const int frames = int(kDriveSeconds * kDrawnFps);
    // Two frames to settle uploads and shader variants before timing.
    for (int w = 0; w < 2; ++w) {
        placeDrive(d, 0, true);
        app.frame();
        graphics::finish();
    }
    std::vector<double> ms;
    Pass r;
    // How many frames drew the 3D view at each size: the dynamic resolution may shrink it.
    std::map<std::pair<int, int>, int> sizes;
    const double process0 = cpuMs(CLOCK_PROCESS_CPUTIME_ID), main0 = cpuMs(CLOCK_THREAD_CPUTIME_ID);
    for (int f = 0; f < frames; ++f) {
        placeDrive(d, float(f) / kDrawnFps, f == 0);
        auto a = std::chrono::steady_clock::now();
        app.frame();
        graphics::finish();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - a).count());
        const auto& st = graphics::stats();
        r.triangles += double(st.triangles) / frames;
        r.draws += double(st.draws) / frames;
        ++sizes[{st.renderWidth, st.renderHeight}];
        if (!shots.empty() && f % (frames / 4) == 0)
            graphics::savePng(fmt::format("{}/drive-{}-{}.png", shots, name, f / (frames / 4)));
    }
    const double processMs = (cpuMs(CLOCK_PROCESS_CPUTIME_ID) - process0) / frames,
                 mainMs = (cpuMs(CLOCK_THREAD_CPUTIME_ID) - main0) / frames;
    double total = std::accumulate(ms.begin(), ms.end(), 0.0);
    r.fps = double(frames) / (total / 1000);
    r.p99OverMedian = percentile(ms, 0.99) / percentile(ms, 0.5);
    std::string views;
    for (const auto& [size, count] : sizes)
        views += fmt::format("{}{}x{} in {}", views.empty() ? "" : ", ", size.first, size.second, count);
    fmt::print(
        "{:<8} {:>6.1f} fps  p50 {:>6.1f} ms  p99 {:>6.1f} ms  max {:>6.1f} ms  {:>7.0f} triangles  {:>4.0f} draws  "
        "cpu a frame {:>5.1f} ms, {:>5.1f} on the main thread; the 3D view {}\n",
        name, r.fps, percentile(ms, 0.5), percentile(ms, 0.99), percentile(ms, 1.0), r.triangles, r.draws, processMs,
        mainMs, views);
    return r;
}

/// Drives the drive as a drawn pass does, frame for frame, but with no drawing: what --simulation runs
/// first in place of the two drawn passes, so that its timed pass starts from the same state.
void undrawnPass(Drive& d) {
    const bool was = graphics::drawing();
    graphics::setDrawing(false);
    const int frames = int(kDriveSeconds * kDrawnFps);
    for (int f = -2; f < frames; ++f) {
        placeDrive(d, std::max(0.f, float(f) / kDrawnFps), f <= 0);
        input::beginFrame();
        runtime::frame(1 / kDrawnFps);
    }
    graphics::setDrawing(was);
}

/// Drives the drive once with no drawing, 60 frames a game second, on one core, and returns the wall seconds
/// it took.
double simulatedPass(Drive& d) {
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    if (sched_getaffinity(0, sizeof cpus, &cpus) == 0) {
        for (int c = 0; c < CPU_SETSIZE; ++c)
            if (CPU_ISSET(c, &cpus)) {
                CPU_ZERO(&cpus);
                CPU_SET(c, &cpus);
                sched_setaffinity(0, sizeof cpus, &cpus);
                break;
            }
    }
    graphics::setDrawing(false);
    const int frames = int(kDriveSeconds * kSimulatedFps);
    auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f) {
        placeDrive(d, float(f) / kSimulatedFps, f == 0);
        input::beginFrame();
        runtime::frame(1 / kSimulatedFps);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// Sets the graphics level as the game does when a level starts (the stored setting, the quality and the
/// gameplay hub's changes for it).
void setGraphics(int level) {
    prefs::setInt(PrefKeys::GL, level);
    quality::setLevel(level);
    if (auto hub = GameManager::instance) hub->GraphicsRelatedChanges();
}

/// The dynamic resolution as a game started at `level` has it: the full view size and that level's frame
/// budget, not whatever the controller shrank to while an earlier pass missed its own budget.
void freshDynamicResolution(int level) {
    for (auto& c : Object::findAllOfType<DynamicResolutionController>()) {
        c->m_widthScale = c->maxResolutionWidthScale;
        c->m_heightScale = c->maxResolutionHeightScale;
        c->targetFPS = DynamicResolutionController::targetFor(level);
    }
    quality::resizeBuffers(1, 1);
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (argc > 1 && std::string(argv[1]) == "--tour") return tour(argc, argv);
    int width = 1280, height = 720;
    std::string shots;
    bool simulationOnly = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--simulation") {
            simulationOnly = true;
            continue;
        }
        if (i + 1 >= argc) return usage(("missing a value after " + a).c_str());
        std::string v = argv[++i];
        if (a == "--width")
            width = std::max(16, std::atoi(v.c_str()));
        else if (a == "--height")
            height = std::max(16, std::atoi(v.c_str()));
        else if (a == "--shots")
            shots = v;
        else
            return usage(("unknown option " + a).c_str());
    }
    auto wallStart = std::chrono::steady_clock::now();

    // A scratch data folder, so that the benchmark neither reads nor changes a player's saves.
    std::string dataDir = (std::filesystem::temp_directory_path() / "haulyard-bench-XXXXXX").string();
    if (!mkdtemp(dataDir.data())) return usage("cannot make a scratch folder");

    time::driver::setSimulatedClock(true, 1767225600);
    platform::AppConfig config;
    config.width = width;
    config.height = height;
    config.resizable = false;
    config.fixedDt = 1 / kDrawnFps;
    platform::App app(config);
    if (!app.start()) return 1;
    fmt::print("drawing: {}\n", graphics::describe());
    content::GameOptions options;
    options.seed = 7;
    options.dataDir = dataDir;
    options.windowless = false;
    options.width = width;
    options.height = height;
    if (!content::startGame(options)) return 1;
    app.frame();

    // The level as the menu starts it: the first cargo level at graphics level 3.
    MenuManager::cargoDelivery = true;
    prefs::setInt(PrefKeys::CargoDeliveryModeLevel, 0);
    prefs::setInt(PrefKeys::GL, 3);
    quality::setLevel(3);
    auto loadStart = std::chrono::steady_clock::now();
    scenes::loadAsync("GamePlay", LoadMode::Single);
    double longestLoadFrame = 0;
    int loadFrames = 0;
    auto loaded = [] {
        auto hub = GameManager::instance;
        return hub && (!hub->modeSceneLoad || hub->modeSceneLoad->isDone()) && scenes::byName("City") &&
               scenes::byName("City")->loaded && Object::findWithTag("Player") && !scenes::busy();
    };
    while (!loaded() && loadFrames < 600) {
        auto a = std::chrono::steady_clock::now();
        app.frame();
        graphics::finish();
        longestLoadFrame =
            std::max(longestLoadFrame, std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count());
        ++loadFrames;
    }
    double loadSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - loadStart).count();
    if (!loaded()) {
        log::error("the level did not load in {} frames", loadFrames);
        return 1;
    }
    fmt::print("level loaded in {:.2f} s over {} frames, the longest {:.2f} s\n", loadSeconds, loadFrames,
               longestLoadFrame);

    Drive drive;
    drive.vehicle = Object::findWithTag("Player");
    if (auto rb = drive.vehicle->get<Rigidbody>()) rb->isKinematic = true;
    Object& camObj = Object::create("Bench Camera");
    camObj.tag = "MainCamera";
    Camera& cam = camObj.add<Camera>();
    cam.farClipPlane = 330;
    cam.priority = 1000;
    drive.camera = camObj.ref();

    if (simulationOnly) {
        setGraphics(3);
        undrawnPass(drive);
        setGraphics(0);
        undrawnPass(drive);
        double wall = simulatedPass(drive);
        int errors = log::errorCount();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
        std::fflush(stderr);
        std::printf("%s\n", nlohmann::json{{"simulation_speed", std::round(kDriveSeconds / wall * 100) / 100},
                                           {"errors", errors}}
                                .dump()
                                .c_str());
        std::fflush(stdout);
        std::_Exit(errors ? 1 : 0);
    }

    // Level 3 is timed at full size: the game's dynamic resolution, which shrinks the 3D view while frames
    // miss the level's budget, is left out of it. Level 0 is timed as the game sets it up, from the size a game
    // started at level 0 has.
    setGraphics(3);
    cam.allowDynamicResolution = false;
    Pass high = drawnPass(app, drive, shots, "level-3");
    cam.allowDynamicResolution = true;
    setGraphics(0);
    freshDynamicResolution(0);
    Pass low = drawnPass(app, drive, shots, "level-0");

    // The same drive with no drawing, 60 frames a game second, on one core.
    double simWall = simulatedPass(drive);

    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    auto round2 = [](double v) { return std::round(v * 100) / 100; };
    nlohmann::json out = {{"fps_low", round2(low.fps)},
                          {"fps_high", round2(high.fps)},
                          {"p99_over_median", round2(high.p99OverMedian)},
                          {"triangles", std::lround(high.triangles)},
                          {"draws", std::lround(high.draws)},
                          {"simulation_speed", round2(kDriveSeconds / simWall)},
                          {"level_load_seconds", round2(loadSeconds)},
                          {"peak_rss_mib", round2(double(ru.ru_maxrss) / 1024)}};
    int errors = log::errorCount();
    fmt::print("took {:.1f} s, {} errors logged\n",
               std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count(), errors);
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    std::fflush(stderr);
    std::printf("%s\n", out.dump().c_str());
    std::fflush(stdout);
    std::_Exit(errors ? 1 : 0);
}
