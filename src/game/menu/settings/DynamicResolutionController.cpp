/*
 * Adjusts the render buffer scale from measured frame times. Each update reads the latest timings,
 * feeds them into moving averages and, outside a cool-down, compares the CPU average with the
 * budget derived from targetFPS. A change of scale starts a cool-down, so that the averages can
 * take in its effect before the next decision.
 */
#include "game/menu/settings/DynamicResolutionController.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Quality.h"
#include "engine/scene/Time.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Text.h"
#include "game/menu/settings/SettingsKeys.h"

using namespace hy;

int DynamicResolutionController::targetFor(int gl) { return gl == 0 || gl == 1 ? 30 : gl == 2 ? 50 : 60; }

void DynamicResolutionController::onStart() {
    // Read once, so the target stays fixed for the life of the component unless something else
    // sets targetFPS.
    targetFPS = targetFor(prefs::getInt(SettingsKeys::GL));
    UpdateScreenText();
}

void DynamicResolutionController::onUpdate() { DetermineResolution(); }

void DynamicResolutionController::DetermineResolution() {
    graphics::captureFrameTimings();
    int got = graphics::latestFrameTimings(kNumFrameTimings, frameTimings.data());
    // With too few timings the frame adds no sample and the cool-down timer doesn't advance.
    if (got < kNumFrameTimings) {
        log::info("Skipping frame {}, didn't get enough frame timings.", m_frameCount);
        return;
    }
    // The engine reports milliseconds; the budget is in seconds.
    UpdateFrameTimeAverages(frameTimings[0].gpuFrameTime / 1000.0, frameTimings[0].cpuFrameTime / 1000.0);
    // Samples are still collected during the cool-down; only the decision waits.
    if (isCooldownActive) {
        cooldownTimer += time::deltaTime();
        if (cooldownTimer >= cooldownDuration) {
            isCooldownActive = false;
            cooldownTimer = 0;
        }
    } else {
        // At a target of 50 the budget is 0.02 s: an average above it steps down, one below 0.01 s
        // steps up, and anything between keeps the scale. The wide gap keeps it from swinging back
        // and forth.
        double budget = 1.0 / double(targetFPS);
        if (m_avgCpuFrameTime > budget) {
            m_widthScale = std::max(m_widthScale - scaleWidthIncrement, minResolutionWidthScale);
            m_heightScale = std::max(m_heightScale - scaleHeightIncrement, minResolutionHeightScale);
            StartCooldown();
        } else if (m_avgCpuFrameTime < 0.5 / double(targetFPS)) {
            m_widthScale = std::min(m_widthScale + scaleWidthIncrement, maxResolutionWidthScale);
            m_heightScale = std::min(m_heightScale + scaleHeightIncrement, maxResolutionHeightScale);
            StartCooldown();
        }
        quality::resizeBuffers(m_widthScale, m_heightScale);
        UpdateScreenText();
    }
    ++m_frameCount;
}

// Appends the newest sample and drops the oldest beyond frameTimeQueueSize, which makes both
// averages sliding means.
void DynamicResolutionController::UpdateFrameTimeAverages(double gpu, double cpu) {
    gpuFrameTimes.push_back(gpu);
    cpuFrameTimes.push_back(cpu);
    while (int(gpuFrameTimes.size()) > frameTimeQueueSize) gpuFrameTimes.pop_front();
    while (int(cpuFrameTimes.size()) > frameTimeQueueSize) cpuFrameTimes.pop_front();
    auto mean = [](const std::deque<double>& q) {
        double s = 0;
        for (double v : q) s += v;
        // A queue size of 0 empties the queues, and this avoids dividing by zero.
        return q.empty() ? 0.0 : s / double(q.size());
    };
    m_avgGpuFrameTime = mean(gpuFrameTimes);
    m_avgCpuFrameTime = mean(cpuFrameTimes);
}

void DynamicResolutionController::UpdateScreenText() {
    if (screenText) {
        float wf = quality::widthScaleFactor(), hf = quality::heightScaleFactor();
        screenText->text = fmt::format(
            "Scale: {:.3f}x{:.3f}\nResolution: {}x{}\nScaleFactor: {:.3f}x{:.3f}\nAvg GPU: {:.3f} Avg CPU: {:.3f}",
            m_widthScale, m_heightScale, int(std::ceil(wf * float(screen::width()))),
            int(std::ceil(hf * float(screen::height()))), wf, hf, m_avgGpuFrameTime, m_avgCpuFrameTime);
    }
    log::debug("UpdateScreenText");
}

void DynamicResolutionController::StartCooldown() {
    isCooldownActive = true;
    cooldownTimer = 0;
}
