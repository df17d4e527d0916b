#pragma once
#include <cstdint>

namespace hy::time {

inline constexpr float fixedDeltaTime = 0.02f;

/// Scaled seconds of the current frame (or fixedDeltaTime during a physics step).
float deltaTime();
/// Real seconds of the current frame, ignoring the time scale.
float unscaledDeltaTime();
/// Scaled seconds since start.
double time();
/// Unscaled seconds since start.
double unscaledTime();
int64_t frameCount();
float timeScale();
void setTimeScale(float s);
/// Fraction between the last two physics steps, for drawing interpolated poses.
float interpolation();

/// Calendar seconds since 1970, from the engine so that runs can be replayed.
int64_t calendarSeconds();
void setCalendarOffset(int64_t seconds);

// Driven by the runtime.
namespace driver {
void beginFrame(float realDt);
void beginFixed();
void endFixed();
void setInterpolation(float f);
void reset();
void setSimulatedClock(bool on, int64_t epochSeconds);
}  // namespace driver

}  // namespace hy::time
