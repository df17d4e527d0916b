#include "content/scenes/ClipAnimation.h"

#include "engine/scene/Object.h"
#include "engine/scene/VideoPlayer.h"
#include "engine/ui/Canvas.h"

namespace hy::content {

void ClipAnimation::onUpdate() {
    if (!player || !logo) return;
    float t = float(player->time()), len = player->length;
    float in = std::min(1.f, t / 0.5f);
    float out = std::clamp((len - t) / 0.4f, 0.f, 1.f);
    float ease = 1 - (1 - in) * (1 - in) * (1 - in);
    float s = 0.85f + 0.15f * ease;
    logo->transform().setLocalScale({s, s, 1});
    if (auto g = object().get<CanvasGroup>()) {
        g->alpha = std::min(ease, out);
        // The last clip stays switched on once played: faded out, it must not take the taps meant for the
        // controls under it.
        g->blocksRaycasts = g->alpha > 0;
    }
}

}  // namespace hy::content
