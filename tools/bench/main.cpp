// Drawing benchmark: flies fixed camera paths over the downtown district with the tractor and the car in
// view and prints what each frame cost. Run with SDL_VIDEODRIVER=offscreen (set when unset) for a window-less
// GLES 3 context; frames are timed to the end of drawing (the GL is waited for).
//
//   bench [--frames N] [--width W] [--height H] [--quality Q] [--scale S] [--shadows 0|1] [--shots DIR]
//         [--path NAME]
// --scale overrides the quality's render scale and --shadows 0 switches the sun's shadows off, to tell the
// cost of pixels and of the shadow pass from that of the geometry.
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "content/models/vehicles/Car.h"
#include "content/models/vehicles/Tractor.h"
#include "content/models/vehicles/VehicleAssembly.h"
#include "content/world/District.h"
#include "engine/core/Log.h"
#include "engine/platform/App.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Quality.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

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

std::vector<Path> paths() {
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
    return p;
}

int usage(const char* why) {
    if (why) std::fprintf(stderr, "bench: %s\n", why);
    std::fprintf(stderr,
                 "usage: bench [--frames N] [--width W] [--height H] [--quality Q] [--scale S] [--shadows 0|1]\n"
                 "             [--shots DIR] [--path NAME]\n");
    return 2;
}

double percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t i = std::min(v.size() - 1, size_t(q * double(v.size() - 1) + 0.5));
    return v[i];
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 60, width = 1280, height = 720, level = 3;
    float scale = 0;
    bool shadows = true;
    std::string shots, only;
    for (int i = 1; i < argc; ++i) {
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
        else
            return usage(("unknown option " + a).c_str());
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);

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
    world::District d = world::downtown();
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

    fmt::print("{:<15} {:>8} {:>8} {:>8} {:>8} {:>9} {:>7} {:>7} {:>7} {:>7}\n", "path", "mean ms", "p50", "p95", "max",
               "triangles", "draws", "shadow", "redraws", "cpu ms");
    std::vector<double> all;
    for (const Path& path : paths()) {
        if (!only.empty() && path.name != only) continue;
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
        double mean = std::accumulate(ms.begin(), ms.end(), 0.0) / double(ms.size());
        fmt::print("{:<15} {:>8.1f} {:>8.1f} {:>8.1f} {:>8.1f} {:>9.0f} {:>7.0f} {:>7.0f} {:>7} {:>7.1f}\n", path.name,
                   mean, percentile(ms, 0.5), percentile(ms, 0.95), percentile(ms, 1.0), tris / frames, draws / frames,
                   shadow / frames, redraws, cpu / frames);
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
