#pragma once
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/vehicles/controllers/crane/CS_Controller.h"

namespace hy {
class Object;
class Transform;
class Rigidbody;
class Material;
class AudioSource;
}  // namespace hy
class TruckController;
class RopeControllerSimple;
class LineRendererArrow;
class FirstLevelTutorial;

/// The crane of the crane levels (tower and mobile) and of the trucks that carry a crane part. A held button
/// starts one motion by its code and the release ends it; each physics step of a running operation moves
/// the part by its rate up to its limit, and the part being moved wears the highlight material.
///
/// Codes: 1 and 2 turn the body, 3 and 4 raise and lower the boom, 5 and 6 slide the telescope out and in,
/// 7 and 8 lower and raise the outriggers, 9 and 10 pay the rope out and reel it in.
class MobileCraneController : public CS_Controller {
public:
    static inline hy::Ref<MobileCraneController> instance;
    /// The crane's own trigger hub, when it has one.
    hy::Ref<TruckController> truckController;

    hy::Event<> onFeetUp;
    hy::Event<> onFeetDown;
    hy::Ref<hy::Object> player;
    /// Turns about its local vertical axis.
    hy::Ref<hy::Object> body;
    /// The boom, turning about its local z axis; the duplicate is highlighted with it.
    hy::Ref<hy::Object> arm1;
    hy::Ref<hy::Object> arm1_duplicate;
    /// The telescopic sections, sliding along their local x axes.
    hy::Ref<hy::Object> arm2, arm3, arm4;
    hy::Ref<hy::Object> arm4_duplicate;
    /// The outriggers, moving along their local y axes.
    hy::Ref<hy::Object> feet1, feet2;
    hy::Ref<hy::Object> hook;
    hy::Ref<hy::Object> rope, coil;
    /// The hook and its body, taken from `hook` when the controller is enabled.
    hy::Ref<hy::Object> hookPart;
    hy::Ref<hy::Rigidbody> hookPartRb;
    float bodyTorqueValue = 20;    ///< degrees per second
    float arm1TorqueValue = 6;     ///< degrees per second
    float arm4AddForceValue = 10;  ///< local units per physics step
    float feetAddForceValue = 10;
    float arm1UpLimit = 60;  ///< boom's local z angle, degrees
    float arm1DownLimit = 6;
    float arm2ForwardLimit = 11.53f, arm2BackwardLimit = 4.61f;
    float arm3ForwardLimit = 7.66f, arm3BackwardLimit = 0.66f;
    float arm4ForwardLimit = 7, arm4BackwardLimit = 0.51f;
    float feetUpLimit = 0.5f, feetDownLimit = 0.08f;  ///< `feet1`'s local y
    std::shared_ptr<hy::Material> materialToBeChangeWith;
    std::shared_ptr<hy::Material> tempMaterial;
    /// The running motion's code.
    int canvasButtonValue = 0;
    /// Every code whose button has been released, in order of first release.
    std::vector<int> CanvasbuttonsPressed;
    /// The one code whose highlight is applied.
    std::vector<int> materialsChangedList;
    /// A motion button is held.
    bool playerNeedsSomething = false;
    hy::Ref<hy::AudioSource> feetLiftSound;
    hy::Ref<RopeControllerSimple> coilScript;
    hy::Ref<LineRendererArrow> rendererArrow;
    /// The up-down object's local y range, and its rate in units per second.
    float uplimitValue = 0, downlimitValue = 0, upDownRate = 0;
    /// The tower crane's load carrier.
    hy::Ref<hy::Object> upDownObject;
    bool towerCraneMoveDown = false;
    bool towerCraneMoveUp = false;
    hy::Ref<hy::Object> target1;
    hy::Ref<FirstLevelTutorial> _FirstLevelTutorial;
    /// Targets set so far.
    int TargetCounter = 0;

    void startOperating(int val);
    void stopOperating();
    void CraneObjectUp();
    void CraneObjectDown();
    void StopCraneObject();
    /// The next guide-line target; a missing one still counts.
    void ChangeTarget(hy::Transform* target);
    void ChangeTarget(hy::Transform& target) { ChangeTarget(&target); }
    void HelpAutoAttachBtn();
    /// Ends the level or the open-world job as won.
    void Complete();
    /// Brings boom and telescope back to their rest limits.
    void resetCrane();
    void makingListEmpty() { CanvasbuttonsPressed.clear(); }

    void ObjectDropped(CS_Pickable& cranePickable) override;
    void ObjectPicked(CS_Pickable& cranePickable) override;
    void Inititate() override;
    void Inititate(hy::Transform& toPick) override;
    void CompleteTask() override;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onFixedUpdate() override;
    void onUpdate() override;

private:
    void changeMaterialToNew();
    void changeMaterialToOld();
    void FixTag();
    hy::Routine resetCraneLoop();
    /// The meshes highlighted for `canvasButtonValue`, the first one leading.
    std::vector<hy::Ref<hy::Object>> highlighted() const;
};
