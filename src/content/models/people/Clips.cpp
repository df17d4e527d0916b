#include "content/models/people/Clips.h"

#include <functional>

#include "content/models/people/BodyMesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Object.h"

namespace hy::people {

namespace {

/// A pose by the world orientation of each bone (Euler degrees in body axes), which reads the way a
/// pose is described: "thigh 80° forward" is x = -80 whatever the hips do. Fingers, thumbs and toes
/// are relative to their parent. `hips` moves the hips from their rest place.
struct PoseKey {
    Vec3 hips{0};
    std::array<Vec3, BoneCount> rot{};
};

bool relative(int b) {
    return b == LeftFingers || b == RightFingers || b == LeftThumb || b == RightThumb || b == LeftToes ||
           b == RightToes;
}

PoseKey mix(const PoseKey& a, const PoseKey& b, float t) {
    PoseKey s;
    s.hips = glm::mix(a.hips, b.hips, t);
    for (size_t i = 0; i < s.rot.size(); ++i) s.rot[i] = glm::mix(a.rot[i], b.rot[i], t);
    return s;
}

int mirrorBone(int b) {
    if (b >= LeftShoulder && b <= LeftThumb) return b + (RightShoulder - LeftShoulder);
    if (b >= RightShoulder && b <= RightThumb) return b - (RightShoulder - LeftShoulder);
    if (b >= LeftUpperLeg && b <= LeftToes) return b + (RightUpperLeg - LeftUpperLeg);
    if (b >= RightUpperLeg && b <= RightToes) return b - (RightUpperLeg - LeftUpperLeg);
    return b;
}

/// The same pose seen in a mirror across the body's middle.
PoseKey mirror(const PoseKey& a) {
    PoseKey s;
    s.hips = {-a.hips.x, a.hips.y, a.hips.z};
    for (int b = 0; b < BoneCount; ++b) {
        Vec3 r = a.rot[size_t(b)];
        s.rot[size_t(mirrorBone(b))] = {r.x, -r.y, -r.z};
    }
    return s;
}

float ease(float t) {
    t = clamp01(t);
    return t * t * (3 - 2 * t);
}

/// Poses at times, eased between.
struct Keys {
    std::vector<std::pair<float, PoseKey>> at;
    PoseKey operator()(float t) const {
        if (t <= at.front().first) return at.front().second;
        for (size_t i = 0; i + 1 < at.size(); ++i)
            if (t <= at[i + 1].first) {
                float u = (t - at[i].first) / std::max(1e-5f, at[i + 1].first - at[i].first);
                return mix(at[i].second, at[i + 1].second, ease(u));
            }
        return at.back().second;
    }
};

/// Samples a pose function into a clip with `keys` keys over `length` seconds.
std::shared_ptr<AnimationClip> bake(const char* name, float length, bool loop, int keys, const BodyPlan& plan,
                                    const std::function<PoseKey(float)>& pose) {
    auto c = std::make_shared<AnimationClip>(name);
    c->loop = loop;
    c->length = length;
    for (int i = 0; i <= keys; ++i) {
        float t = length * float(i) / float(keys);
        PoseKey s = pose(loop && i == keys ? 0.f : t);
        std::array<Quat, BoneCount> world;
        for (int b = 0; b < BoneCount; ++b) {
            int par = boneParent(b);
            Quat pw = par < 0 ? identityQuat() : world[size_t(par)];
            world[size_t(b)] = relative(b) ? pw * euler(s.rot[size_t(b)]) : euler(s.rot[size_t(b)]);
            Quat local = glm::normalize(glm::inverse(pw) * world[size_t(b)]);
            auto& curve = c->rotation(bonePath(b));
            curve.interp = anim::Interp::Linear;
            curve.key(t, local);
        }
        auto& hips = c->position(bonePath(Hips));
        hips.interp = anim::Interp::Linear;  // a smooth curve would overshoot the reach of the legs
        hips.key(t, plan.joints[Hips] + s.hips);
    }
    c->finish();
    return c;
}

void blinkTrack(AnimationClip& c, float at) {
    auto& tr = c.floatTrack("Body", shapes::Blink, [](Object& o, float v) {
        if (auto r = o.get<SkinnedMeshRenderer>()) r->setBlendShapeWeight(shapes::Blink, v);
    });
    tr.curve.interp = anim::Interp::Linear;
    tr.curve.key(0, 0).key(at, 0).key(at + 0.07f, 100).key(at + 0.16f, 0).key(c.length, 0);
}

// ---- Legs by foot placement ----

struct LegSolve {
    float thigh, shin, foot;  ///< world pitch (Euler x) of thigh, shin, foot
};

/// Angles that put the ankle at (z, y) in body space for a hip joint at (0, hipY), knee forward.
LegSolve solveLeg(const BodyPlan& p, float hipY, float hipZ, float ankleZ, float ankleY, float footPitch) {
    float l1 = p.thighLength(), l2 = p.shinLength();
    float dz = ankleZ - hipZ, dy = ankleY - hipY;
    float d = std::clamp(std::sqrt(dz * dz + dy * dy), 0.05f, (l1 + l2) * 0.9995f);
    float alpha = std::atan2(dz, -dy);
    float beta = std::acos(std::clamp((l1 * l1 + d * d - l2 * l2) / (2 * l1 * d), -1.f, 1.f));
    float knee = std::acos(std::clamp((l1 * l1 + l2 * l2 - d * d) / (2 * l1 * l2), -1.f, 1.f));
    float flex = kPi - knee;
    float thighFwd = alpha + beta;
    // The bones lean a little at rest; turn by what is still missing.
    Vec3 ul = p.joints[LeftUpperLeg], ll = p.joints[LeftLowerLeg], ft = p.joints[LeftFoot];
    float thighRest = std::atan2(ll.z - ul.z, ul.y - ll.y), shinRest = std::atan2(ft.z - ll.z, ll.y - ft.y);
    return {-(thighFwd - thighRest) * kRad2Deg, -(thighFwd - flex - shinRest) * kRad2Deg, footPitch};
}

struct Gait {
    float speed;     ///< m/s
    float period;    ///< seconds a cycle (two steps)
    float stance;    ///< share of the cycle a foot is on the ground
    float lift;      ///< swing clearance, m
    float drop;      ///< hips lowered, m
    float lean;      ///< degrees forward
    float armSwing;  ///< degrees each way
    float elbow;     ///< degrees of bend
    float twist;     ///< hips yaw, degrees
    float bounce;    ///< extra hips bob, m
};

/// The ankle of one leg at phase s (0 = heel strike), relative to the hip joint's z, and the foot pitch.
struct FootAt {
    float z, y, pitch, toe;
};

FootAt footAt(const BodyPlan& p, const Gait& g, float s) {
    float ankleH = p.ankleHeight();
    float heelBack = p.heelBack;
    float ball = p.joints[LeftToes].z - p.joints[LeftFoot].z;
    float travel = g.speed * g.period * g.stance;       // ground passed under the hips during a stance
    float heelStart = travel * 0.4f - heelBack * 0.3f;  // the body leans into the stride: less ahead than behind
    auto stanceFoot = [&](float u) {
        // u in [0, 1] through the stance; the heel (flat-foot reference) moves back at the walking speed.
        float c = heelStart - travel * u;
        float pitch;
        FootAt f{};
        float strike = g.stance > 0.45f ? -14.f : -6.f, push = g.stance > 0.45f ? 32.f : 40.f;
        if (u < 0.15f) {
            pitch = strike * (1 - ease(u / 0.15f));
            float r = pitch * kDeg2Rad;
            // Heel fixed on the ground at c; the ankle sits up and ahead of it.
            Vec2 h{-heelBack, -ankleH};  // heel from ankle (z, y)
            Vec2 hr{h.x * std::cos(r) + h.y * std::sin(r), h.y * std::cos(r) - h.x * std::sin(r)};
            f = {c - hr.x, -hr.y, pitch, 0};
        } else if (u < 0.6f) {
            f = {c + heelBack, ankleH, 0, 0};
        } else {
            pitch = push * ease((u - 0.6f) / 0.4f);
            float r = pitch * kDeg2Rad;
            float bz = c + heelBack + ball;  // the ball of the foot stays put
            Vec2 b{ball, -ankleH};
            Vec2 br{b.x * std::cos(r) + b.y * std::sin(r), b.y * std::cos(r) - b.x * std::sin(r)};
            f = {bz - br.x, -br.y, pitch, -pitch};
        }
        return f;
    };
    if (s < g.stance) return stanceFoot(s / g.stance);
    float u = (s - g.stance) / (1 - g.stance);
    FootAt a = stanceFoot(1), b = stanceFoot(0);
    float e = 0.5f - 0.5f * std::cos(kPi * u);
    FootAt f;
    // Hermite in z with the ground's speed at both ends, so that the foot leaves and meets the ground
    // at rest in the world.
    float m = -g.speed * g.period * (1 - g.stance);
    float u2 = u * u, u3 = u2 * u;
    f.z = (2 * u3 - 3 * u2 + 1) * a.z + (u3 - 2 * u2 + u) * m + (-2 * u3 + 3 * u2) * b.z + (u3 - u2) * m;
    (void)e;
    f.y = a.y + (b.y - a.y) * u + g.lift * std::sin(kPi * std::pow(u, 0.75f));
    f.pitch = a.pitch + (b.pitch - a.pitch) * ease(u * 1.2f);
    f.toe = a.toe * (1 - ease(u * 3));
    return f;
}

PoseKey gaitPose(const BodyPlan& p, const Gait& g, float t, float crouchDrop) {
    PoseKey s;
    float ph = t / g.period;
    float sl = ph - std::floor(ph), sr = sl + 0.5f - std::floor(sl + 0.5f);
    FootAt fl = footAt(p, g, sl), fr = footAt(p, g, sr);
    float yaw = g.twist * std::cos(2 * kPi * sl);
    float hipOffY = p.joints[LeftUpperLeg].y - p.joints[Hips].y;
    float hx = std::fabs(p.joints[LeftUpperLeg].x);
    // The hip joints move with the hips' yaw.
    float zl = hx * std::sin(yaw * kDeg2Rad), zr = -zl;
    float restJoint = p.joints[LeftUpperLeg].y;
    float reach = p.legLength() * 0.985f;
    float joint = restJoint - g.drop - crouchDrop + g.bounce * std::cos(4 * kPi * (sl - 0.3f));
    for (auto [f, z] : {std::pair{fl, zl}, std::pair{fr, zr}}) {
        float dz = f.z - z;
        if (std::fabs(dz) < reach) joint = std::min(joint, f.y + std::sqrt(reach * reach - dz * dz));
    }
    s.hips.y = joint - restJoint;
    s.hips.x = -0.012f * std::cos(2 * kPi * (sl - 0.25f)) * (g.stance > 0.45f ? 1.f : 0.4f);
    (void)hipOffY;
    s.rot[Hips] = {g.lean * 0.3f, yaw, 0};
    auto put = [&](int ul, const FootAt& f, float z) {
        LegSolve ls = solveLeg(p, joint, z, f.z, f.y, f.pitch);
        s.rot[size_t(ul)] = {ls.thigh, 0, 0};
        s.rot[size_t(ul + 1)] = {ls.shin, 0, 0};
        s.rot[size_t(ul + 2)] = {ls.foot, 0, 0};
        s.rot[size_t(ul + 3)] = {f.toe, 0, 0};
    };
    put(LeftUpperLeg, fl, zl);
    put(RightUpperLeg, fr, zr);
    // Trunk: lean, counter-twist, and a level head.
    s.rot[Spine] = {g.lean * 0.6f, -yaw * 0.4f, 0};
    s.rot[Chest] = {g.lean, -yaw * 1.2f, 0};
    s.rot[Neck] = {g.lean * 0.5f, -yaw * 0.5f, 0};
    s.rot[Head] = {0, 0, 0};
    // Arms swing against the legs.
    for (int side : {-1, 1}) {
        float sp = side < 0 ? sl : sr;
        float fwd = -g.armSwing * std::cos(2 * kPi * sp);  // back when the same leg strikes
        int o = side < 0 ? 0 : RightShoulder - LeftShoulder;
        float out = float(side) * 6;
        s.rot[size_t(LeftShoulder + o)] = {0, 0, 0};
        s.rot[size_t(LeftUpperArm + o)] = {-fwd, -yaw, out};
        float bend = g.elbow + std::max(0.f, fwd) * 0.5f;
        s.rot[size_t(LeftLowerArm + o)] = {-fwd - bend, -yaw, out * 0.5f};
        s.rot[size_t(LeftHand + o)] = {-fwd - bend, -yaw, out * 0.5f};
        s.rot[size_t(LeftFingers + o)] = {0, 0, float(side) * -25};
        s.rot[size_t(LeftThumb + o)] = {0, 0, float(side) * -10};
    }
    return s;
}

std::shared_ptr<AnimationClip> gaitClip(const char* name, const BodyPlan& p, const Gait& g, float crouchDrop) {
    auto c = bake(name, g.period, true, 48, p, [&](float t) { return gaitPose(p, g, t, crouchDrop); });
    c->motionSpeed = g.speed;
    // Footsteps at each heel strike, for sounds.
    c->event(0.f, "Footstep", 0, 0, "Left");
    c->event(g.period * 0.5f, "Footstep", 0, 1, "Right");
    return c;
}

// ---- Standing and seated poses ----

PoseKey standing(float elbow = 8) {
    PoseKey s;
    for (int side : {-1, 1}) {
        int o = side < 0 ? 0 : RightShoulder - LeftShoulder;
        float sx = float(side);
        s.rot[size_t(LeftUpperArm + o)] = {2, 0, sx * 4};
        s.rot[size_t(LeftLowerArm + o)] = {-elbow, 0, sx * 2};
        s.rot[size_t(LeftHand + o)] = {-elbow - 2, 0, sx * 2};
        s.rot[size_t(LeftFingers + o)] = {0, 0, sx * -20};
        s.rot[size_t(LeftThumb + o)] = {0, 0, sx * -8};
    }
    return s;
}

/// Seated at the wheel: hips on the cushion (0.1 m above the origin), thighs forward, feet to the
/// pedals, hands at ten to two.
PoseKey seated(const BodyPlan& p, float steer = 0) {
    PoseKey s = standing();
    s.hips = {0, 0.10f - p.joints[Hips].y, -0.02f};
    s.rot[Hips] = {-12, 0, 0};
    s.rot[Spine] = {-10, 0, 0};
    s.rot[Chest] = {-8, 0, 0};
    s.rot[Neck] = {4, 0, 0};
    s.rot[Head] = {2, 0, 0};
    for (int side : {-1, 1}) {
        int l = side < 0 ? 0 : RightUpperLeg - LeftUpperLeg;
        float sx = float(side);
        s.rot[size_t(LeftUpperLeg + l)] = {-84, sx * 4, 0};
        s.rot[size_t(LeftLowerLeg + l)] = {-32, sx * 4, 0};
        s.rot[size_t(LeftFoot + l)] = {-18, 0, 0};
        int o = side < 0 ? 0 : RightShoulder - LeftShoulder;
        float turn = steer * sx;
        s.rot[size_t(LeftUpperArm + o)] = {-38 - turn * 1.5f, 0, sx * 14};
        s.rot[size_t(LeftLowerArm + o)] = {-78 + turn, sx * -22, sx * 10};
        s.rot[size_t(LeftHand + o)] = {-75, sx * -30, sx * 20};
        s.rot[size_t(LeftFingers + o)] = {0, 0, sx * -70};
        s.rot[size_t(LeftThumb + o)] = {0, 0, sx * -30};
    }
    return s;
}

/// Astride a bike: knees lower and apart, hands further forward and lower.
PoseKey riding(const BodyPlan& p) {
    PoseKey s = seated(p);
    s.hips = {0, 0.10f - p.joints[Hips].y, 0};
    s.rot[Hips] = {8, 0, 0};
    s.rot[Spine] = {14, 0, 0};
    s.rot[Chest] = {18, 0, 0};
    s.rot[Neck] = {-10, 0, 0};
    s.rot[Head] = {-8, 0, 0};
    for (int side : {-1, 1}) {
        int l = side < 0 ? 0 : RightUpperLeg - LeftUpperLeg;
        float sx = float(side);
        s.rot[size_t(LeftUpperLeg + l)] = {-62, 0, sx * 12};
        s.rot[size_t(LeftLowerLeg + l)] = {10, 0, sx * 4};
        s.rot[size_t(LeftFoot + l)] = {0, 0, 0};
        int o = side < 0 ? 0 : RightShoulder - LeftShoulder;
        s.rot[size_t(LeftUpperArm + o)] = {-55, 0, sx * 18};
        s.rot[size_t(LeftLowerArm + o)] = {-75, 0, sx * 8};
    }
    return s;
}

/// The right arm reaching forward to a door handle at about hip height.
PoseKey reachForward(PoseKey s, float amount, float pull) {
    int o = RightShoulder - LeftShoulder;
    float fwd = 55 * amount - 25 * pull;
    s.rot[size_t(LeftUpperArm + o)] = {-fwd, -10 * amount, 12 * amount};
    s.rot[size_t(LeftLowerArm + o)] = {-fwd - 25 * amount - 40 * pull, -10 * amount, 6};
    s.rot[size_t(LeftHand + o)] = {-fwd - 20, -20 * amount, 6};
    s.rot[size_t(LeftFingers + o)] = {0, 0, 60 * amount};
    s.rot[Chest] = {6 * amount - 6 * pull, -8 * amount, 0};
    s.rot[Spine] = {4 * amount - 4 * pull, -4 * amount, 0};
    s.hips.z = -0.04f * pull;
    return s;
}

}  // namespace

PersonClips makeClips(const BodyPlan& p, const Gaits& gs) {
    PersonClips c;
    float k = p.height / 1.8f;

    // Idle: breathing, a slow weight shift, a glance and a blink.
    PoseKey stand = standing();
    auto idle = bake("Idle", 4, true, 24, p, [&](float t) {
        PoseKey s = stand;
        float w = std::sin(2 * kPi * t / 4);
        float breath = std::sin(2 * kPi * t / 2);
        s.hips = {0.012f * w, -0.004f - 0.002f * breath, 0};
        s.rot[Hips] = {0, 0, -1.2f * w};
        s.rot[Spine] = {0.6f * breath, 0, 0.6f * w};
        s.rot[Chest] = {-0.8f * breath, 0, 0.8f * w};
        s.rot[Head] = {1.5f * std::sin(2 * kPi * t / 4 + 1), 10 * std::sin(2 * kPi * t / 4) * std::sin(2 * kPi * t / 8),
                       0};
        for (int side : {-1, 1}) {
            int l = side < 0 ? 0 : RightUpperLeg - LeftUpperLeg;
            // Feet stay where they stand: the legs follow the hips.
            Vec3 hip = p.joints[LeftUpperLeg + l] + s.hips;
            Vec3 ank = p.joints[LeftFoot + l];
            LegSolve ls = solveLeg(p, hip.y, 0, ank.z, ank.y, 0);
            float tilt = std::atan2(ank.x - hip.x, hip.y - ank.y) * kRad2Deg;  // sideways lean toward the foot
            s.rot[size_t(LeftUpperLeg + l)] = {ls.thigh, 0, tilt};
            s.rot[size_t(LeftLowerLeg + l)] = {ls.shin, 0, tilt};
            s.rot[size_t(LeftFoot + l)] = {0, 0, 0};
        }
        return s;
    });
    blinkTrack(*idle, 1.3f);
    c.idle = idle;

    Gait walk{gs.walkSpeed, 0.9f, 0.58f, 0.07f * k, 0.018f * k, 3, 16, 14, 5, 0.008f * k};
    Gait jog{(gs.walkSpeed + gs.runSpeed) * 0.5f, 0.8f, 0.46f, 0.13f * k, 0.04f * k, 7, 26, 50, 6, 0.014f * k};
    Gait run{gs.runSpeed, 0.68f, 0.34f, 0.2f * k, 0.07f * k, 12, 38, 85, 7, 0.02f * k};
    Gait crouch{gs.crouchSpeed, 1.1f, 0.62f, 0.06f * k, 0.0f, 22, 10, 40, 3, 0.004f * k};
    c.walk = gaitClip("Walk", p, walk, 0);
    c.run = gaitClip("Run", p, run, 0);
    c.jog = gaitClip("Jog", p, jog, 0);
    c.crouchWalk = gaitClip("CrouchWalk", p, crouch, 0.34f * k);

    auto crouchStill = bake("CrouchIdle", 2, true, 8, p, [&](float t) {
        PoseKey s = standing(30);
        float drop = 0.34f * k + 0.004f * std::sin(2 * kPi * t / 2);
        s.hips.y = -drop;
        s.rot[Hips] = {8, 0, 0};
        s.rot[Spine] = {14, 0, 0};
        s.rot[Chest] = {20, 0, 0};
        s.rot[Neck] = {-14, 0, 0};
        s.rot[Head] = {-12, 0, 0};
        for (int side : {-1, 1}) {
            int l = side < 0 ? 0 : RightUpperLeg - LeftUpperLeg;
            Vec3 hip = p.joints[LeftUpperLeg + l] + s.hips;
            Vec3 ank = p.joints[LeftFoot + l] + Vec3(0, 0, side < 0 ? 0.08f : -0.06f);
            LegSolve ls = solveLeg(p, hip.y, 0, ank.z, ank.y, 0);
            s.rot[size_t(LeftUpperLeg + l)] = {ls.thigh, 0, 0};
            s.rot[size_t(LeftLowerLeg + l)] = {ls.shin, 0, 0};
        }
        return s;
    });
    c.crouchIdle = crouchStill;

    // Jump: dip, push off, tuck, and reach down for the landing.
    {
        auto legs = [&](PoseKey s, float hipDrop, float tuck) {
            s.hips.y = -hipDrop;
            for (int side : {-1, 1}) {
                int l = side < 0 ? 0 : RightUpperLeg - LeftUpperLeg;
                float jointY = p.joints[LeftUpperLeg].y - hipDrop;
                LegSolve ls = solveLeg(p, jointY, 0, 0.02f, p.ankleHeight() + tuck, 0);
                s.rot[size_t(LeftUpperLeg + l)] = {ls.thigh, 0, 0};
                s.rot[size_t(LeftLowerLeg + l)] = {ls.shin, 0, 0};
                s.rot[size_t(LeftFoot + l)] = {tuck > 0 ? 20.f : 0.f, 0, 0};
            }
            return s;
        };
        PoseKey dip = legs(standing(20), 0.16f * k, 0);
        dip.rot[Chest] = {18, 0, 0};
        dip.rot[Spine] = {10, 0, 0};
        for (int side : {-1, 1}) {
            int o = side < 0 ? 0 : RightShoulder - LeftShoulder;
            dip.rot[size_t(LeftUpperArm + o)] = {30, 0, float(side) * 8};
        }
        PoseKey push = legs(standing(15), 0.0f, 0);
        for (int side : {-1, 1}) {
            int o = side < 0 ? 0 : RightShoulder - LeftShoulder;
            push.rot[size_t(LeftUpperArm + o)] = {-60, 0, float(side) * 15};
            push.rot[size_t(LeftLowerArm + o)] = {-80, 0, float(side) * 10};
        }
        PoseKey tuck = legs(push, 0.02f * k, 0.22f * k);
        PoseKey land = dip;
        Keys keys{{{0, stand}, {0.18f, dip}, {0.32f, push}, {0.55f, tuck}, {0.78f, push}, {0.9f, land}, {1.1f, stand}}};
        c.jump = bake("Jump", 1.1f, false, 22, p, keys);
        PoseKey fallPose = tuck;
        c.fall = bake("Fall", 1, true, 8, p, [&](float t) {
            PoseKey s = fallPose;
            for (int side : {-1, 1}) {
                int o = side < 0 ? 0 : RightShoulder - LeftShoulder;
                s.rot[size_t(LeftUpperArm + o)].z += float(side) * (30 + 8 * std::sin(2 * kPi * t + float(side)));
            }
            return s;
        });
    }

    // Punches and a kick, in place: fists up to a guard, a right jab and a left cross with the chest
    // turning into each; a front kick with the right leg from a raised knee.
    {
        PoseKey guard = stand;
        guard.hips = {0, -0.02f * k, 0};
        for (int side : {-1, 1}) {
            int o = side < 0 ? 0 : RightShoulder - LeftShoulder;
            float sx = float(side);
            guard.rot[size_t(LeftUpperArm + o)] = {-35, 0, sx * 18};
            guard.rot[size_t(LeftLowerArm + o)] = {-125, sx * -20, sx * -10};
            guard.rot[size_t(LeftHand + o)] = {-125, sx * -20, sx * -10};
            guard.rot[size_t(LeftFingers + o)] = {60, 0, 0};
            guard.rot[size_t(LeftThumb + o)] = {40, 0, sx * -20};
        }
        guard.rot[LeftUpperLeg] = {-8, 0, -4};
        guard.rot[LeftLowerLeg] = {6, 0, 0};
        guard.rot[RightUpperLeg] = {6, 0, 4};
        guard.rot[RightLowerLeg] = {14, 0, 0};
        auto strike = [&](int side) {
            PoseKey s = guard;
            int o = side < 0 ? 0 : RightShoulder - LeftShoulder;
            float sx = float(side);
            s.rot[size_t(LeftUpperArm + o)] = {-86, sx * -6, sx * 4};
            s.rot[size_t(LeftLowerArm + o)] = {-90, sx * -4, 0};
            s.rot[size_t(LeftHand + o)] = {-90, sx * -4, 0};
            s.rot[Spine] = {4, sx * -8, 0};
            s.rot[Chest] = {6, sx * -22, 0};
            s.rot[Neck] = {0, sx * 10, 0};
            s.rot[Head] = {0, sx * 14, 0};
            return s;
        };
        Keys punch{{{0, stand},
                    {0.14f, guard},
                    {0.26f, strike(1)},
                    {0.4f, guard},
                    {0.54f, strike(-1)},
                    {0.7f, guard},
                    {0.86f, guard},
                    {1.05f, stand}}};
        c.punch = bake("Punch", 1.05f, false, 32, p, punch);

        PoseKey knee = guard;
        knee.rot[RightUpperLeg] = {-75, 0, 4};
        knee.rot[RightLowerLeg] = {15, 0, 0};
        knee.rot[RightFoot] = {20, 0, 0};
        knee.rot[Chest] = {-6, 0, 0};
        knee.rot[LeftUpperLeg] = {-4, 0, -4};
        knee.rot[LeftLowerLeg] = {10, 0, 0};
        PoseKey kick = knee;
        kick.rot[RightUpperLeg] = {-82, 0, 4};
        kick.rot[RightLowerLeg] = {-78, 0, 0};
        kick.rot[RightFoot] = {-60, 0, 0};
        kick.rot[Spine] = {-8, 0, 0};
        kick.rot[Chest] = {-12, 0, 0};
        c.kick = bake("Kick", 1.1f, false, 32, p,
                      Keys{{{0, stand},
                            {0.18f, guard},
                            {0.36f, knee},
                            {0.5f, kick},
                            {0.66f, knee},
                            {0.86f, guard},
                            {1.1f, stand}}});
    }

    // The seat sequences. The hand-over moves the object between the door and the seat; the clips
    // only pose the body.
    PoseKey sit = seated(p);
    c.standHub = bake("DriveCarStand", 0.5f, true, 2, p, [&](float) { return stand; });
    {
        Keys k1{{{0, stand},
                 {0.35f, reachForward(stand, 1, 0)},
                 {0.6f, reachForward(stand, 1, 0)},
                 {0.85f, reachForward(stand, 0.8f, 1)},
                 {1.2f, reachForward(stand, 0.6f, 1)}}};
        c.openDoorLeft = bake("OpenDoorLeft", 1.2f, false, 16, p, k1);
        c.openDoorRight = bake("OpenDoorRight", 1.2f, false, 16, p, [&](float t) { return mirror(k1(t)); });
    }
    {
        // Climbing in through a door on the body's left once turned to face the front: the seat is to
        // the right, so the right leg goes in first, head ducked.
        PoseKey duck = stand;
        duck.hips = {0.05f, -0.12f * k, 0};
        duck.rot[Spine] = {16, 10, 0};
        duck.rot[Chest] = {26, 12, 0};
        duck.rot[Neck] = {8, 0, 0};
        duck.rot[Head] = {10, 10, 0};
        duck.rot[RightUpperLeg] = {-55, 15, 10};
        duck.rot[RightLowerLeg] = {20, 10, 0};
        duck.rot[LeftUpperLeg] = {-10, 0, 0};
        duck.rot[LeftLowerLeg] = {25, 0, 0};
        duck.rot[RightUpperArm] = {-30, 0, 25};
        duck.rot[RightLowerArm] = {-60, 0, 10};
        duck.rot[LeftUpperArm] = {-40, 0, -30};
        duck.rot[LeftLowerArm] = {-60, 0, -10};
        PoseKey lower = mix(duck, sit, 0.6f);
        lower.rot[Chest] = {14, 4, 0};
        lower.rot[Head] = {8, 0, 0};
        Keys k2{{{0, stand}, {0.45f, duck}, {0.95f, lower}, {1.4f, sit}}};
        c.climbInLeft = bake("ClimbInLeft", 1.4f, false, 20, p, k2);
        c.climbInRight = bake("ClimbInRight", 1.4f, false, 20, p, [&](float t) { return mirror(k2(t)); });
    }
    {
        // Settling in and reaching out to the open door on the left.
        PoseKey reach = sit;
        reach.rot[LeftUpperArm] = {-35, 0, -65};
        reach.rot[LeftLowerArm] = {-45, 0, -55};
        reach.rot[LeftHand] = {-40, 0, -55};
        reach.rot[LeftFingers] = {0, 0, 60};
        reach.rot[Chest] = {-4, -12, -6};
        reach.rot[Head] = {0, -25, 0};
        PoseKey pulled = reach;
        pulled.rot[LeftUpperArm] = {-45, 0, -25};
        pulled.rot[LeftLowerArm] = {-80, 0, -20};
        pulled.rot[Chest] = {-8, -4, 0};
        Keys k3{{{0, sit}, {0.5f, reach}, {1.0f, reach}}};
        c.settle = bake("Settle", 1.0f, false, 12, p, k3);
        Keys k4{{{0, reach}, {0.35f, pulled}, {0.8f, sit}}};
        c.pullDoorShut = bake("PullDoorShut", 0.8f, false, 12, p, k4);
    }
    c.driving = bake("Driving", 3, true, 24, p, [&](float t) {
        float steer = 3 * std::sin(2 * kPi * t / 3) + 1.2f * std::sin(2 * kPi * t / 1.5f);
        PoseKey s = seated(p, steer);
        s.rot[Head] = {2, 6 * std::sin(2 * kPi * t / 3 + 0.6f), 0};
        return s;
    });
    blinkTrack(*std::const_pointer_cast<AnimationClip>(c.driving), 2.2f);
    {
        // Getting out to the left: push the door, swing the legs out, stand.
        PoseKey push = sit;
        push.rot[LeftUpperArm] = {-30, 0, -55};
        push.rot[LeftLowerArm] = {-30, 0, -45};
        push.rot[Head] = {0, -30, 0};
        PoseKey swing = sit;
        swing.hips = {-0.1f, sit.hips.y + 0.05f, 0};
        swing.rot[Hips] = {-8, -50, 0};
        swing.rot[Spine] = {0, -55, 0};
        swing.rot[Chest] = {10, -60, 0};
        swing.rot[Head] = {0, -70, 0};
        swing.rot[LeftUpperLeg] = {-75, -70, 0};
        swing.rot[LeftLowerLeg] = {-10, -70, 0};
        swing.rot[RightUpperLeg] = {-80, -40, 0};
        swing.rot[RightLowerLeg] = {-20, -40, 0};
        swing.rot[LeftUpperArm] = {-20, 0, -40};
        PoseKey rise = stand;
        rise.hips = {0, -0.2f * k, 0};
        rise.rot[Spine] = {20, 0, 0};
        rise.rot[Chest] = {25, 0, 0};
        rise.rot[Head] = {-10, 0, 0};
        rise.rot[LeftUpperLeg] = {-40, 0, 0};
        rise.rot[LeftLowerLeg] = {20, 0, 0};
        rise.rot[RightUpperLeg] = {-35, 0, 0};
        rise.rot[RightLowerLeg] = {25, 0, 0};
        Keys k5{{{0, sit}, {0.2f, push}, {0.55f, swing}, {1.05f, rise}, {1.5f, stand}}};
        c.climbOut = bake("ClimbOut", 1.5f, false, 20, p, k5);
    }
    {
        // Closing the door from outside with the right hand.
        PoseKey reach = reachForward(stand, 1, 0);
        reach.rot[RightUpperArm] = {-50, 25, 30};
        PoseKey shove = reachForward(stand, 0.9f, 0);
        shove.rot[RightUpperArm] = {-70, -10, 10};
        shove.rot[RightLowerArm] = {-75, -10, 5};
        shove.rot[Chest] = {8, -15, 0};
        Keys k6{{{0, stand}, {0.25f, reach}, {0.5f, shove}, {1.0f, stand}}};
        c.closeDoor = bake("CloseDoor", 1.0f, false, 14, p, k6);
    }
    {
        PoseKey ride = riding(p);
        PoseKey leg = mix(stand, ride, 0.5f);
        leg.rot[RightUpperLeg] = {-70, 0, 40};
        leg.rot[RightLowerLeg] = {20, 0, 20};
        Keys on{{{0, stand}, {0.5f, leg}, {1.0f, ride}}};
        c.bikeOn = bake("BikeOn", 1.0f, false, 12, p, on);
        c.bikeRide = bake("BikeRide", 2, true, 12, p, [&](float t) {
            PoseKey s = ride;
            s.rot[Head] = {-8, 5 * std::sin(2 * kPi * t / 2), 0};
            return s;
        });
        Keys off{{{0, ride}, {0.5f, leg}, {1.0f, stand}}};
        c.bikeOff = bake("BikeOff", 1.0f, false, 12, p, off);
    }
    return c;
}

ControllerPtr makeController(const BodyPlan& plan, const Gaits& gs) {
    PersonClips cl = makeClips(plan, gs);
    auto c = std::make_shared<AnimatorController>();
    c->name = "Person";
    c->addFloat(params::Forward);
    c->addFloat(params::Turn);
    c->addBool(params::Crouch);
    c->addBool(params::OnGround, true);
    c->addFloat(params::Jump);
    c->addFloat(params::CarStatus);
    c->addFloat(params::BikeStatus);
    c->addBool(params::DriveCar);
    c->addBool(params::DriveBus);
    c->addBool(params::DriveBike);

    auto& base = c->addLayer("Base");
    base.defaultState = states::Locomotion;
    float unit = gs.runSpeed;  // "Forward" is a share of the run speed
    auto& loco = base.addState(states::Locomotion);
    loco.blendParameter = params::Forward;
    loco.matchSpeed = true;
    loco.blendUnit = unit;
    loco.addBlend(0, cl.idle)
        .addBlend(gs.walkSpeed / unit, cl.walk)
        .addBlend((gs.walkSpeed + gs.runSpeed) * 0.5f / unit, cl.jog)
        .addBlend(1, cl.run);
    // Idle has its own slow cycle; below a slow walk the blend plays it at its own pace.
    auto& crouch = base.addState(states::CrouchMove);
    crouch.blendParameter = params::Forward;
    crouch.matchSpeed = true;
    crouch.blendUnit = unit;
    crouch.addBlend(0, cl.crouchIdle).addBlend(gs.crouchSpeed / unit, cl.crouchWalk);
    base.addState(states::Jump, cl.jump);
    base.addState(states::Fall, cl.fall);
    // Punches and kicks, from standing or walking, back to walking when done.
    c->addTrigger(params::Punch);
    c->addTrigger(params::Kick);
    for (auto [state, clip, trigger] :
         {std::tuple{states::Punch, cl.punch, params::Punch}, std::tuple{states::Kick, cl.kick, params::Kick}}) {
        base.addState(state, clip).addTransition(states::Locomotion).exitAt(0.96f).fade(0.12f);
        loco.addTransition(state).ifTrue(trigger).fade(0.08f);
    }

    loco.addTransition(states::CrouchMove).ifTrue(params::Crouch).fade(0.25f);
    crouch.addTransition(states::Locomotion).ifFalse(params::Crouch).fade(0.25f);
    // Leaving the ground going up is a jump (joined at the push-off); going down, a fall.
    for (auto* s : {&loco, &crouch}) {
        s->addTransition(states::Jump).ifFalse(params::OnGround).greater(params::Jump, 0.5f).fade(0.1f).startAt(0.28f);
        s->addTransition(states::Fall).ifFalse(params::OnGround).less(params::Jump, 0.5f).fade(0.3f);
    }
    auto* jump = base.findState(states::Jump);
    jump->addTransition(states::Fall).exitAt(0.75f).ifFalse(params::OnGround).fade(0.3f);
    jump->addTransition(states::Locomotion).exitAt(0.6f).ifTrue(params::OnGround).fade(0.15f);
    base.findState(states::Fall)->addTransition(states::Locomotion).ifTrue(params::OnGround).fade(0.15f);

    // Seats: "Drive Car" is played by the hand-over, then "CarStatus" picks each step.
    base.addState(states::DriveCar, cl.standHub);
    struct Step {
        const char* state;
        ClipPtr clip;
        float status;
    };
    std::vector<Step> steps{
        {states::OpenDoorLeft, cl.openDoorLeft, 1},
        {states::OpenDoorRight, cl.openDoorRight, 8},
        {states::ClimbInLeft, cl.climbInLeft, 2},
        {states::ClimbInRight, cl.climbInRight, 9},
        {states::Settle, cl.settle, 3},
        {states::PullDoorShut, cl.pullDoorShut, 7},
        {states::Driving, cl.driving, 4},
        {states::ClimbOut, cl.climbOut, 5},
        {states::CloseDoor, cl.closeDoor, 6},
    };
    for (auto& st : steps) base.addState(st.state, st.clip);
    std::vector<const char*> seatStates{states::DriveCar};
    for (auto& st : steps) seatStates.push_back(st.state);
    for (const char* from : seatStates) {
        auto* s = base.findState(from);
        for (auto& st : steps) {
            if (std::string(st.state) == from) continue;
            // The wheel is reached from the door pull by its end, not sent back to it.
            if (std::string(from) == states::Driving && st.status == 7) continue;
            s->addTransition(st.state).ifTrue(params::DriveCar).equals(params::CarStatus, st.status).fade(0.15f);
            s->addTransition(st.state).ifTrue(params::DriveBus).equals(params::CarStatus, st.status).fade(0.15f);
        }
        s->addTransition(states::Locomotion).ifFalse(params::DriveCar).ifFalse(params::DriveBus).fade(0.25f);
    }
    // A car settles with "CarStatus" 7 and stays there: the door pull ends at the wheel.
    base.findState(states::PullDoorShut)->addTransition(states::Driving).exitAt(1).fade(0.2f);

    base.addState(states::DriveBike, cl.standHub);
    std::vector<Step> bike{
        {states::BikeOn, cl.bikeOn, 1}, {states::BikeRide, cl.bikeRide, 2}, {states::BikeOff, cl.bikeOff, 3}};
    for (auto& st : bike) base.addState(st.state, st.clip);
    for (const char* from : {states::DriveBike, states::BikeOn, states::BikeRide, states::BikeOff}) {
        auto* s = base.findState(from);
        for (auto& st : bike)
            if (std::string(st.state) != from)
                s->addTransition(st.state).equals(params::BikeStatus, st.status).fade(0.15f);
        s->addTransition(states::Locomotion).ifFalse(params::DriveBike).exitAt(0.9f).fade(0.25f);
    }
    return c;
}

AvatarPtr personAvatar() {
    static AvatarPtr a = [] {
        auto av = std::make_shared<Avatar>();
        av->name = "Person";
        auto set = [&](HumanBone h, int b) { (*av)[h] = bonePath(b); };
        set(HumanBone::Hips, Hips);
        set(HumanBone::Spine, Spine);
        set(HumanBone::Chest, Chest);
        set(HumanBone::Neck, Neck);
        set(HumanBone::Head, Head);
        set(HumanBone::LeftUpperArm, LeftUpperArm);
        set(HumanBone::LeftLowerArm, LeftLowerArm);
        set(HumanBone::LeftHand, LeftHand);
        set(HumanBone::RightUpperArm, RightUpperArm);
        set(HumanBone::RightLowerArm, RightLowerArm);
        set(HumanBone::RightHand, RightHand);
        set(HumanBone::LeftUpperLeg, LeftUpperLeg);
        set(HumanBone::LeftLowerLeg, LeftLowerLeg);
        set(HumanBone::LeftFoot, LeftFoot);
        set(HumanBone::RightUpperLeg, RightUpperLeg);
        set(HumanBone::RightLowerLeg, RightLowerLeg);
        set(HumanBone::RightFoot, RightFoot);
        return AvatarPtr(av);
    }();
    return a;
}

}  // namespace hy::people
