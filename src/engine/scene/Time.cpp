/*
 * Keeps the game's clocks: scaled, unscaled and fixed time, the frame count and calendar seconds,
 * in file-wide variables without a lock. driver::beginFrame advances the frame clocks, and
 * beginFixed and endFixed bracket a physics step, during which deltaTime and time answer from the
 * fixed clock.
 */
#include "engine/scene/Time.h"

#include <chrono>

namespace hy::time {
namespace {
float gScale = 1.f;
float gDelta = 0.f, gUnscaledDelta = 0.f, gFrameDelta = 0.f;
double gTime = 0, gUnscaled = 0, gFixedTime = 0;
int64_t gFrames = 0;
float gInterp = 1.f;
bool gInFixed = false;
bool gSimClock = false;
int64_t gSimEpoch = 1798761600;  // 2027-01-01
int64_t gCalendarOffset = 0;
}  // namespace

float deltaTime() { return gInFixed ? fixedDeltaTime : gDelta; }
float unscaledDeltaTime() { return gUnscaledDelta; }
double time() { return gInFixed ? gFixedTime : gTime; }
double unscaledTime() { return gUnscaled; }
int64_t frameCount() { return gFrames; }
float timeScale() { return gScale; }
void setTimeScale(float s) { gScale = s < 0 ? 0 : (s > 100 ? 100 : s); }
float interpolation() { return gInterp; }

int64_t calendarSeconds() {
    // The simulated calendar follows unscaled time, so a time scale of 0 does not stop it: epoch
    // 1000, 2.7 s and offset 10 give 1012.
    if (gSimClock) return gSimEpoch + int64_t(gUnscaled) + gCalendarOffset;
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count() + gCalendarOffset;
}
void setCalendarOffset(int64_t s) { gCalendarOffset = s; }

namespace driver {
void beginFrame(float realDt) {
    if (realDt > 0.1f) realDt = 0.1f;  // a long stall is not simulated all at once
    gUnscaledDelta = realDt;
    // The cap comes before the scale: a 0.25 s stall at scale 2 counts 0.1 s unscaled and 0.2 s
    // scaled.
    gDelta = realDt * gScale;
    gTime += gDelta;
    gUnscaled += realDt;
    ++gFrames;
}
void beginFixed() {
    gInFixed = true;
    gFixedTime += fixedDeltaTime;
}
void endFixed() { gInFixed = false; }
void setInterpolation(float f) { gInterp = f; }
void reset() {
    gScale = 1;
    gDelta = gUnscaledDelta = gFrameDelta = 0;
    gTime = gUnscaled = gFixedTime = 0;
    gFrames = 0;
    gInterp = 1;
    gInFixed = false;
}
void setSimulatedClock(bool on, int64_t epoch) {
    gSimClock = on;
    gSimEpoch = epoch;
}
}  // namespace driver
}  // namespace hy::time
