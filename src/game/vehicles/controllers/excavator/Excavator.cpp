// The excavator: body swing, boom, stick and bucket motion, and the hint chain over their buttons.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelData.h"
#include "game/levels/Show.h"
#include "game/vehicles/controllers/ExcavatorController.h"
#include "game/vehicles/controllers/excavator/ExcuvatorPartMove2.h"
#include "game/vehicles/controllers/excavator/ExcuvatorPartMove3.h"
#include "game/vehicles/controllers/excavator/ExcuvatorSandPart1Move.h"
#include "game/vehicles/controllers/excavator/ExcuvatorSandPart3.h"

using namespace hy;

namespace {

/// The six hint objects: boom, stick and bucket, two each.
std::vector<Ref<Object>> allHints(const Ref<ExcuvatorSandPart1Move>& boom, const Ref<ExcuvatorPartMove2>& stick,
                                  const Ref<ExcuvatorSandPart3>& bucket) {
    // A part that does not exist adds nothing, so the list can be shorter than six. A hint that is
    // not set comes along as an empty reference.
    std::vector<Ref<Object>> out;
    if (boom) out.insert(out.end(), {boom->Hand1, boom->Hand2});
    if (stick) out.insert(out.end(), {stick->Hand1, stick->Hand2});
    if (bucket) out.insert(out.end(), {bucket->Hand1, bucket->Hand2});
    return out;
}

void hideAll(const std::vector<Ref<Object>>& hints) {
    for (auto& h : hints) setShown(h, false);
}

/// Shows `hint` and hides the other five.
void showHint(const Ref<Object>& hint) {
    // The wanted hint is left out of the hiding, so one that is already on is not switched off and
    // on again.
    auto hints = allHints(ExcuvatorSandPart1Move::instance, ExcuvatorPartMove2::instance, ExcuvatorSandPart3::instance);
    for (auto& h : hints)
        if (h != hint) setShown(h, false);
    setShown(hint, true);
}

void hideAllHints() {
    hideAll(allHints(ExcuvatorSandPart1Move::instance, ExcuvatorPartMove2::instance, ExcuvatorSandPart3::instance));
}

/// The x component of a local rotation (for a turn about x alone, the sine of half the angle).
float rotationX(const Component& c) {
    // q and -q are the same turn: read it with w >= 0, so that the sign of x says which way the part is turned.
    Quat q = c.transform().localRotation();
    // A turn of -30 degrees about x can be stored as x = -0.259, w = 0.966 or as x = 0.259, w =
    // -0.966; both give -0.259 here. Without the flip the second would read as a turn the other
    // way and the limit tests would fail.
    return q.w < 0 ? -q.x : q.x;
}

// Resets pose and motion only; the hold flags and their counters stay as they are. The speeds must
// be cleared here because stepMotion clears them only in a frame with both motion flags off.
void restoreAndClear(ExcavatorArmPart& part, Quat rest) {
    part.transform().setLocalRotation(rest);
    part.ActiobBool = part.ActiobBool2 = false;
    part.speed = part.speed2 = 0;
}

}  // namespace

// ---- Body swing -----------------------------------------------------------------------------------

void ExcavatorController::onStart() { takeRest(); }

void ExcavatorController::takeRest() {
    // Only the first call records. Otherwise a machine switched off while turned and then on again
    // would take the turned pose for its rest.
    if (restTaken_) return;
    restTaken_ = true;
    rotAngleOriginal = transform().localRotation();
}

void ExcavatorController::onEnable() {
    // Needed before the next line, which on a first enable would otherwise write a rotation that
    // was never recorded.
    takeRest();
    transform().setLocalRotation(rotAngleOriginal);
    rotationVal = TempRotationVal = 0;
    Next = 0;
    if (auto gm = GameManager::instance) {
        setShown(gm->freeLookCamera, true);
        setShown(gm->VKTDrag, false);
    }
}

void ExcavatorController::onDisable() {
    auto gm = GameManager::instance;
    if (gm) setShown(gm->ExcavatorControls, false);
    Static = {};
    if (gm) {
        setShown(gm->freeLookCamera, false);
        setShown(gm->VKTDrag, true);
    }
}

void ExcavatorController::onUpdate() {
    // The swing builds up by 0.03 a frame, independent of frame time. The test comes before the
    // step, so from 0 it takes 34 frames and ends near 1.02, which the factor 14 turns into about
    // 14.3 degrees a second.
    if (TempRotationVal == -1 && rotationVal > -1) rotationVal -= 0.03f;
    if (TempRotationVal == 1 && rotationVal < 1) rotationVal += 0.03f;
    if (bodyExcavator) bodyExcavator->transform().rotate(Vec3(0, rotationVal * time::deltaTime() * 14, 0));
}

// ---- Shared arm motion ----------------------------------------------------------------------------

bool ExcavatorArmPart::stepMotion(bool minusAllowed, bool plusAllowed, float increment) {
    // The caller works out both permissions from the pose before this step, so a long frame can
    // carry a part past its end; the boom corrects that afterwards.
    const float dt = time::deltaTime();
    bool turnedMinus = false;
    if (ActiobBool && minusAllowed) {
        transform().rotate(Vec3(-speed * dt, 0, 0));
        turnedMinus = true;
    }
    if (ActiobBool2 && plusAllowed) transform().rotate(Vec3(speed2 * dt, 0, 0));
    // Speed grows by a fixed amount per frame for as long as the flag is set, even while the limit
    // blocks the turn. It is raised after the turn, so the first frame of a press moves nothing:
    // with an increment of 2 the speeds used are 0, 2, 4 and so on. With both flags set only the
    // minus speed grows.
    if (ActiobBool)
        speed += increment;
    else if (ActiobBool2)
        speed2 += increment;
    else
        speed = speed2 = 0;
    return turnedMinus;
}

void ExcavatorArmPart::countHeld() {
    const float dt = time::deltaTime();
    // The counters run at three a second, so a threshold of 2 means about 0.67 s of holding and a
    // threshold of 0.7 about 0.23 s.
    if (starter) counter += 3 * dt;
    if (downstart) downCounter += 3 * dt;
}

int ExcavatorArmPart::sceneIndex() {
    Scene* s = scenes::active();
    // With no active scene the answer is -1, which matches none of the scene numbers tested in the
    // arm parts.
    return s ? s->buildIndex : -1;
}

void ExcavatorArmPart::takeRest(Quat& rest, std::optional<float> restX) {
    if (restTaken_) return;
    restTaken_ = true;
    // Without restX the rest pose is the rotation the part was placed with. With it, only the x
    // angle is replaced and the placed y and z are kept: the boom rests at -20 and the stick at 0.
    if (!restX) {
        rest = transform().localRotation();
        return;
    }
    Vec3 e = transform().localEulerAngles();
    rest = euler(Vec3(*restX, e.y, e.z));
}

// ---- Boom -----------------------------------------------------------------------------------------

float ExcuvatorSandPart1Move::lowLimit() const { return -35; }
// The stone-pick mission stops the boom sooner: at 5 degrees it may still turn toward plus in
// other missions, but not in that one.
float ExcuvatorSandPart1Move::highLimit() const { return StonePickMission ? 3.f : 10.f; }

// The limits are signed degrees, so the angle goes through signedAngle before it is compared. The
// test is strict: a boom exactly at -35 turns no further.
bool ExcuvatorSandPart1Move::minusAllowed(float ex) const { return signedAngle(ex) > lowLimit(); }
bool ExcuvatorSandPart1Move::plusAllowed(float ex) const { return signedAngle(ex) < highLimit(); }

void ExcuvatorSandPart1Move::UPBtnClickDown() { holdButton(ActiobBool, starter, true, sceneIndex() == 9); }
void ExcuvatorSandPart1Move::UPBtnClickUp() { holdButton(ActiobBool, starter, false, sceneIndex() == 9); }
void ExcuvatorSandPart1Move::DOWNBtnClickDown() { holdButton(ActiobBool2, downstart, true, sceneIndex() == 9); }
void ExcuvatorSandPart1Move::DOWNBtnClickUp() { holdButton(ActiobBool2, downstart, false, sceneIndex() == 9); }

void ExcuvatorSandPart1Move::onEnable() {
    takeRest(rotAngleOriginal, -20.f);
    restoreAndClear(*this, rotAngleOriginal);
    Once = false;
    // Read at each enable because highLimit depends on it. Without a level the earlier value
    // stays.
    if (auto level = LevelData::instance) StonePickMission = level->StonePickupMission;
}

void ExcuvatorSandPart1Move::onStart() {
    takeRest(rotAngleOriginal, -20.f);
    transform().setLocalRotation(rotAngleOriginal);
}

void ExcuvatorSandPart1Move::onUpdate() {
    const float ex = transform().localEulerAngles().x;
    if (stepMotion(minusAllowed(ex), plusAllowed(ex), SlowSpeed ? 0.3f : 2.f)) log::debug("up");
    // A fast frame may carry the boom past its end: put it back on the end it passed.
    Vec3 e = transform().localEulerAngles();
    // Measured again because stepMotion may have turned the boom. From -34 at 60 degrees a second,
    // a frame of 0.05 s leads to -37, which is put back to -35.
    const float s = signedAngle(e.x);
    if (s < lowLimit() || s > highLimit())
        transform().setLocalRotation(euler(Vec3(std::clamp(s, lowLimit(), highLimit()), e.y, e.z)));

    countHeld();
    const bool hintScene = sceneIndex() == 8;
    auto stick = ExcuvatorPartMove2::instance;
    if (hintScene && counter >= 2) {
        if (stick) showHint(stick->Hand1);
        Taskcounter = Taskcounter == 0 ? 1 : 5;
    }
    // Taskcounter is the position in the hint chain. It lives on the boom, and the stick's update
    // reads and advances it too, so a changed number here must be matched there.
    if (hintScene && downCounter >= 2 && Taskcounter == 2) {
        if (stick) showHint(stick->Hand2);
        Nexttask = 1;
        Taskcounter = 3;
    }
    if (hintScene && downCounter >= 2 && Taskcounter == 6) {
        if (stick) showHint(stick->Hand2);
        Taskcounter = 7;
    }
}

// ---- Stick ----------------------------------------------------------------------------------------

void ExcuvatorPartMove2::UPBtnClickDown() {
    const int s = sceneIndex();
    holdButton(ActiobBool, starter, true, s == 3 || s == 9);
}
void ExcuvatorPartMove2::UPBtnClickUp() {
    const int s = sceneIndex();
    holdButton(ActiobBool, starter, false, s == 3 || s == 9);
}
void ExcuvatorPartMove2::DOWNBtnClickDown() {
    const int s = sceneIndex();
    holdButton(ActiobBool2, downstart, true, s == 3 || s == 9);
}
void ExcuvatorPartMove2::DOWNBtnClickUp() {
    const int s = sceneIndex();
    holdButton(ActiobBool2, downstart, false, s == 3 || s == 9);
}

void ExcuvatorPartMove2::onEnable() {
    takeRest(rotAngleOriginal, 0.f);
    restoreAndClear(*this, rotAngleOriginal);
}

void ExcuvatorPartMove2::onStart() {
    takeRest(rotAngleOriginal, 0.f);
    transform().setLocalRotation(rotAngleOriginal);
}

void ExcuvatorPartMove2::onUpdate() {
    const float rx = rotationX(*this);
    // These limits are compared with the sine of half the angle, not with degrees: for a turn
    // about x alone, -0.26 is about -30 degrees and 0.0344 about 4 degrees.
    stepMotion(rx > -0.26f, rx < 0.0344f, SlowSpeedb ? 0.2f : 2.f);

    countHeld();
    const int scene = sceneIndex();
    auto boom = ExcuvatorSandPart1Move::instance;
    if (counter >= 2 && scene == 8 && boom) {
        // Steps 1 and 5 are the two rounds of the same hint. Moving the counter on in the same
        // branch keeps the hint from being shown again in each frame that the counter stays high.
        if (boom->Taskcounter == 1) {
            showHint(boom->Hand2);
            boom->Taskcounter = 2;
        } else if (boom->Taskcounter == 5) {
            showHint(boom->Hand2);
            boom->Taskcounter = 6;
        }
    }
    // Once lets this run a single time, so hints switched on later are not hidden again by a
    // counter that is still high.
    if (counter >= 2 && scene == 3 && !Once) {
        Once = true;
        hideAllHints();
    }
    if (downCounter >= 1 && scene == 9 && boom) {
        if (boom->Taskcounter == 3) {
            hideAllHints();
            boom->Taskcounter = 4;
        } else if (boom->Taskcounter == 7) {
            // The chain moves on to 8 even when there is no bucket to show a hint for.
            if (auto bucket = ExcuvatorSandPart3::instance) showHint(bucket->Hand1);
            boom->Taskcounter = 8;
        }
    }
    if (downCounter >= 1 && scene == 3 && !downOnce) {
        downOnce = true;
        hideAllHints();
    }
}

// ---- Bucket ---------------------------------------------------------------------------------------

void ExcuvatorSandPart3::DownBtnClickDown() { holdButton(ActiobBool, downstart, true, sceneIndex() == 8); }
void ExcuvatorSandPart3::DownBtnClickUp() { holdButton(ActiobBool, downstart, false, sceneIndex() == 8); }
// On the bucket Up turns toward plus x and Down toward minus x, the reverse of the boom and stick.
// The hold flags are not swapped: starter still belongs to Up and downstart to Down.
void ExcuvatorSandPart3::UPBtnClickDown() { holdButton(ActiobBool2, starter, true, sceneIndex() == 8); }
void ExcuvatorSandPart3::UPBtnClickUp() { holdButton(ActiobBool2, starter, false, sceneIndex() == 8); }

void ExcuvatorSandPart3::onEnable() {
    // No x angle is given, so the bucket goes back to the pose it was placed in.
    takeRest(rotAngleOriginal);
    restoreAndClear(*this, rotAngleOriginal);
}
void ExcuvatorSandPart3::onStart() { takeRest(rotAngleOriginal); }

void ExcuvatorSandPart3::onUpdate() {
    const float rx = rotationX(*this);
    // As half-angle sines, the range is about -32 to 61 degrees. SlowSpeedc lowers the gain in
    // speed per frame, not the range.
    stepMotion(rx > -0.275f, rx < 0.5062159f, SlowSpeedc ? 0.8f : 2.f);

    countHeld();
    // Built from this part's own references, not from the shared instances that hideAllHints uses,
    // so those references decide which hints go away.
    auto own = allHints(ExcavatorMove1, excavatorMove2, excavatorMove3);
    if (counter >= 0.7f && !Once) {
        Once = true;
        hideAll(own);
    }
    if (downCounter >= 1.2f) hideAll(own);
}

// ---- Second bucket-type part ----------------------------------------------------------------------

void ExcuvatorPartMove3::UPBtnClickDown() { holdButton(ActiobBool, starter, true, sceneIndex() == 3); }
void ExcuvatorPartMove3::UPBtnClickUp() { holdButton(ActiobBool, starter, false, sceneIndex() == 3); }
void ExcuvatorPartMove3::DOWNBtnClickDown() { holdButton(ActiobBool2, downstart, true, sceneIndex() == 3); }
void ExcuvatorPartMove3::DOWNBtnClickUp() { holdButton(ActiobBool2, downstart, false, sceneIndex() == 3); }

void ExcuvatorPartMove3::onStart() {
    // No rest pose is kept for this part: a start clears its motion and leaves it turned as it is.
    ActiobBool = ActiobBool2 = false;
    speed = speed2 = 0;
}

void ExcuvatorPartMove3::onUpdate() {
    const float rx = rotationX(*this);
    // The range is about -43 to 61 degrees, so this part turns further toward minus than the
    // bucket does, with the same end toward plus.
    stepMotion(rx > -0.37f, rx < 0.5062159f, 2.f);

    countHeld();
    if (counter >= 2 && !Once) {
        Once = true;
        setShown(Hand1, false);
    }
    if (downCounter >= 1.5f && !Once) {
        Once = true;
        setShown(hand2, false);
    }
}
