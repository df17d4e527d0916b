#pragma once
#include <memory>

#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Renderer;
class Material;
class Animator;
}  // namespace hy

/// The level-start objective cut-scene: the HUD goes, a camera flies along a list of points while the
/// level number, the objective and a skip button show, a model may slide along a path and an object may
/// blink; at the end the driving (or crane) view comes on and the cut-scene switches itself off.
class objectiveScript : public hy::Component {
public:
    static inline hy::Ref<objectiveScript> instance;

    hy::Ref<hy::Object> ObjectiveText;
    hy::Ref<hy::Object> Camera;
    float textactivatein = 0;
    float deactivatein = 0;
    hy::List<hy::Ref<hy::Object>> targetPositions;
    hy::List<float> delayTimes;
    hy::List<float> timeToReachTargets;
    int currentIndex = 0;
    /// A template until enabled, then the instance placed at `startPos`.
    hy::Ref<hy::Object> Model;
    hy::Ref<hy::Object> startPos;
    hy::Ref<hy::Object> endPos;
    hy::Ref<hy::Renderer> oilTanker;
    std::shared_ptr<hy::Material> oilTankerMat;
    std::shared_ptr<hy::Material> originalOilMat;
    std::shared_ptr<hy::Material> CylinderTex;
    bool startAnimation = false;
    float animationtime = 0;
    bool ConsAnim = false;
    hy::Ref<hy::Animator> ConstructionAnim;
    int AnimationValue = 0;
    bool EnableSkipBtn = true;

    hy::Routine CutScene();
    hy::Routine EnableSkipButton();
    hy::Routine EnableText();
    hy::Routine MoveToNextPoint();
    /// Ends the cut-scene after `delay` seconds.
    hy::Routine Disable(float delay);
    void ActivateDeactivateOWPanels(bool value);

    void onEnable() override;
    void onUpdate() override;
    void onDisable() override;
};
