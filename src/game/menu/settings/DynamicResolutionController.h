#pragma once
#include <array>
#include <deque>

#include "engine/render/Graphics.h"
#include "engine/scene/Component.h"

namespace hy {
class Text;
}

/// Keeps the frame rate near the graphics level's target by scaling the render buffers: a step down when
/// frames take longer than the budget, a step up when they take less than half of it, then a cool-down.
/// Frame times are kept in seconds, the unit of the budget.
class DynamicResolutionController : public hy::Component {
public:
    hy::Ref<hy::Text> screenText;
    std::array<hy::graphics::FrameTiming, 3> frameTimings{};
    float maxResolutionWidthScale = 1, maxResolutionHeightScale = 1;
    float minResolutionWidthScale = 0.5f, minResolutionHeightScale = 0.5f;
    float scaleWidthIncrement = 0.1f, scaleHeightIncrement = 0.1f;
    float m_widthScale = 1, m_heightScale = 1;
    unsigned m_frameCount = 0;
    static constexpr int kNumFrameTimings = 2;
    double m_avgGpuFrameTime = 0, m_avgCpuFrameTime = 0;
    std::deque<double> gpuFrameTimes, cpuFrameTimes;
    int frameTimeQueueSize = 60;
    bool isCooldownActive = false;
    float cooldownDuration = 2;
    float cooldownTimer = 0;
    int targetFPS = 60;

    void DetermineResolution();
    /// Frame times in seconds.
    void UpdateFrameTimeAverages(double gpuFrameTime, double cpuFrameTime);
    void UpdateScreenText();
    void StartCooldown();
    /// The target frame rate of a graphics level.
    static int targetFor(int graphicsLevel);

    void onStart() override;
    void onUpdate() override;
};
