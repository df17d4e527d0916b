#include "playtest/Autopilot.h"
#include <cstring>

#include <fmt/format.h>

#include <cmath>
#include <filesystem>

#include "content/world/District.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/App.h"
#include "engine/platform/OsInput.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "kits/traffic/LaneGraph.h"
#include "kits/traffic/TrafficCar.h"
#include "kits/traffic/TrafficSystem.h"
#include "kits/walker/FollowCamera.h"
#include "kits/walker/PlayerWalkInput.h"

namespace playtest {
void dumpState(const char* path);

using namespace hy;

namespace {
std::string describe(Vec3 p) { return fmt::format("({:.1f}, {:.1f}, {:.1f})", p.x, p.y, p.z); }

/// The nearest element at or above `o` that takes presses.
Ref<Object> pressableAbove(Object& o) {
    for (Object* p = &o; p; p = p->parentPtr())
        for (auto& c : p->components())
            if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && h->wantsPress() && c->isActiveAndEnabled())
                return p->ref();
    return o.ref();
}
}  // namespace

Autopilot::Autopilot(RunOptions options) : options_(std::move(options)) {}

// Unscaled: a paused game (time scale 0) still lets a player's waits run out.
double Autopilot::gameSeconds() const { return time::unscaledTime(); }

void Autopilot::frame() {
    auto* app = platform::App::current();
    if (app)
        app->frame();
    else
        runtime::frame(1.f / options_.fps);
    // The search walks every object: keep the one found while it stays the player, and look again only
    // every few frames while there is none.
    Ref<Object> player = player_;
    if (!player || player->destroyPending() || player->tag != "Player" || !player->activeInHierarchy()) {
        player = {};
        if (searchIn_-- <= 0) {
            player = player_ = Object::findWithTag("Player");
            searchIn_ = 10;
        }
    }
    if (player) {
        Vec3 p = player->transform().position();
        if (havePlayerPos_) metres_ += glm::length(p - lastPlayerPos_);
        lastPlayerPos_ = p;
        havePlayerPos_ = true;
        static const bool lanes = std::getenv("PLAYTEST_LANES") != nullptr;
        if (lanes && gameSeconds() >= nextLaneSample_) sampleLane(*player);
        static const bool knocks = std::getenv("PLAYTEST_KNOCKS") != nullptr;
        if (knocks) watchKnocks(*player);
    } else {
        havePlayerPos_ = false;
    }
    // Where two runs of one seed part: the state's hash every frame, and the whole tree at a chosen frame.
    if (std::getenv("PLAYTEST_HASHLOG")) {
        ++framesRun_;
        std::fprintf(stderr, "hash %d %016llx\n", framesRun_, (unsigned long long)stateHash());
        const char* at = std::getenv("PLAYTEST_DUMPAT");
        const char* file = std::getenv("PLAYTEST_DUMPFILE");
        if (at && file && std::atoi(at) == framesRun_) dumpState(file);
    }
}

void Autopilot::sampleLane(const Object& player) {
    const double now = gameSeconds();
    const Vec3 p = player.transform().position();
    const Vec3 moved = p - laneSampledAt_;
    const double dt = now - nextLaneSample_ + 0.5;
    const bool first = nextLaneSample_ == 0;
    laneSampledAt_ = p;
    nextLaneSample_ = now + 0.5;
    if (first) return;
    Vec3 fwd = player.transform().forward();
    fwd.y = 0;
    auto system = traffic::TrafficSystem::first();
    if (!system || !system->graph || glm::length(fwd) < 1e-4f || dt <= 0) return;
    fwd = glm::normalize(fwd);
    // Moving forward faster than a walk.
    if (glm::dot(Vec3(moved.x, 0, moved.z), fwd) / float(dt) < 2.f) return;
    ++laneSamples_;
    // The nearest lane's middle within half a lane, out of the junctions: one running the other way.
    const Vec2 q{p.x, p.z};
    float best = 1.75f, along = 1;
    for (const traffic::Lane& l : system->graph->lanes) {
        if (l.junction) continue;
        for (size_t i = 0; i + 1 < l.points.size(); ++i) {
            const Vec2 a{l.points[i].x, l.points[i].z}, b{l.points[i + 1].x, l.points[i + 1].z}, ab = b - a;
            const float len = glm::length(ab);
            if (len < 1e-4f) continue;
            // Within the lane's length, not beyond its ends (in the junctions).
            const float t = glm::dot(q - a, ab) / (len * len);
            const float d = glm::length(q - (a + ab * t));
            if (t >= 0 && t <= 1 && d < best) {
                best = d;
                along = glm::dot(ab / len, Vec2(fwd.x, fwd.z));
            }
        }
    }
    if (along < -0.5f) {
        ++oncoming_;
        if (std::string_view(std::getenv("PLAYTEST_LANES")) == "where")
            std::fprintf(stderr, "oncoming at %.0f s (%.1f, %.1f)\n", now, p.x, p.z);
    }
}

void Autopilot::watchKnocks(const Object& player) {
    auto system = traffic::TrafficSystem::first();
    if (!system || !system->graph) return;
    const auto& cars = system->vehicles();
    if (carsSeen_.size() < cars.size()) carsSeen_.resize(cars.size());
    for (size_t i = 0; i < cars.size(); ++i) {
        const traffic::TrafficCar* car = cars[i].get();
        CarSeen& seen = carsSeen_[i];
        if (!car || !car->object().activeInHierarchy()) {
            seen = {};
            continue;
        }
        if (car->knocked() && !seen.knocked) {
            ++knocks_;
            const bool stood = seen.speed < 0.3f;
            if (stood) ++standingKnocks_;
            const Vec3 c = car->object().transform().position(), p = player.transform().position();
            const bool inJunction = seen.lane >= 0 && system->graph->lanes[size_t(seen.lane)].junction;
            std::fprintf(stderr, "knocked at %.1f s: car %zu at %s, %.1f m/s%s%s, lane %d%s; player %s at %s\n",
                         gameSeconds(), i, describe(c).c_str(), seen.speed, stood ? " standing" : "",
                         seen.atStop ? " at a stop line" : "", seen.lane, inJunction ? " (junction)" : "",
                         player.name.c_str(), describe(p).c_str());
        }
        // Touched by a vehicle that physics moves (the player's, or what it tows): the car's box against it.
        bool touched = false;
        if (!car->knocked() && glm::length(car->object().transform().position() - player.transform().position()) < 40) {
            const Transform& t = car->object().transform();
            const Vec3 h = car->halfSize;
            for (auto& c : physics::overlapBox(t.position() + t.up() * h.y, h + Vec3(0.05f), t.rotation(),
                                               physics::AllLayers, QueryTriggerInteraction::Ignore)) {
                if (!c) continue;
                auto body = c->attachedRigidbody();
                if (!body || body->isKinematic || body->mass < 400 || body->object().get<traffic::TrafficCar>())
                    continue;
                touched = true;
                if (!seen.touched) {
                    ++touches_;
                    const bool inJunction = car->lane() >= 0 && system->graph->lanes[size_t(car->lane())].junction;
                    std::fprintf(stderr, "touched at %.1f s: car %zu at %s, %.1f m/s%s, lane %d%s, by %s\n",
                                 gameSeconds(), i, describe(t.position()).c_str(), car->speed(),
                                 car->waitingAtStopLine() ? " at a stop line" : "", car->lane(),
                                 inJunction ? " (junction)" : "", body->object().name.c_str());
                }
                break;
            }
        }
        seen.touched = touched;
        seen.knocked = car->knocked();
        if (!seen.knocked) {
            seen.speed = car->speed();
            seen.lane = car->lane();
            seen.atStop = car->waitingAtStopLine();
        }
    }
}

void Autopilot::wait(double s) {
    double until = gameSeconds() + s;
    do frame();
    while (gameSeconds() < until);
}

void Autopilot::waitFor(const std::function<bool()>& ready, double timeout, std::string_view what) {
    std::string before = doing_;
    doing_ = fmt::format("waiting for {}", what);
    double until = gameSeconds() + timeout;
    while (!ready()) {
        if (gameSeconds() >= until)
            throw ScenarioFailure(fmt::format("timed out after {:.0f} s waiting for {}", timeout, what));
        frame();
    }
    doing_ = before;
}

Ref<Text> Autopilot::findText(std::string_view s, bool contains) const {
    for (auto& t : Object::findAllOfType<Text>()) {
        if (!t->isActiveAndEnabled() || !ui::isVisible(t->object())) continue;
        if (contains ? t->text.find(s) != std::string::npos : t->text == s) return t;
    }
    return {};
}

Ref<Object> Autopilot::findObject(std::string_view name) const { return Object::find(name); }

void Autopilot::waitForText(std::string_view s, double timeout) {
    waitFor([&] { return bool(findText(s)); }, timeout, fmt::format("the text \"{}\" to show", s));
    shot(fmt::format("text-{}", s));
}

void Autopilot::waitForObject(std::string_view name, double timeout) {
    waitFor([&] { return bool(findObject(name)); }, timeout, fmt::format("an object named \"{}\"", name));
}

void Autopilot::waitForTappable(std::string_view name, double timeout) {
    waitFor(
        [&] {
            auto o = findObject(name);
            return o && ui::isTappable(*o);
        },
        timeout, fmt::format("\"{}\" to be tappable", name));
}

namespace {
bool partOf(const Object* o, const Object* root);
}

std::string Autopilot::overlappingControls() const {
    std::vector<std::pair<Object*, Rect>> shown;
    for (auto& s : Object::findAllOfType<Selectable>()) {
        Object& o = s->object();
        if (!ui::isTappable(o)) continue;
        Rect r = ui::visibleRect(o);
        if (!r.empty()) shown.emplace_back(&o, r);
    }
    // Closer than this, two controls read as one, or one as lying under the other.
    constexpr float gap = 4;
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j) {
            auto [a, ra] = shown[i];
            auto [b, rb] = shown[j];
            if (partOf(a, b) || partOf(b, a)) continue;
            float w = std::min(ra.xMax(), rb.xMax()) - std::max(ra.x, rb.x);
            float h = std::min(ra.yMax(), rb.yMax()) - std::max(ra.y, rb.y);
            if (w > -gap && h > -gap) return fmt::format("\"{}\" and \"{}\"", a->name, b->name);
        }
    return {};
}

void Autopilot::expectUncrowded(std::string_view screen) {
    wait(0.5);
    if (auto both = overlappingControls(); !both.empty())
        throw ScenarioFailure(fmt::format("on \"{}\" {} overlap", screen, both));
}

void Autopilot::sendPointer(int phase, int id, Vec2 p) {
    if (handsOff()) return;
    if (options_.realWindow) {
        if (!platform::osinput::pointer(phase, p))
            throw ScenarioFailure(fmt::format(
                "the window takes no mouse events at ({:.0f}, {:.0f}), or that point lies off the display", p.x, p.y));
        return;
    }
    if (phase == 0) input::inject::pointerDown(id, p);
    if (phase == 1) input::inject::pointerMove(id, p);
    if (phase == 2) input::inject::pointerUp(id, p);
}

void Autopilot::tap(const Ref<Object>& element) {
    if (!element) throw ScenarioFailure("refused to tap: the element is gone");
    Vec2 where;
    if (!ui::isTappable(*element, &where)) {
        bool seen = ui::isVisible(*element);
        throw ScenarioFailure(fmt::format("refused to tap \"{}\": it is {}", element->name,
                                          seen ? "covered or not interactable" : "hidden"));
    }
    // The tap may take the element away (a list built again): keep its name from before.
    const std::string name = element->name;
    doing_ = fmt::format("tapping \"{}\"", name);
    sendPointer(0, 0, where);
    frame();
    sendPointer(2, 0, where);
    frame();
    shot(fmt::format("tap-{}", name));
}

void Autopilot::tapName(std::string_view name, double timeout) {
    waitForTappable(name, timeout);
    tap(findObject(name));
}

void Autopilot::tapText(std::string_view s, double timeout) {
    waitFor(
        [&] {
            auto t = findText(s);
            return t && ui::isTappable(*pressableAbove(t->object()));
        },
        timeout, fmt::format("a tappable \"{}\"", s));
    tap(pressableAbove(findText(s)->object()));
}

void Autopilot::holdElement(const Ref<Object>& element, double seconds) {
    Vec2 where;
    if (!element || !ui::isTappable(*element, &where))
        throw ScenarioFailure(fmt::format("refused to hold \"{}\": hidden or covered", element ? element->name : "?"));
    const std::string name = element->name;
    doing_ = fmt::format("holding \"{}\"", name);
    sendPointer(0, 0, where);
    double start = gameSeconds();
    frame();
    frame();  // the press shows once its short transition has run
    shot(fmt::format("holding-{}", name));
    wait(std::max(0.0, seconds - (gameSeconds() - start)));
    sendPointer(2, 0, where);
    frame();
}

void Autopilot::press(const Ref<Object>& element, int finger) {
    if (finger < 0 || finger >= 10) throw ScenarioFailure("fingers are numbered 0 to 9");
    Vec2 where;
    if (!element || !ui::isTappable(*element, &where))
        throw ScenarioFailure(fmt::format("refused to press \"{}\": hidden or covered", element ? element->name : "?"));
    if (fingers_[finger].down) release(finger);
    doing_ = fmt::format("pressing \"{}\"", element->name);
    sendPointer(0, finger, where);
    fingers_[finger] = {true, where};
    frame();
}

void Autopilot::release(int finger) {
    if (finger < 0 || finger >= 10 || !fingers_[finger].down) return;
    sendPointer(2, finger, fingers_[finger].at);
    fingers_[finger].down = false;
    frame();
}

void Autopilot::tapAt(Vec2 p) {
    doing_ = fmt::format("tapping at ({:.0f}, {:.0f})", p.x, p.y);
    sendPointer(0, 0, p);
    frame();
    sendPointer(2, 0, p);
    frame();
}

void Autopilot::wheel(Vec2 at, int notches) {
    if (handsOff()) return;
    doing_ = fmt::format("turning the wheel {} at ({:.0f}, {:.0f})", notches, at.x, at.y);
    sendPointer(1, input::kMousePointer, at);
    frame();
    for (int i = 0; i < std::abs(notches); ++i) {
        if (!options_.realWindow) {
            input::inject::scroll({0, notches > 0 ? 1.f : -1.f});
        } else if (!platform::osinput::wheel(notches > 0)) {
            throw ScenarioFailure("the window takes no mouse wheel");
        }
        frame();
    }
}

void Autopilot::resizeWindow(int width, int height) {
    doing_ = fmt::format("resizing the window to {} x {}", width, height);
    if (auto* app = platform::App::current()) app->resizeWindow(width, height);
    frame();
}

void Autopilot::switchFocus(bool focused) {
    doing_ = focused ? "taking the focus back" : "leaving the window";
    if (auto* app = platform::App::current()) app->postFocusChange(focused);
    frame();
}

void Autopilot::letGo() {
    releaseHeldKeys();
    for (int f = 0; f < 10; ++f) release(f);
}

void Autopilot::drag(Vec2 from, Vec2 to, double seconds, int finger) {
    doing_ = "dragging";
    sendPointer(0, finger, from);
    frame();
    double start = gameSeconds();
    while (gameSeconds() - start < seconds) {
        float t = float(std::min(1.0, (gameSeconds() - start) / std::max(seconds, 1e-6)));
        sendPointer(1, finger, from + (to - from) * t);
        frame();
    }
    sendPointer(1, finger, to);
    frame();
    sendPointer(2, finger, to);
    frame();
}

void Autopilot::sendKey(input::Key k, bool down) {
    if (options_.realWindow) {
        if (!platform::osinput::key(k, down))
            throw ScenarioFailure(fmt::format("the window takes no key {}", input::keyName(k)));
    } else if (down) {
        input::inject::keyDown(k);
    } else {
        input::inject::keyUp(k);
    }
}

void Autopilot::keyDown(input::Key k) {
    if (handsOff() || int(k) <= 0 || int(k) >= int(input::Key::Count)) return;
    if (!held_[int(k)]) sendKey(k, true);
    held_[int(k)] = true;
}

void Autopilot::keyUp(input::Key k) {
    if (int(k) <= 0 || int(k) >= int(input::Key::Count) || !held_[int(k)]) return;
    held_[int(k)] = false;
    if (!handsOff()) sendKey(k, false);
}

void Autopilot::steerKeys(float angle, float deadband) {
    keyUp(angle > 0 ? input::Key::A : input::Key::D);
    if (std::fabs(angle) > deadband)
        keyDown(angle > 0 ? input::Key::D : input::Key::A);
    else
        keyUp(angle > 0 ? input::Key::D : input::Key::A);
}

void Autopilot::pedals(bool faster, bool slower) {
    if (faster) {
        keyUp(input::Key::S);
        keyDown(input::Key::W);
    } else if (slower) {
        keyUp(input::Key::W);
        keyDown(input::Key::S);
    } else {
        keyUp(input::Key::W);
        keyUp(input::Key::S);
    }
}

void Autopilot::releaseHeldKeys() {
    for (int k = 1; k < int(input::Key::Count); ++k)
        if (held_[k]) keyUp(input::Key(k));
}

void Autopilot::pressUntil(const Ref<Object>& element, const std::function<bool()>& done, double timeout,
                           const std::function<std::string()>& failure) {
    press(element);
    const double until = gameSeconds() + timeout;
    while (!done()) {
        if (gameSeconds() > until) {
            release();
            throw ScenarioFailure(failure());
        }
        frame();
    }
    release();
}

void Autopilot::holdKeyUntil(input::Key k, const std::function<bool()>& done, double timeout,
                             const std::function<std::string()>& failure) {
    const double until = gameSeconds() + timeout;
    keyDown(k);
    while (!done()) {
        if (gameSeconds() > until) {
            keyUp(k);
            throw ScenarioFailure(failure());
        }
        frame();
    }
    keyUp(k);
    frame();
}

void Autopilot::holdKey(input::Key k, double seconds) {
    doing_ = fmt::format("holding the key {}", input::keyName(k));
    keyDown(k);
    wait(seconds);
    keyUp(k);
    frame();
}

void Autopilot::type(std::string_view s) {
    if (handsOff()) return;
    if (options_.realWindow) {
        if (!platform::osinput::text(s)) throw ScenarioFailure("the window takes no typing");
    } else {
        input::inject::text(s);
    }
    frame();
}

namespace {
/// Whether `o` is `root` or one of its parts.
bool partOf(const Object* o, const Object* root) {
    for (; o; o = o->parent().tryGet())
        if (o == root) return true;
    return false;
}

/// Whether a driver would brake now for a traffic car ahead in the lane: one going the same way, within
/// the stopping distance at `speed` and a car's length of room, one come the other way into this lane to go
/// round something, or one driving across in front. Others standing across the way or coming the other way
/// are left to the traffic, which gives way to the player.
bool carAhead(const Object& vehicle, Vec3 fwd, float speed) {
    const float look = 4.5f + 3.5f + speed * speed / 6.f;
    const Vec3 p = vehicle.transform().position();
    const Vec3 centre = p + fwd * (1.f + look * 0.5f) + Vec3(0, 1, 0);
    for (const auto& c : physics::overlapBox(centre, Vec3(1.0f, 0.8f, look * 0.5f), lookRotation(fwd))) {
        const Object* o = &c->object();
        if (partOf(o, &vehicle)) continue;
        for (; o; o = o->parent().tryGet()) {
            auto car = o->get<traffic::TrafficCar>();
            if (!car) continue;
            Vec3 its = o->transform().forward();
            its.y = 0;
            // One that stands waiting for this vehicle, or stuck for good, would wait for ever: go on.
            const Object* waitsFor = car->blocker().tryGet();
            const bool forUs = waitsFor && partOf(waitsFor, &vehicle);
            if (!car->knocked() && !forUs && car->stuckSeconds() < 5 && glm::length(its) > 1e-4f &&
                glm::dot(glm::normalize(its), fwd) > 0.6f)
                return true;
            // One going across in front (through a junction, late on its light): a driver lets it by.
            if (!car->knocked() && car->speed() > 2.f && glm::length(its) > 1e-4f &&
                std::fabs(glm::dot(glm::normalize(its), fwd)) < 0.6f)
                return true;
            // One come out into this lane to go round something, heading this way: a driver waits for it
            // to get back into its own.
            if (!car->knocked() && car->passing() && car->sideOffset() > 1.f && car->stuckSeconds() < 5 &&
                glm::length(its) > 1e-4f && glm::dot(glm::normalize(its), fwd) < -0.6f)
                return true;
            break;
        }
    }
    return false;
}

constexpr float kFar = 1e9f;
// Metres from the vehicle's middle to its front bumper, about, for the trucks and cars driven.
constexpr float kFront = 3.5f;
// Metres from the front bumper to a red light's line within which a car standing ahead is taken for the
// queue at that light.
constexpr float kQueue = 40.f;

/// Braking at 2.5 m/s² to stand 0.3 m short of a line `room` metres ahead of the front bumper.
float speedToStandAt(float room) {
    const float v = std::sqrt(2.f * 2.5f * std::max(0.f, room - 0.3f));
    return v < 0.5f ? 0.f : v;
}

float speedForSignals(const Object& vehicle, Vec3 fwd, float speed) {
    auto system = traffic::TrafficSystem::first();
    if (!system || !system->graph || glm::length(fwd) < 1e-4f) return kFar;
    fwd = glm::normalize(Vec3(fwd.x, 0, fwd.z));
    const Vec3 p = vehicle.transform().position();
    const Vec2 q{p.x, p.z};
    // The lane driven: the nearest of the roads' lanes running this way, within its width.
    const traffic::LaneGraph& g = *system->graph;
    int lane = -1;
    float along = 0, best = 2.2f;
    for (size_t li = 0; li < g.lanes.size(); ++li) {
        const traffic::Lane& l = g.lanes[li];
        if (l.junction || l.signal < 0) continue;
        for (size_t i = 0; i + 1 < l.points.size(); ++i) {
            const Vec2 a{l.points[i].x, l.points[i].z}, b{l.points[i + 1].x, l.points[i + 1].z}, ab = b - a;
            const float len = glm::length(ab);
            if (len < 1e-4f || glm::dot(ab / len, Vec2(fwd.x, fwd.z)) < 0.7f) continue;
            const float t = std::clamp(glm::dot(q - a, ab) / (len * len), 0.f, 1.f);
            const float d = glm::length(q - (a + ab * t));
            if (d < best) {
                best = d;
                lane = int(li);
                along = l.distances[i] + t * len;
            }
        }
    }
    if (lane < 0 || !system->signalHolds(g.lanes[size_t(lane)].signal)) return kFar;
    const traffic::Lane& l = g.lanes[size_t(lane)];
    const float room = l.length - l.stopBack - (along + kFront);
    // Over the line, or too close to stop short of it braking hard.
    if (room < -0.5f || room < speed * speed / (2.f * 6.f) - 0.5f) return kFar;
    return speedToStandAt(room);
}

/// A stop line where a road gives way at a junction without lights (a yard's driveway where it meets the
/// street, or a road with a stop sign): where it is and the way the lanes it stops come in.
struct StopLine {
    Vec3 at{0};       ///< the middle of the road at the line
    Vec3 dir{0};      ///< the way the stopped lanes come in, across the ground, of length 1
    Vec3 node{0};     ///< the junction's middle
    float lanes = 0;  ///< metres across the stopped lanes, right of the road's middle
};

std::vector<StopLine> unlitStopLines() {
    std::vector<StopLine> out;
    const world::District d = world::city();
    const world::RoadNetwork& net = d.roads;
    for (size_t n = 0; n < net.nodes.size(); ++n) {
        const auto links = net.linksAt(int(n));
        if (links.size() < 3) continue;
        // Lights stand where three or more roads with kerbs meet.
        int kerbed = 0;
        for (int li : links) kerbed += net.links[size_t(li)].kerbs ? 1 : 0;
        if (kerbed >= 3) continue;
        const bool zebra = net.nodes[n].crossings;
        for (int li : links) {
            const world::RoadLink& l = net.links[size_t(li)];
            const bool atTo = l.to == int(n);
            const int in = atTo ? l.lanesForward : l.lanesBackward;
            // The street through the junction has the way: its traffic goes on over the lines there.
            if (in <= 0 || (l.kerbs && !(atTo ? l.stopAtTo : l.stopAtFrom))) continue;
            auto line = net.centreline(li);
            if (!atTo) std::reverse(line.begin(), line.end());
            Vec3 dir = line.back() - line[line.size() - 2];
            dir.y = 0;
            if (glm::length(dir) < 1e-3f) continue;
            dir = glm::normalize(dir);
            const world::LinkEnd e = net.linkEnd(li, int(n));
            // As the road's markings put it: past the kerbs' corners, a metre and the zebra's width out.
            const float back = std::max(e.leftSetback, e.rightSetback) + 1.f + (zebra ? 3.f + 1.2f : 0.f) + 0.4f;
            const Vec3 node = net.nodes[n].position;
            const float divider = atTo ? -l.divider() : l.divider();
            out.push_back({node - dir * back + Vec3(dir.z, 0, -dir.x) * divider, dir, node, float(in) * l.laneWidth});
        }
    }
    return out;
}

/// Whether traffic comes across a junction at `node` for a driver waiting heading `fwd` at `at`: a car in the
/// junction, or one coming toward it across the way (neither going this way nor coming the other way).
bool crossingTraffic(Vec3 node, Vec3 at, Vec3 fwd) {
    for (auto& car : Object::findAllOfType<traffic::TrafficCar>()) {
        if (!car->object().activeInHierarchy() || car->knocked() || car->speed() < 0.5f) continue;
        Vec3 p = car->transform().position(), h = car->transform().forward();
        p.y = h.y = 0;
        if (glm::length(h) < 1e-4f) continue;
        h = glm::normalize(h);
        const Vec3 to = Vec3(node.x, 0, node.z) - p;
        const float far = glm::length(to);
        if (glm::length(p - Vec3(at.x, 0, at.z)) < 3) continue;
        if (far < 9) return true;
        if (far < 45 && glm::dot(h, to) > 0 && std::fabs(glm::dot(h, fwd)) < 0.8f) return true;
    }
    return false;
}

float speedForStopLines(const Object& vehicle, Vec3 fwd, float speed) {
    static const std::vector<StopLine> lines = unlitStopLines();
    // The line last stood at, and when the way across it was seen clear (-1: not yet).
    static int waitedAt = -1;
    static double standing = -1;
    static bool clear = false;
    const Vec3 p = vehicle.transform().position();
    const Vec3 front = Vec3(p.x, 0, p.z) + fwd * kFront;
    const double now = time::unscaledTime();
    int ahead = -1;
    float room = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const StopLine& l = lines[i];
        if (glm::dot(fwd, l.dir) < 0.7f) continue;
        const Vec3 at{l.at.x, 0, l.at.z};
        const float r = glm::dot(at - front, l.dir);
        const float across = glm::dot(Vec3(p.x, 0, p.z) - at, Vec3(l.dir.z, 0, -l.dir.x));
        if (r < -1.5f || r > 40 || across < -1.f || across > l.lanes + 1.f) continue;
        if (ahead < 0 || r < room) {
            ahead = int(i);
            room = r;
        }
    }
    if (ahead != waitedAt) {
        // A new line: stop at it, whatever was seen at the last.
        waitedAt = ahead;
        standing = -1;
        clear = false;
    }
    if (ahead < 0 || clear) return kFar;
    // Come too fast to stop short of it (braking hard), or over it already: on over.
    if (standing < 0 && (room < -0.5f || room < speed * speed / (2.f * 6.f) - 0.5f)) {
        clear = true;
        return kFar;
    }
    if (speed < 0.3f && room < 3.f) {
        if (standing < 0) standing = now;
        // A moment at the line to look both ways; then on once nothing comes across, or after a long wait
        // for a gap that does not come.
        if (now - standing > 1.0 && (!crossingTraffic(lines[size_t(ahead)].node, p, fwd) || now - standing > 20)) {
            clear = true;
            return kFar;
        }
        return 0;
    }
    return speedToStandAt(room);
}

}  // namespace

float speedForLights(const Object& vehicle, Vec3 fwd, float speed) {
    if (glm::length(fwd) < 1e-4f) return kFar;
    fwd = glm::normalize(Vec3(fwd.x, 0, fwd.z));
    return std::min(speedForSignals(vehicle, fwd, speed), speedForStopLines(vehicle, fwd, speed));
}

namespace {
/// A walker's controls move it relative to its follow camera, as a stick does: the keys that push toward
/// `to` from where the camera looks. False when the walker has no such controls.
bool walkKeys(Autopilot& ap, const Object& walker, Vec3 to) {
    auto in = walker.get<walker::PlayerWalkInput>();
    if (!in || !in->camera) return false;
    const float yaw = in->camera->viewYaw() * kDeg2Rad;
    const Vec3 fwd{std::sin(yaw), 0, std::cos(yaw)}, right{std::cos(yaw), 0, -std::sin(yaw)};
    const float ahead = glm::dot(to, fwd), side = glm::dot(to, right);
    const float lean = 0.4f * std::max(std::fabs(ahead), std::fabs(side));
    auto key = [&](input::Key k, bool down) { down ? ap.keyDown(k) : ap.keyUp(k); };
    key(input::Key::W, ahead > lean);
    key(input::Key::S, ahead < -lean);
    key(input::Key::D, side > lean);
    key(input::Key::A, side < -lean);
    return true;
}

/// Steers an object toward a point on the ground with forward and turn keys until it is within reach.
void steer(Autopilot& ap, const Ref<Object>& mover, Vec3 target, float radius, double timeout, float maxSpeed,
           const char* what) {
    if (!mover) throw ScenarioFailure(fmt::format("nothing to {} with", what));
    double until = ap.gameSeconds() + timeout;
    Vec3 last = mover->transform().position();
    double lastT = ap.gameSeconds();
    float speed = 0;
    // Pressing on and going nowhere (wedged against a car it knocked loose, say): it backs off a little and
    // tries again.
    double stuckSince = -1, backUntil = -1;
    // Standing behind a car that stands too, askew to the way on (its nose on a kerb across the road, say):
    // it backs off with the wheels turned so that the nose comes round, and tries again.
    double heldSince = -1;
    int backSteer = 0;
    for (;;) {
        if (!mover) throw ScenarioFailure(fmt::format("the object to {} with is gone", what));
        Vec3 p = mover->transform().position();
        Vec3 to = target - p;
        to.y = 0;
        if (glm::length(to) <= radius) break;
        if (ap.gameSeconds() >= until)
            throw ScenarioFailure(fmt::format("timed out after {:.0f} s trying to {} to {}, {:.1f} m away", timeout,
                                              what, describe(target), glm::length(to)));
        if (!std::strcmp(what, "walk") && walkKeys(ap, *mover, to)) {
            ap.frame();
            continue;
        }
        Vec3 fwd = mover->transform().forward();
        fwd.y = 0;
        float angle = glm::length(fwd) > 1e-4f ? signedAngle(fwd, to, axis::up) : 0.f;
        // A walker turns on the spot; a vehicle needs finer corrections to hold its lane.
        const bool driving = std::strcmp(what, "drive") == 0;
        const float deadband = driving ? 2.5f : 8.f;
        ap.keyDown(angle > deadband ? input::Key::D : input::Key::A);
        if (std::fabs(angle) <= deadband) {
            ap.keyUp(input::Key::A);
            ap.keyUp(input::Key::D);
        } else if (angle > deadband) {
            ap.keyUp(input::Key::A);
        } else {
            ap.keyUp(input::Key::D);
        }
        // Slow down for sharp turns and near the goal, and stop behind a car in the lane.
        float want = std::min(maxSpeed, std::max(2.f, glm::length(to) * 0.6f));
        if (std::fabs(angle) > 45) want = std::min(want, 4.f);
        const bool behindCar = driving && glm::length(fwd) > 1e-4f && carAhead(*mover, glm::normalize(fwd), speed);
        if (behindCar) want = 0;
        // Standing at a red light, or in the queue behind one, the driver waits for the green without the try
        // running out. A red at the far end of the street holds nothing: standing still with it ahead, the
        // vehicle is stuck and the try runs out.
        const float lights = driving ? speedForLights(*mover, fwd, speed) : 1e9f;
        want = std::min(want, lights);
        const bool heldAtLight = speed < 0.5f && (lights < 0.5f || (behindCar && lights < speedToStandAt(kQueue)));
        // Standing at a red light: on the handbrake, so that it does not roll on over the line meanwhile.
        const bool parked = driving && heldAtLight && lights < 0.5f;
        parked ? ap.keyDown(input::Key::Space) : ap.keyUp(input::Key::Space);
        const double at = ap.gameSeconds();
        if (driving && want >= 0.5f && speed < 0.1f && at >= backUntil) {
            if (stuckSince < 0) stuckSince = at;
            if (at - stuckSince > 4) backUntil = at + 2.5, stuckSince = -1, backSteer = 0;
        } else if (speed >= 0.1f) {
            stuckSince = -1;
        }
        if (driving && behindCar && !heldAtLight && speed < 0.1f && at >= backUntil && std::fabs(angle) > 25) {
            if (heldSince < 0) heldSince = at;
            if (at - heldSince > 4) backUntil = at + 2.5, heldSince = -1, backSteer = angle > 0 ? -1 : 1;
        } else {
            heldSince = -1;
        }
        if (at < backUntil) {
            ap.keyUp(input::Key::W);
            backSteer < 0 ? ap.keyDown(input::Key::A) : ap.keyUp(input::Key::A);
            backSteer > 0 ? ap.keyDown(input::Key::D) : ap.keyUp(input::Key::D);
            ap.keyDown(input::Key::S);
        } else if (want == 0 && speed < 0.5f) {
            // Standing behind the car: no throttle, and no S that would start reversing.
            ap.keyUp(input::Key::W);
            ap.keyUp(input::Key::S);
        } else {
            ap.pedals(speed<want, speed> want * 1.3f);
        }
        ap.frame();
        double now = ap.gameSeconds();
        if (now > lastT) {
            Vec3 np = mover ? mover->transform().position() : p;
            speed = glm::length(np - last) / float(now - lastT);
            if (heldAtLight) until += now - lastT;
            last = np;
            lastT = now;
        }
    }
    for (auto k : {input::Key::W, input::Key::A, input::Key::S, input::Key::D, input::Key::Space}) ap.keyUp(k);
    ap.frame();
}
}  // namespace

void Autopilot::driveTo(const Ref<Object>& vehicle, Vec3 target, float radius, double timeout, float maxSpeed) {
    doing_ = fmt::format("driving to {}", describe(target));
    steer(*this, vehicle, target, radius, timeout, maxSpeed, "drive");
    shot("arrived");
}

void Autopilot::walkTo(const Ref<Object>& character, Vec3 target, float radius, double timeout) {
    doing_ = fmt::format("walking to {}", describe(target));
    steer(*this, character, target, radius, timeout, 1e9f, "walk");
}

void Autopilot::levelStarted() {
    if (options_.handsOff && !levelStarted_) {
        releaseHeldKeys();
        for (int f = 0; f < 10; ++f) release(f);
    }
    levelStarted_ = true;
}

void Autopilot::shot(std::string_view step) {
    if (options_.shotsDir.empty()) return;
    auto* app = platform::App::current();
    std::string name;
    for (char c : step) name += std::isalnum((unsigned char)c) ? c : '-';
    if (name.size() > 40) name.resize(40);
    std::string path = fmt::format("{}/{:04d}-{}.png", options_.shotsDir, ++shotIndex_, name);
    if (app) {
        app->requestScreenshot(path);
        frame();
    }
}

namespace {
void mix(uint64_t& h, const void* data, size_t n) {
    auto* b = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) {
        h ^= b[i];
        h *= 1099511628211ull;
    }
}
void hashTree(uint64_t& h, const Object& o) {
    mix(h, o.name.data(), o.name.size());
    bool active = o.activeSelf();
    mix(h, &active, 1);
    Vec3 p = o.transform().localPosition();
    Quat q = o.transform().localRotation();
    mix(h, &p, sizeof p);
    mix(h, &q, sizeof q);
    for (const Object* c : o.children()) hashTree(h, *c);
}
}  // namespace

static void dumpTree(FILE* f, const Object& o, int d) {
    Vec3 p = o.transform().localPosition();
    Quat q = o.transform().localRotation();
    std::fprintf(f, "%*s%s %d %.6f %.6f %.6f %.6f %.6f %.6f %.6f\n", d, "", o.name.c_str(), (int)o.activeSelf(), p.x,
                 p.y, p.z, q.x, q.y, q.z, q.w);
    for (const Object* c : o.children()) dumpTree(f, *c, d + 1);
}
void dumpState(const char* path) {
    FILE* f = std::fopen(path, "w");
    if (!f) return;
    for (int i = 0; i < scenes::count(); ++i)
        if (Scene* s = scenes::at(i)) {
            std::fprintf(f, "SCENE %s\n", s->name.c_str());
            for (const Object* r : s->roots()) dumpTree(f, *r, 0);
        }
    if (Scene* p = scenes::persistent())
        for (const Object* r : p->roots()) dumpTree(f, *r, 0);
    std::fprintf(f, "RANDOM %llu\n", (unsigned long long)random::state());
    std::fclose(f);
}
uint64_t stateHash() {
    uint64_t h = 1469598103934665603ull;
    for (int i = 0; i < scenes::count(); ++i)
        if (Scene* s = scenes::at(i)) {
            mix(h, s->name.data(), s->name.size());
            for (const Object* r : s->roots()) hashTree(h, *r);
        }
    if (Scene* p = scenes::persistent())
        for (const Object* r : p->roots()) hashTree(h, *r);
    uint64_t r = random::state();
    mix(h, &r, sizeof r);
    return h;
}

}  // namespace playtest
