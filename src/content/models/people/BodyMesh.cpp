#include "content/models/people/BodyMesh.h"

#include <functional>
#include <map>
#include <tuple>

#include "content/models/people/MeshBuilder.h"

namespace hy::people {

namespace {

Color scale(Color c, float f) { return {std::min(1.f, c.r * f), std::min(1.f, c.g * f), std::min(1.f, c.b * f), c.a}; }
float smooth01(float a, float b, float v) {
    float t = clamp01((v - a) / (b - a));
    return t * t * (3 - 2 * t);
}

/// Builds one body; holds the look and plan while the parts are made.
struct Maker {
    const Look& look;
    const BodyPlan& p;
    MeshBuilder mb;
    float k;  ///< height relative to 1.8 m
    Vec3 headCenter{0};
    Vec3 headRadii{0};

    explicit Maker(const Look& l) : look(l), p(l.plan), k(l.plan.height / 1.8f) {}

    Vec3 J(int b) const { return p.joints[size_t(b)]; }
    float Y(float y18) const { return y18 * k; }

    // ---- Trunk ----

    Bind trunkBind(float y) const {
        float ys = J(Spine).y, yc = J(Chest).y, yn = J(Neck).y;
        if (y < ys - Y(0.04f)) return Bind::one(Hips);
        if (y < ys + Y(0.04f)) return {Hips, Spine, smooth01(ys - Y(0.04f), ys + Y(0.04f), y)};
        if (y < yc - Y(0.05f)) return Bind::one(Spine);
        if (y < yc + Y(0.05f)) return {Spine, Chest, smooth01(yc - Y(0.05f), yc + Y(0.05f), y)};
        if (y < yn - Y(0.03f)) return Bind::one(Chest);
        return {Chest, Neck, 0.5f};
    }

    struct Row {
        float y, rx, ry, z, sq;
    };
    /// The top of the trunk from under the arms to the neck, `grow` metres out: broad over the shoulder
    /// caps, then rounding up to the neck.
    std::vector<Row> shoulderRows(float grow) const {
        float sw = p.shoulderWidth, cw = p.chestWidth, g = grow / k;
        return {
            {1.405f, cw * 1.04f + grow, 0.108f + p.bust * 0.3f + g, 0.0f, 0.46f},
            {1.435f, sw * 1.1f + grow, 0.1f + g, -0.005f, 0.5f},
            {1.46f, sw * 1.02f + grow, 0.092f + g, -0.007f, 0.5f},
            {1.48f, sw * 0.86f + grow, 0.082f + g, -0.009f, 0.45f},
            {1.498f, sw * 0.6f + grow, 0.072f + g, -0.01f, 0.32f},
        };
    }

    void torso() {
        struct R {
            float y, rx, ry, z, sq;
            Color c;
        };
        bool jacket = look.topStyle == Top::Jacket;
        Color top = look.top, legs = look.trousers, belt = look.belt;
        float hw = p.hipWidth, ww = p.waistWidth, cw = p.chestWidth, cd = p.chestDepth;
        float hem = jacket ? 0.93f : 1.0f;  // a jacket hangs over the belt
        std::vector<R> rs{
            {0.835f, hw * 0.3f, 0.045f, 0.0f, 0.2f, legs},
            {0.86f, hw * 0.62f, 0.082f, 0.0f, 0.3f, legs},
            {0.93f, hw, 0.112f, 0.0f, 0.35f, legs},
        };
        if (jacket) {
            rs.push_back({hem - 0.002f, hw * 1.02f, 0.118f, 0.0f, 0.35f, legs});
            rs.push_back({hem, hw * 1.05f, 0.124f, 0.0f, 0.35f, top});
            rs.push_back({1.02f, hw * 1.0f, 0.12f, 0.0f, 0.35f, top});
        } else {
            rs.push_back({0.995f, hw * 0.97f, 0.11f, 0.0f, 0.35f, legs});
            rs.push_back({0.998f, hw * 0.97f, 0.11f, 0.0f, 0.35f, belt});
            rs.push_back({1.035f, hw * 0.94f, 0.108f, 0.0f, 0.35f, belt});
            rs.push_back({1.038f, hw * 0.95f, 0.11f, 0.0f, 0.35f, top});
        }
        rs.push_back({1.10f, ww * (jacket ? 1.06f : 1.0f), 0.105f, 0.0f, 0.3f, top});
        rs.push_back(
            {1.20f, (ww + cw) * 0.5f * (jacket ? 1.04f : 1.0f), 0.11f + p.bust * 0.3f, p.bust * 0.2f, 0.3f, top});
        rs.push_back({1.30f, cw * (jacket ? 1.04f : 1.0f), cd + p.bust, p.bust * 0.5f + 0.005f, 0.35f, top});
        rs.push_back({1.36f, cw * 1.04f, 0.116f + p.bust * 0.5f, 0.005f, 0.42f, top});
        for (const Row& r : shoulderRows(0)) rs.push_back({r.y, r.rx, r.ry, r.z, r.sq, top});
        rs.push_back({1.515f, 0.068f * k, 0.064f, -0.01f, 0.2f, jacket ? look.shirt : top});
        std::vector<Ring> rings;
        for (auto& r : rs) rings.push_back(trunkRing(r.y, r.rx, r.ry, r.z, r.sq, r.c));
        mb.loft(rings, 28, Part::Torso, true, true);
        // A collar around the neck.
        std::vector<Ring> collar;
        for (float y : {1.50f, 1.545f}) {
            Ring g;
            g.center = {0, Y(y), Y(-0.012f)};
            g.rx = (y < 1.52f ? 0.072f : 0.062f) * k;
            g.ry = (y < 1.52f ? 0.068f : 0.058f) * k;
            g.color = jacket ? look.shirt : scale(look.top, 0.9f);
            g.bind = {Chest, Neck, 0.5f};
            collar.push_back(g);
        }
        mb.loft(collar, 14, Part::Torso, false, false);
    }

    // ---- Limbs ----

    /// A tube along a chain of joints: each entry is a joint, a fraction toward the next, a radius pair,
    /// a colour and the bones it bends with.
    struct Station {
        Vec3 at;
        float rx, ry;
        Color c;
        Bind b;
    };
    void tube(const std::vector<Station>& st, Vec3 side, Part part, int sides, bool capStart, bool capEnd,
              float square = 0) {
        std::vector<Ring> rings;
        for (size_t i = 0; i < st.size(); ++i) {
            Vec3 prev = st[i > 0 ? i - 1 : i].at, next = st[i + 1 < st.size() ? i + 1 : i].at;
            Ring g;
            g.center = st[i].at;
            g.dir = glm::length(next - prev) > 1e-6f ? next - prev : Vec3(0, -1, 0);
            g.rx = st[i].rx;
            g.ry = st[i].ry;
            g.side = side;
            g.color = st[i].c;
            g.bind = st[i].b;
            g.square = square;
            rings.push_back(g);
        }
        mb.loft(rings, sides, part, capStart, capEnd);
    }

    /// The stations of an arm from the shoulder to the wrist, `grow` metres outside the skin: a rounded
    /// shoulder cap over the joint, then the upper arm tapering to the elbow and the forearm to the wrist.
    /// A sleeve made with the same `grow` > 0 bends exactly as the skin under it, so it never lets it through.
    std::vector<Station> armStations(int side, float grow, Color c) const {
        int o = side < 0 ? 0 : RightShoulder - LeftShoulder;
        int ua = LeftUpperArm + o, la = LeftLowerArm + o, hand = LeftHand + o;
        Vec3 s = J(ua), e = J(la), w = J(hand);
        auto along = [](Vec3 a, Vec3 b, float t) { return a + (b - a) * t; };
        float r1 = p.upperArm, r2 = p.forearm;
        Vec3 down = glm::normalize(e - s);
        // The cap's centre sits a little in and below the joint so that its top meets the shoulder's slope.
        Vec3 cap = s + Vec3(-float(side) * 0.016f * k, -0.03f * k, 0);
        float R = r1 * 1.1f + grow;
        std::vector<Station> st;
        const float caps[] = {0.2f, 0.42f, 0.62f, 0.8f, 1.0f};
        const float capBind[] = {0.3f, 0.4f, 0.55f, 0.7f, 0.85f};
        for (int i = 0; i < 5; ++i) {
            float a = caps[i] * kPi * 0.5f;
            float r = R * std::sin(a);
            st.push_back({cap - down * (R * std::cos(a)), r, r, c, {Chest, ua, capBind[i]}});
        }
        auto ring = [&](Vec3 at, float rx, float ry, Bind b) { st.push_back({at, rx + grow, ry + grow, c, b}); };
        ring(along(s, e, 0.45f), r1 * 0.97f, r1 * 0.95f, Bind::one(ua));
        ring(along(s, e, 0.7f), r1 * 0.88f, r1 * 0.86f, Bind::one(ua));
        ring(along(s, e, 0.86f), r2 * 1.02f, r2 * 1.0f, {ua, la, 0.25f});
        ring(e, r2 * 1.0f, r2 * 0.98f, {ua, la, 0.5f});
        ring(along(e, w, 0.14f), r2 * 1.04f, r2 * 1.0f, {ua, la, 0.8f});
        ring(along(e, w, 0.32f), r2 * 1.06f, r2 * 0.98f, Bind::one(la));
        ring(along(e, w, 0.6f), r2 * 0.88f, r2 * 0.8f, Bind::one(la));
        ring(along(e, w, 0.84f), r2 * 0.74f, r2 * 0.64f, Bind::one(la));
        ring(w, r2 * 0.68f, r2 * 0.55f, {la, hand, 0.5f});
        return st;
    }

    void arm(int side) {
        Color skin = look.skin;
        bool jacket = look.topStyle == Top::Jacket;
        // The bare arm, under the sleeve too, so that nothing shows through when it bends.
        std::vector<Station> bare = armStations(side, 0, skin);
        tube(bare, axis::right, Part::Arm, 16, true, true);
        Color sl = look.top;
        if (jacket) {
            // A long sleeve to the wrist, where the shirt's cuff shows.
            std::vector<Station> sleeve = armStations(side, 0.007f * k, sl);
            sleeve.pop_back();
            Station cuff = sleeve.back();
            cuff.c = look.shirt;
            sleeve.back().c = sl;
            Station end = bare.back();
            end.rx += 0.005f * k;
            end.ry += 0.005f * k;
            end.c = look.shirt;
            Station mid = cuff;
            mid.at = (cuff.at + end.at) * 0.5f;
            mid.rx = (cuff.rx + end.rx) * 0.5f;
            mid.ry = (cuff.ry + end.ry) * 0.5f;
            mid.b = {cuff.b.a, end.b.b, 0.25f};
            sleeve.push_back(mid);
            sleeve.push_back(end);
            tube(sleeve, axis::right, Part::Arm, 16, true, true);
        } else {
            // A short sleeve that hangs from the shoulder to the middle of the upper arm, hemmed round.
            std::vector<Station> sleeve = armStations(side, 0.006f * k, sl);
            sleeve.resize(6);
            Station hem = sleeve.back();
            hem.rx += 0.004f * k;
            hem.ry += 0.004f * k;
            hem.c = scale(sl, 0.88f);
            sleeve.back() = hem;
            Station in = bare[5];
            in.rx += 0.0015f * k;
            in.ry += 0.0015f * k;
            in.c = scale(sl, 0.7f);
            in.at = hem.at + glm::normalize(hem.at - sleeve[4].at) * (0.003f * k);
            sleeve.push_back(in);
            tube(sleeve, axis::right, Part::Arm, 16, true, false);
        }
    }

    void handPart(int side) {
        int o = side < 0 ? 0 : RightShoulder - LeftShoulder;
        int hand = LeftHand + o, fing = LeftFingers + o, thumb = LeftThumb + o;
        Vec3 w = J(hand), kn = J(fing);
        Vec3 medial{-float(side), 0, 0};
        Vec3 d = glm::normalize(kn - w);
        Color c = look.skin;
        float s = k;
        std::vector<Station> palm{
            {w + d * 0.005f, 0.028f * s, 0.017f * s, c, {hand, hand, 0}},
            {w + (kn - w) * 0.5f, 0.043f * s, 0.018f * s, c, Bind::one(hand)},
            {kn, 0.044f * s, 0.016f * s, c, {hand, fing, 0.4f}},
        };
        tube(palm, axis::forward, Part::Hand, 14, true, true, 0.4f);
        // Four fingers from the knuckles, the middle one longest, each a little curled toward the palm.
        const float spread[] = {0.028f, 0.0095f, -0.0095f, -0.027f};
        const float length[] = {0.074f, 0.081f, 0.076f, 0.061f};
        const float girth[] = {0.0108f, 0.0108f, 0.0102f, 0.0092f};
        for (int f = 0; f < 4; ++f) {
            Vec3 base = kn - d * (0.012f * s) + axis::forward * (spread[f] * s);
            Vec3 mid = base + d * (length[f] * 0.55f * s) + medial * (0.006f * s);
            Vec3 end = base + d * (length[f] * s) + medial * (0.019f * s);
            float r = girth[f] * s;
            std::vector<Station> finger{
                {base, r * 1.05f, r * 0.95f, c, {hand, fing, 0.4f}},
                {kn + (mid - kn) * 0.35f + axis::forward * (spread[f] * s), r, r * 0.92f, c, Bind::one(fing)},
                {mid, r * 0.92f, r * 0.85f, c, Bind::one(fing)},
                {end, r * 0.78f, r * 0.72f, c, Bind::one(fing)},
            };
            tube(finger, axis::forward, Part::Hand, 8, false, true);
        }
        // The thumb, from the heel of the hand.
        // It lies along the front of the palm and curls in toward it.
        Vec3 t0 = J(thumb);
        Vec3 t1 = t0 + Vec3(medial.x * 0.01f, -0.03f, 0.014f) * s;
        Vec3 t2 = t1 + Vec3(medial.x * 0.01f, -0.024f, 0.004f) * s;
        std::vector<Station> th{
            {t0 + Vec3(-medial.x * 0.004f, 0.012f, -0.012f) * s, 0.014f * s, 0.013f * s, c, {hand, thumb, 0.4f}},
            {t0, 0.013f * s, 0.012f * s, c, {hand, thumb, 0.7f}},
            {t1, 0.0115f * s, 0.0105f * s, c, Bind::one(thumb)},
            {t2, 0.0088f * s, 0.0082f * s, c, Bind::one(thumb)},
        };
        tube(th, axis::right, Part::Hand, 10, false, true);
    }

    void leg(int side) {
        int o = side < 0 ? 0 : RightUpperLeg - LeftUpperLeg;
        int ul = LeftUpperLeg + o, ll = LeftLowerLeg + o, ft = LeftFoot + o;
        Vec3 h = J(ul), kn = J(ll), an = J(ft);
        auto along = [](Vec3 a, Vec3 b, float t) { return a + (b - a) * t; };
        float t = p.thigh, c = p.calf;
        Color tr = look.trousers;
        std::vector<Station> st{
            {h + Vec3(-float(side) * 0.02f, 0.06f * k, 0), t * 1.1f, t * 1.15f, tr, {Hips, ul, 0.4f}},
            {h, t * 1.05f, t * 1.1f, tr, {Hips, ul, 0.85f}},
            {along(h, kn, 0.4f), t * 0.93f, t * 0.98f, tr, Bind::one(ul)},
            {along(h, kn, 0.82f), t * 0.72f, t * 0.76f, tr, Bind::one(ul)},
            {kn + Vec3(0, 0, 0.004f), c * 1.02f, c * 1.05f, tr, {ul, ll, 0.5f}},
            {along(kn, an, 0.3f) + Vec3(0, 0, -0.006f), c * 1.06f, c * 1.12f, tr, Bind::one(ll)},
            {along(kn, an, 0.72f), c * 0.86f, c * 0.88f, tr, Bind::one(ll)},
            {an + Vec3(0, 0.045f * k, 0), c * 0.92f, c * 0.95f, tr, {ll, ft, 0.15f}},
            {an + Vec3(0, 0.04f * k, 0), c * 0.86f, c * 0.9f, scale(tr, 0.8f), {ll, ft, 0.2f}},
        };
        tube(st, axis::right, Part::Leg, 18, false, true);
    }

    void shoe(int side) {
        int o = side < 0 ? 0 : RightUpperLeg - LeftUpperLeg;
        int ft = LeftFoot + o, toe = LeftToes + o;
        Vec3 a = J(ft);
        float ball = J(toe).z;
        float heel = a.z - p.heelBack;
        float tipZ = heel + p.footLength;
        Color c = look.shoes;
        struct S {
            float z, y, rx, ry;
            Bind b;
        };
        float s = k;
        std::vector<S> ss{
            {heel - 0.004f, 0.042f * s, 0.034f * s, 0.04f * s, Bind::one(ft)},
            {heel + 0.025f * s, 0.05f * s, 0.042f * s, 0.05f * s, Bind::one(ft)},
            {a.z + 0.04f * s, 0.048f * s, 0.046f * s, 0.048f * s, Bind::one(ft)},
            {ball - 0.01f * s, 0.036f * s, 0.05f * s, 0.036f * s, {ft, toe, 0.3f}},
            {ball + 0.05f * s, 0.029f * s, 0.047f * s, 0.029f * s, Bind::one(toe)},
            {tipZ - 0.006f, 0.024f * s, 0.032f * s, 0.022f * s, Bind::one(toe)},
        };
        std::vector<Ring> rings;
        for (auto& q : ss) {
            Ring g;
            g.center = {a.x, q.y, q.z};
            g.dir = axis::forward;
            g.rx = q.rx;
            g.ry = q.ry;
            g.side = axis::right;
            g.color = c;
            g.bind = q.b;
            g.square = 0.55f;
            rings.push_back(g);
        }
        size_t from = mb.positions.size();
        mb.loft(rings, 18, Part::Shoe, true, true);
        for (size_t i = from; i < mb.positions.size(); ++i) {
            if (mb.positions[i].y < 0.004f) mb.positions[i].y = 0;  // flat soles on the ground
            if (mb.positions[i].y < 0.016f) mb.colors[i] = look.soles;
        }
        // The collar of the shoe round the ankle.
        std::vector<Station> col{
            {Vec3(a.x, 0.05f * s, a.z - 0.01f), 0.043f * s, 0.05f * s, c, Bind::one(ft)},
            {Vec3(a.x, 0.11f * s, a.z - 0.012f), 0.04f * s, 0.046f * s, scale(c, 0.85f), {ft, LeftLowerLeg + o, 0.2f}},
        };
        tube(col, axis::right, Part::Shoe, 18, false, false);
    }

    // ---- Head ----

    /// The skin surface of the head in the direction `u` (a unit vector in body axes).
    Vec3 headPoint(Vec3 u) const {
        Vec3 q = u;
        if (q.y < 0) {
            float jaw = std::pow(-q.y, 1.4f);
            q.x *= 1 - 0.3f * jaw;
            if (q.z < 0)
                q.z *= 1 - 0.45f * jaw;
            else
                q.z *= 1 - 0.12f * jaw;
        } else if (q.z < 0) {
            q.z *= 1.06f;
        }
        if (q.z > 0) {
            q.x *= 1 - 0.06f * q.z;  // a slightly flatter face
            // Cheekbones, and a chin that stands forward of the jaw.
            q.x *= 1 + 0.05f * std::exp(-std::pow((q.y + 0.08f) / 0.25f, 2.f)) * q.z;
            q.z += 0.07f * smooth01(0.55f, 0.85f, -q.y) * clamp01((q.z - 0.3f) * 2.5f);
        }
        return headCenter + q * headRadii;
    }
    Vec3 headDir(float x, float y, float z) const { return glm::normalize(Vec3(x, y, z)); }
    Bind headBind() const { return Bind::one(Head); }

    void neck() {
        Color c = look.skin;
        std::vector<Station> st{
            {Vec3(0, Y(1.49f), Y(-0.012f)), 0.055f * k, 0.052f * k, c, {Chest, Neck, 0.5f}},
            {Vec3(0, Y(1.56f), Y(-0.008f)), 0.05f * k, 0.048f * k, c, Bind::one(Neck)},
            {Vec3(0, Y(1.64f), Y(0.0f)), 0.048f * k, 0.048f * k, c, {Neck, Head, 0.7f}},
        };
        tube(st, axis::right, Part::Neck, 18, false, false);
    }

    void headFrame() {
        float hs = p.headScale * k;
        headRadii = Vec3(0.09f, 0.118f, 0.104f) * hs;
        // The top of the hair is the body's height.
        headCenter = Vec3(0, p.height - headRadii.y * 1.14f, J(Head).z + 0.012f * hs);
    }

    void head() {
        headFrame();
        float hs = p.headScale * k;
        Color skin = look.skin;
        Vec3 hc = headCenter;
        Vec3 hr = headRadii;
        mb.surface(
            [this](float u, float v) {
                float th = v * kPi, ph = u * 2 * kPi;
                return headPoint({std::sin(th) * std::cos(ph), std::cos(th), std::sin(th) * std::sin(ph)});
            },
            32, 24, hc,
            [&](Vec3 q) {
                // Warm cheeks and a touch of shade under the jaw.
                Vec3 d = (q - hc) / hr;
                float cheek =
                    std::exp(-(std::pow(std::fabs(d.x) - 0.55f, 2) + std::pow(d.y + 0.2f, 2)) * 18) * clamp01(d.z * 2);
                Color c = lerp(skin, Color(skin.r * 1.02f, skin.g * 0.82f, skin.b * 0.8f), cheek * 0.5f);
                if (d.y < -0.5f) c = scale(c, 0.92f + 0.08f * clamp01((d.y + 1) * 2));
                return c;
            },
            [this](Vec3) { return headBind(); }, Part::Head, true);

        // Ears.
        for (int sx : {-1, 1}) {
            Vec3 at = hc + Vec3(float(sx) * hr.x * 0.96f, -0.01f * hs, -0.01f * hs);
            Quat turn = angleAxis(float(sx) * 15, axis::up);
            mb.ellipsoid(at, Vec3(0.012f, 0.031f, 0.02f) * hs, 14, 10, scale(skin, 0.95f), headBind(), Part::Ear, turn);
            // The hollow of the ear, a darker dish inside the rim.
            mb.ellipsoid(at + turn * Vec3(float(sx) * 0.0085f, -0.002f, 0.001f) * hs, Vec3(0.005f, 0.019f, 0.012f) * hs,
                         10, 6, scale(skin, 0.8f), headBind(), Part::Ear, turn);
        }

        // Eyes: whites, irises and pupils set into the face under lids, looking calmly ahead.
        for (int sx : {-1, 1}) {
            Vec3 s = headPoint(headDir(float(sx) * 0.36f, 0.1f, 0.93f));
            Vec3 n = glm::normalize(s - hc);
            Vec3 c = s - n * (0.006f * hs);
            Vec3 gaze = glm::normalize(Vec3(-float(sx) * 0.04f, 0, 1));
            size_t eyeFrom = mb.positions.size();
            mb.ellipsoid(c, Vec3(0.0165f, 0.0125f, 0.011f) * hs, 16, 10, Color::hex(0xF3EFE8), headBind(), Part::Eye);
            mb.ellipsoid(c + gaze * (0.0094f * hs), Vec3(0.0078f, 0.0078f, 0.0032f) * hs, 14, 6, look.eyes, headBind(),
                         Part::Pupil, lookRotation(gaze));
            mb.ellipsoid(c + gaze * (0.0114f * hs), Vec3(0.0034f, 0.0034f, 0.0016f) * hs, 10, 4, Color::hex(0x121212),
                         headBind(), Part::Pupil, lookRotation(gaze));
            // A catch light, so that the eye looks wet and alive.
            mb.ellipsoid(c + gaze * (0.0124f * hs) + Vec3(-0.0022f, 0.0024f, 0) * hs,
                         Vec3(0.0011f, 0.0011f, 0.0005f) * hs, 6, 4, Color(1, 1, 1, 1), headBind(), Part::Pupil,
                         lookRotation(gaze));
            // The whole eye grows about its centre, so that the iris stays in front of the white.
            for (size_t i = eyeFrom; i < mb.positions.size(); ++i) mb.anchors[i] = c;
            eyelids(c, hs);
        }
        if (look.brows) brows(BrowCut::Soft, scale(look.hair, 0.8f));

        // Nose: a small wedge from the bridge to the tip.
        {
            Vec3 top = headPoint(headDir(0, 0.08f, 1)) - Vec3(0, 0, 0.004f);
            Vec3 tip = headPoint(headDir(0, -0.2f, 1)) + Vec3(0, 0.0f, 0.014f * hs);
            Vec3 base = headPoint(headDir(0, -0.3f, 1)) + Vec3(0, 0.004f, 0.008f * hs);
            Color nc = Color(skin.r * 1.01f, skin.g * 0.93f, skin.b * 0.9f);
            std::vector<Station> st{
                {top, 0.008f * hs, 0.006f * hs, nc, headBind()},
                {top + (tip - top) * 0.55f, 0.011f * hs, 0.01f * hs, nc, headBind()},
                {tip, 0.017f * hs, 0.013f * hs, nc, headBind()},
                {base, 0.013f * hs, 0.006f * hs, scale(nc, 0.9f), headBind()},
            };
            tube(st, axis::right, Part::Nose, 14, true, true);
            // The wings of the nostrils either side of the tip.
            for (int sx : {-1, 1})
                mb.ellipsoid(tip + Vec3(float(sx) * 0.0125f, -0.0065f, -0.0095f) * hs,
                             Vec3(0.0075f, 0.0062f, 0.0085f) * hs, 10, 6, scale(nc, 0.97f), headBind(), Part::Nose);
        }

        // Mouth.
        {
            Vec3 m = headPoint(headDir(0, -0.48f, 0.88f));
            Vec3 n = glm::normalize(m - hc);
            // An upper lip with a bow, a fuller lower lip and the dark line where they meet.
            Quat turn = lookRotation(n);
            mb.ellipsoid(m + Vec3(0, 0.0034f, -0.0006f) * hs, Vec3(0.0245f, 0.0042f, 0.0075f) * hs, 18, 6,
                         scale(look.lips, 0.92f), headBind(), Part::Mouth, turn);
            mb.ellipsoid(m + Vec3(0, -0.0036f, -0.0004f) * hs, Vec3(0.0225f, 0.0052f, 0.0082f) * hs, 18, 6, look.lips,
                         headBind(), Part::Mouth, turn);
            mb.ellipsoid(m + Vec3(0, 0, -0.0012f) * hs, Vec3(0.0235f, 0.0009f, 0.0078f) * hs, 14, 4,
                         Color::hex(0x5A2A26), headBind(), Part::Mouth, turn);
        }
        if (look.hairStyle == HairStyle::Short) hair(HairCut::Short, look.hair);
        if (look.hairStyle == HairStyle::Long) hair(HairCut::Long, look.hair);
    }

    /// Closing each eyelid vertex moves it by this much (the "Blink" shape); zero for all others.
    std::vector<Vec3> blink;

    /// Upper and lower lids over an eye centred at `c`: skin shells a little larger than the eyeball, the
    /// upper one down over the top of the iris and edged with lashes, the lower one up to its bottom edge.
    void eyelids(Vec3 c, float hs) {
        const Vec3 R = Vec3(0.0188f, 0.0148f, 0.0136f) * hs;
        const float upper = 62 * kPi / 180, lower = 52 * kPi / 180, shut = 132 * kPi / 180;
        Color lidSkin = Color(look.skin.r * 0.97f, look.skin.g * 0.9f, look.skin.b * 0.88f, 1);
        Color lash = Color::hex(0x1E1612);
        bool woman = p.height < 1.75f;
        // One shell: polar angle from the pole (top for the upper lid, bottom for the lower) to `edge`; a
        // lid closes by stretching its angles to `closed`.
        auto shell = [&](bool top, float from, float edge, float closed, float grow, Color col, Part part) {
            const int nu = 18, nv = 6;
            mb.anchor = c;
            uint32_t base = uint32_t(mb.positions.size());
            auto at = [&](float th, float ph) {
                Vec3 d{std::sin(th) * std::cos(ph), (top ? 1.f : -1.f) * std::cos(th), std::sin(th) * std::sin(ph)};
                return c + d * R * grow;
            };
            for (int j = 0; j <= nv; ++j)
                for (int i = 0; i < nu; ++i) {
                    float v = float(j) / nv, ph = 2 * kPi * float(i) / nu;
                    float th = lerp(from, edge, v), thClosed = lerp(from * closed / edge, closed, v);
                    Vec3 q = at(th, ph);
                    mb.vertex(q, col, headBind(), part, {float(i) / nu, v});
                    blink.resize(mb.positions.size());
                    blink.back() = at(thClosed, ph) - q;
                }
            for (int j = 0; j < nv; ++j)
                for (int i = 0; i < nu; ++i) {
                    uint32_t a = base + uint32_t(j * nu + i), b = base + uint32_t(j * nu + (i + 1) % nu);
                    uint32_t d = a + uint32_t(nu), e = b + uint32_t(nu);
                    mb.triangle(a, b, e, c);
                    mb.triangle(a, e, d, c);
                }
        };
        shell(true, 0.02f, upper, shut, 1, lidSkin, Part::Lid);
        // The lash line along the upper lid's edge, a touch proud of it; the woman's a little bolder.
        shell(true, upper - (woman ? 0.2f : 0.14f), upper + 0.03f, shut + 0.03f, woman ? 1.05f : 1.03f, lash,
              Part::Lash);
        shell(false, 0.02f, lower, lower, 1, lidSkin, Part::Lid);
    }

    void brows(BrowCut cut, Color c) {
        float hs = p.headScale * k;
        Vec3 hc = headCenter;
        for (int sx : {-1, 1}) {
            auto brow = [&](float x, float y, Vec3 radii, float tilt) {
                Vec3 b = headPoint(headDir(float(sx) * x, y, 0.87f));
                Vec3 bn = glm::normalize(b - hc);
                mb.ellipsoid(b + bn * 0.002f, radii * hs, 10, 4, c, headBind(), Part::Brow,
                             lookRotation(bn) * angleAxis(float(sx) * tilt, axis::forward));
            };
            switch (cut) {
                case BrowCut::Soft:
                    brow(0.37f, 0.33f, Vec3(0.024f, 0.0045f, 0.006f), -8);
                    break;
                case BrowCut::Bold:
                    brow(0.37f, 0.32f, Vec3(0.026f, 0.0068f, 0.008f), -4);
                    break;
                case BrowCut::Arched:
                    brow(0.28f, 0.33f, Vec3(0.013f, 0.0042f, 0.005f), 14);
                    brow(0.44f, 0.355f, Vec3(0.015f, 0.004f, 0.005f), -22);
                    break;
            }
        }
    }

    /// One haircut: a shell over the scalp, cut at each heading, with an inside face, plus knots and tails.
    void hair(HairCut cut, Color hcol) {
        Vec3 hc = headCenter;
        float hs = p.headScale * k;
        struct Shape {
            float lift, top, quiff, fall, flare;
            int rows;
        };
        Shape sh{1.07f, 0.07f, 0, 0, 0, 9};
        switch (cut) {
            case HairCut::Short:
                break;
            case HairCut::Crop:
                sh = {1.035f, 0.035f, 0, 0, 0, 8};
                break;
            case HairCut::Swept:
                sh = {1.06f, 0.06f, 0.16f, 0, 0, 10};
                break;
            case HairCut::Long:
                sh = {1.1f, 0.04f, 0, 0.3f, 0.08f, 16};
                break;
            case HairCut::Bob:
                sh = {1.09f, 0.05f, 0, 0.22f, 0.1f, 13};
                break;
            case HairCut::Bun:
            case HairCut::Ponytail:
                sh = {1.05f, 0.04f, 0, 0, 0, 9};
                break;
        }
        // How far down (polar angle) the hair reaches at each heading; ph = π/2 is the face.
        auto reach = [cut](float ph) {
            float front = std::sin(ph);
            switch (cut) {
                case HairCut::Long:
                case HairCut::Bob: {
                    float face = clamp01((front - 0.55f) / 0.35f);
                    return lerp(cut == HairCut::Long ? 0.96f : 0.75f, 0.27f, face) * kPi;
                }
                case HairCut::Crop:
                    if (front >= 0) return lerp(0.46f, 0.24f, std::pow(front, 0.6f)) * kPi;
                    return lerp(0.46f, 0.58f, -front) * kPi;
                case HairCut::Swept:
                    if (front >= 0) return lerp(0.5f, 0.22f, std::pow(front, 0.7f)) * kPi;
                    return lerp(0.5f, 0.62f, -front) * kPi;
                case HairCut::Bun:
                case HairCut::Ponytail:
                    if (front >= 0) return lerp(0.5f, 0.25f, std::pow(front, 0.7f)) * kPi;
                    return lerp(0.5f, 0.66f, -front) * kPi;
                default:
                    if (front >= 0) return lerp(0.5f, 0.26f, std::pow(front, 0.7f)) * kPi;
                    return lerp(0.5f, 0.64f, -front) * kPi;
            }
        };
        auto point = [&](float u, float v, float shell) {
            float ph = u * 2 * kPi;
            float th = v * reach(ph);
            float t = std::min(th, kPi * 0.5f);
            Vec3 dir{std::sin(t) * std::cos(ph), std::cos(t), std::sin(t) * std::sin(ph)};
            float front = std::max(0.f, std::sin(ph));
            float volume = sh.lift + sh.top * std::max(0.f, dir.y) + sh.quiff * std::max(0.f, dir.y - 0.55f) * front;
            Vec3 q = (headPoint(dir) - hc) * volume * shell;
            if (th > kPi * 0.5f) {
                // Below the widest ring the hair falls straight, a little outward.
                float drop = (th - kPi * 0.5f) / (kPi * 0.5f);
                q.x *= 1 + sh.flare * drop;
                q.z *= 1 + sh.flare * drop;
                q.y -= drop * sh.fall * k;
            }
            return hc + q;
        };
        auto color = [&](Vec3 q) {
            float t = clamp01((q.y - hc.y) / headRadii.y);
            return scale(hcol, 0.85f + 0.3f * t);
        };
        mb.surface([&](float u, float v) { return point(u, v, 1); }, 28, sh.rows, hc, color,
                   [](Vec3) { return Bind::one(Head); }, Part::Hair, false);
        // The inside of the hair, seen from below or behind the face.
        mb.surface([&](float u, float v) { return point(u, v, 0.985f); }, 28, sh.rows, hc,
                   [&](Vec3 q) { return scale(color(q), 0.6f); }, [](Vec3) { return Bind::one(Head); }, Part::Hair,
                   false, true);
        Vec3 r = headRadii;
        if (cut == HairCut::Bun) {
            Vec3 at = hc + Vec3(0, r.y * 0.72f, -r.z * 0.88f);
            mb.ellipsoid(at, Vec3(0.048f, 0.044f, 0.042f) * hs, 14, 10, scale(hcol, 1.05f), headBind(), Part::Hair);
            mb.ellipsoid(hc + Vec3(0, r.y * 0.6f, -r.z * 0.76f), Vec3(0.03f, 0.012f, 0.02f) * hs, 10, 4,
                         scale(hcol, 0.7f), headBind(), Part::Hair);  // the band
        }
        if (cut == HairCut::Ponytail) {
            Vec3 root = hc + Vec3(0, r.y * 0.3f, -r.z * 1.04f);
            std::vector<Station> tail{
                {root + Vec3(0, 0.01f, 0.02f) * hs, 0.022f * hs, 0.022f * hs, scale(hcol, 0.7f), headBind()},
                {root, 0.024f * hs, 0.024f * hs, scale(hcol, 0.7f), headBind()},
                {root + Vec3(0, -0.005f, -0.035f) * hs, 0.034f * hs, 0.03f * hs, hcol, headBind()},
                {root + Vec3(0, -0.08f, -0.06f) * hs, 0.032f * hs, 0.028f * hs, scale(hcol, 0.95f), headBind()},
                {root + Vec3(0, -0.17f, -0.05f) * hs, 0.022f * hs, 0.02f * hs, scale(hcol, 0.9f), headBind()},
                {root + Vec3(0, -0.23f, -0.03f) * hs, 0.008f * hs, 0.008f * hs, scale(hcol, 0.85f), headBind()},
            };
            tube(tail, axis::right, Part::Hair, 10, true, true);
        }
    }

    /// A sheet that follows the face between headings `phi0..phi1` (0 the front, degrees, + to the body's
    /// left) and, at each heading, between elevations `top(phi)` and `bottom` (degrees). It stands `thick`
    /// (share of the head) off the skin in the middle and meets it at the edges.
    void facePatch(float phi0, float phi1, const std::function<float(float)>& top, float bottom, float thick, int nu,
                   int nv, Color c) {
        Vec3 hc = headCenter;
        uint32_t base = uint32_t(mb.positions.size());
        mb.anchor = hc;
        for (int j = 0; j <= nv; ++j)
            for (int i = 0; i <= nu; ++i) {
                float u = float(i) / float(nu), v = float(j) / float(nv);
                float phi = lerp(phi0, phi1, u);
                float e = lerp(top(phi), bottom, v) * kPi / 180;
                float ph = phi * kPi / 180;
                Vec3 d{-std::sin(ph) * std::cos(e), std::sin(e), std::cos(ph) * std::cos(e)};
                float edge = std::sin(u * kPi) * std::sqrt(std::max(0.f, std::sin(v * kPi)));
                float lift = 1.004f + thick * std::pow(std::max(0.f, edge), 0.6f);
                Vec3 q = hc + (headPoint(glm::normalize(d)) - hc) * lift;
                mb.vertex(q, scale(c, 0.85f + 0.15f * edge), headBind(), Part::Hair, {u, v});
            }
        auto at = [&](int i, int j) { return base + uint32_t(j * (nu + 1) + i); };
        for (int j = 0; j < nv; ++j)
            for (int i = 0; i < nu; ++i) {
                mb.triangle(at(i, j), at(i + 1, j), at(i + 1, j + 1), hc);
                mb.triangle(at(i, j), at(i + 1, j + 1), at(i, j + 1), hc);
            }
    }

    void beard(BeardCut cut, Color c) {
        // The mouth sits at about -29 degrees, the base of the nose at -17.
        auto jawLine = [](float phi) {
            float side = clamp01((std::fabs(phi) - 22) / 40);
            return lerp(-36.f, -4.f, side * side * (3 - 2 * side));
        };
        auto moustache = [&](float thick, Color col) {
            facePatch(
                -40, 40, [](float phi) { return -18.5f - 0.004f * phi * phi; }, -26, thick, 12, 3, col);
        };
        switch (cut) {
            case BeardCut::Stubble:
                facePatch(-96, 96, jawLine, -80, 0.01f, 24, 8, c);
                moustache(0.008f, c);
                break;
            case BeardCut::Moustache:
                moustache(0.045f, c);
                break;
            case BeardCut::Full:
                facePatch(-96, 96, jawLine, -82, 0.085f, 24, 9, c);
                moustache(0.05f, c);
                break;
        }
    }

    /// A work coat: the torso's profile, a little wider, from the hips to the collar.
    /// A shell over the head from the crown down to polar angle `reach` (π/2 is the brow line at the front),
    /// `lift` times the head's size.
    void dome(float lift, float reach, Color c) {
        Vec3 hc = headCenter;
        mb.surface(
            [&](float u, float v) {
                float ph = u * 2 * kPi, th = std::max(0.02f, v * reach);
                Vec3 d(std::sin(th) * std::sin(ph), std::cos(th), std::sin(th) * std::cos(ph));
                return hc + Vec3(0, headRadii.y * 0.08f, 0) + d * headRadii * lift;
            },
            24, 8, hc, [c](Vec3) { return c; }, [&](Vec3) { return headBind(); }, Part::Hair, false);
    }
    void headwear(Headwear kind, Color c) {
        Vec3 hc = headCenter;
        float hs = p.headScale * k;
        Color dark = scale(c, 0.8f);
        switch (kind) {
            case Headwear::Cap:
                dome(1.1f, 0.39f * kPi, c);
                // The peak, out over the brow.
                mb.ellipsoid(hc + Vec3(0, headRadii.y * 0.44f, headRadii.z * 0.98f), Vec3(0.07f, 0.006f, 0.06f) * hs,
                             16, 4, dark, headBind(), Part::Hair);
                mb.ellipsoid(hc + Vec3(0, headRadii.y * 1.2f, 0), Vec3(0.01f, 0.006f, 0.01f) * hs, 8, 4, dark,
                             headBind(), Part::Hair);
                break;
            case Headwear::HardHat:
                dome(1.2f, 0.38f * kPi, c);
                // The rim all round, wider at the front.
                mb.ellipsoid(hc + Vec3(0, headRadii.y * 0.5f, headRadii.z * 0.12f),
                             Vec3(headRadii.x * 1.32f, 0.007f * hs, headRadii.z * 1.36f), 24, 4, c, headBind(),
                             Part::Hair);
                mb.ellipsoid(hc + Vec3(0, headRadii.y * 1.12f, 0), Vec3(0.014f, 0.02f, headRadii.z * 1.05f) * hs, 8, 6,
                             dark, headBind(), Part::Hair);
                break;
            case Headwear::Beanie:
                dome(1.13f, 0.4f * kPi, c);
                // The turned-up band.
                mb.surface(
                    [&](float u, float v) {
                        float ph = u * 2 * kPi, th = (0.32f + 0.09f * v) * kPi;
                        Vec3 d(std::sin(th) * std::sin(ph), std::cos(th), std::sin(th) * std::cos(ph));
                        return hc + Vec3(0, headRadii.y * 0.08f, 0) + d * headRadii * 1.18f;
                    },
                    24, 3, hc, [dark](Vec3) { return dark; }, [&](Vec3) { return headBind(); }, Part::Hair, false);
                mb.ellipsoid(hc + Vec3(0, headRadii.y * 1.25f, 0), Vec3(0.022f, 0.02f, 0.022f) * hs, 10, 6, dark,
                             headBind(), Part::Hair);
                break;
        }
    }
    void glasses(Eyewear kind, Color c) {
        Vec3 hc = headCenter;
        float hs = p.headScale * k;
        float r = kind == Eyewear::Round ? 0.019f : 0.021f;
        float t = kind == Eyewear::Safety ? 0.0035f : 0.0022f;
        Vec3 lens[2];
        for (int i = 0; i < 2; ++i) {
            float sx = i == 0 ? -1.f : 1.f;
            Vec3 eye = headPoint(headDir(sx * 0.36f, 0.1f, 0.93f));
            lens[i] = eye + Vec3(0, 0, 0.012f * hs);
            // The frame: a ring of rings around the lens.
            std::vector<Ring> ring;
            for (int a = 0; a <= 16; ++a) {
                float an = float(a) / 16 * 2 * kPi;
                float ry = kind == Eyewear::Sun ? r * 0.8f : r;
                Vec3 at = lens[i] + Vec3(std::cos(an) * r, std::sin(an) * ry, 0) * hs;
                Vec3 tan(-std::sin(an) * r, std::cos(an) * ry, 0);
                ring.push_back({at, glm::normalize(tan), t * hs, t * hs, axis::forward, c, headBind()});
            }
            mb.loft(ring, 6, Part::Hair, false, false);
            // Sunglasses have dark lenses; clear ones show only their frames.
            if (kind == Eyewear::Sun)
                mb.ellipsoid(lens[i], Vec3(r, r * 0.8f, 0.002f) * hs, 12, 4, Color(0.1f, 0.12f, 0.14f, 1), headBind(),
                             Part::Hair);
            // The arm back to the ear.
            Vec3 hinge = lens[i] + Vec3(sx * r * hs, 0, 0);
            Vec3 ear = hc + Vec3(sx * headRadii.x * 1.02f, -0.005f * hs, -0.01f * hs);
            mb.loft({{hinge, glm::normalize(ear - hinge), t * hs, t * hs, axis::up, c, headBind()},
                     {ear, glm::normalize(ear - hinge), t * hs, t * hs, axis::up, c, headBind()}},
                    6, Part::Hair, true, true);
        }
        Vec3 mid = (lens[0] + lens[1]) * 0.5f + Vec3(0, 0.006f * hs, 0);
        mb.loft({{lens[0] + Vec3(r * hs, 0, 0), axis::right, t * hs, t * hs, axis::up, c, headBind()},
                 {mid, axis::right, t * hs, t * hs, axis::up, c, headBind()},
                 {lens[1] - Vec3(r * hs, 0, 0), axis::right, t * hs, t * hs, axis::up, c, headBind()}},
                6, Part::Hair, false, false);
    }

    /// A ring round the trunk at height y (of a body 1.8 m tall), rx wide and ry deep, its centre z forward,
    /// squared by sq.
    Ring trunkRing(float y, float rx, float ry, float z, float sq, Color c) {
        Ring g;
        g.center = {0, Y(y), Y(z)};
        g.dir = axis::up;
        g.rx = rx;
        g.ry = ry * k;
        g.side = axis::right;
        g.square = sq;
        g.color = c;
        g.bind = trunkBind(g.center.y);
        return g;
    }

    void coat() {
        struct R {
            float y, rx, ry, z, sq;
        };
        float hw = p.hipWidth, ww = p.waistWidth, cw = p.chestWidth, cd = p.chestDepth;
        std::vector<R> rs{
            {0.86f, hw * 1.08f, 0.128f, 0.0f, 0.35f},
            {0.93f, hw * 1.1f, 0.132f, 0.0f, 0.35f},
            {1.01f, hw * 1.07f, 0.128f, 0.0f, 0.33f},
            {1.10f, ww * 1.16f, 0.124f, 0.0f, 0.3f},
            {1.20f, (ww + cw) * 0.5f * 1.1f, 0.122f + p.bust * 0.3f, p.bust * 0.2f, 0.3f},
            {1.30f, cw * 1.1f, cd * 1.08f + p.bust + 0.008f, p.bust * 0.5f + 0.005f, 0.35f},
            {1.36f, cw * 1.04f + 0.013f * k, 0.128f + p.bust * 0.5f, 0.005f, 0.42f},
        };
        for (const Row& r : shoulderRows(0.013f * k)) rs.push_back({r.y, r.rx, r.ry, r.z, r.sq});
        rs.push_back({1.515f, 0.08f * k, 0.074f, -0.01f, 0.2f});
        rs.push_back({1.53f, 0.075f * k, 0.07f, -0.012f, 0.2f});
        std::vector<Ring> rings;
        for (auto& r : rs) rings.push_back(trunkRing(r.y, r.rx, r.ry, r.z, r.sq, Color(1, 1, 1, 1)));
        size_t from = mb.positions.size();
        mb.loft(rings, 32, Part::Torso, false, false, true);
        // The print runs from the hem (0) to the collar (1), spread as the coat's rows were first laid out.
        static const float rowY[] = {0.86f, 0.93f, 1.01f, 1.10f, 1.20f, 1.30f, 1.39f, 1.43f, 1.47f, 1.5f, 1.52f};
        for (size_t i = from; i < mb.positions.size(); ++i) {
            float y = mb.positions[i].y / k, v = 1;
            for (int r = 0; r < 10; ++r)
                if (y <= rowY[r + 1]) {
                    v = (float(r) + clamp01((y - rowY[r]) / (rowY[r + 1] - rowY[r]))) / 10;
                    break;
                }
            mb.params[i].y = v;
        }
    }

    void shade() {
        // Darker low down and in the crotch, as the sky light reaches it less.
        for (size_t i = 0; i < mb.positions.size(); ++i) {
            float y = mb.positions[i].y / p.height;
            float f = 0.8f + 0.2f * smooth01(0.0f, 0.7f, y);
            mb.colors[i] = scale(mb.colors[i], f);
        }
    }
};

/// The face's outline: longer or shorter below the brows, wider or narrower at the cheeks and jaw. A field
/// of position, so that hair, brows and beards made for the same head follow it; `inHead` picks the
/// vertices it moves.
/// Adds the blend shape `name` to the mesh: vertex i moves by `delta(i)`.
void addShape(Mesh& m, const char* name, const std::function<Vec3(size_t)>& delta) {
    BlendShape s;
    s.name = name;
    s.deltaPositions.resize(m.positions.size());
    for (size_t i = 0; i < m.positions.size(); ++i) s.deltaPositions[i] = delta(i);
    m.blendShapes.push_back(std::move(s));
}

void addFaceShapes(Mesh& m, Vec3 headCenter, Vec3 headRadii, const std::function<bool(size_t)>& inHead) {
    auto make = [&](const char* name, const std::function<Vec3(Vec3 p, Vec3 d)>& delta) {
        addShape(m, name, [&](size_t i) {
            return inHead(i) ? delta(m.positions[i], (m.positions[i] - headCenter) / headRadii) : Vec3(0);
        });
    };
    auto down = [&](Vec3 d) { return std::clamp(0.25f - d.y, 0.f, 1.3f) * headRadii.y; };
    auto lower = [&](Vec3 d) { return std::clamp((0.4f - d.y) / 0.7f, 0.f, 1.f); };
    make(shapes::FaceLong, [&](Vec3, Vec3 d) { return Vec3(0, -0.11f * down(d), 0); });
    make(shapes::FaceShort, [&](Vec3, Vec3 d) { return Vec3(0, 0.08f * down(d), 0); });
    make(shapes::FaceWide, [&](Vec3 p, Vec3 d) { return Vec3((p.x - headCenter.x) * 0.13f * lower(d), 0, 0); });
    make(shapes::FaceNarrow, [&](Vec3 p, Vec3 d) { return Vec3((p.x - headCenter.x) * -0.1f * lower(d), 0, 0); });
}

void addShapes(const MeshBuilder& mb, const std::vector<Vec3>& blink, Mesh& m, Vec3 headCenter, Vec3 headRadii,
               float h) {
    auto make = [&](const char* name, const std::function<Vec3(size_t)>& delta) { addShape(m, name, delta); };
    float k = h / 1.8f;
    auto part = [&](size_t i) { return mb.parts[i]; };
    auto isPart = [&](size_t i, std::initializer_list<Part> ps) {
        for (Part q : ps)
            if (mb.parts[i] == q) return true;
        return false;
    };
    auto nrm = [&](size_t i) { return m.normals[i]; };
    auto pos = [&](size_t i) { return m.positions[i]; };
    // Relative to the head: d in head radii.
    auto rel = [&](size_t i) { return (pos(i) - headCenter) / headRadii; };
    // Each listed part swells along its normals by its amount (slims where negative), for a body 1.8 m tall.
    auto swell = [&](size_t i, std::initializer_list<std::pair<Part, float>> amounts) {
        for (auto [p, a] : amounts)
            if (part(i) == p) return nrm(i) * a * k;
        return Vec3(0);
    };

    make(shapes::BodyFat, [&](size_t i) {
        if (part(i) == Part::Torso) {
            float y = pos(i).y / k;
            float belly = std::exp(-std::pow((y - 1.12f) / 0.12f, 2)) * (pos(i).z > 0 ? 1.6f : 0.8f);
            return nrm(i) * (0.012f + 0.03f * belly) * k;
        }
        return swell(i, {{Part::Arm, 0.01f}, {Part::Leg, 0.014f}, {Part::Neck, 0.012f}});
    });
    make(shapes::BodyMuscle, [&](size_t i) {
        float y = pos(i).y / k;
        if (part(i) == Part::Torso)
            return nrm(i) * (y > 1.22f && y < 1.5f ? 0.016f : y > 1.05f && y < 1.2f ? -0.006f : 0.f) * k;
        return swell(i, {{Part::Arm, 0.012f}, {Part::Neck, 0.01f}, {Part::Leg, 0.006f}});
    });
    make(shapes::BodyThin, [&](size_t i) {
        return swell(i, {{Part::Torso, -0.016f}, {Part::Arm, -0.007f}, {Part::Leg, -0.01f}});
    });
    make(shapes::NoseLength, [&](size_t i) {
        if (part(i) != Part::Nose) return Vec3(0);
        return Vec3(0, -0.004f, 0.012f) * mb.params[i].y * k;
    });
    make(shapes::NoseWidth, [&](size_t i) {
        if (part(i) != Part::Nose) return Vec3(0);
        return Vec3((pos(i).x - headCenter.x) * 0.45f, 0, 0);
    });
    make(shapes::EyeSize, [&](size_t i) {
        if (!isPart(i, {Part::Eye, Part::Pupil, Part::Lid, Part::Lash})) return Vec3(0);
        return (pos(i) - mb.anchors[i]) * 0.3f;
    });
    make(shapes::MouthWidth, [&](size_t i) {
        if (part(i) != Part::Mouth) return Vec3(0);
        return Vec3((pos(i).x - mb.anchors[i].x) * 0.35f, 0, 0);
    });
    make(shapes::Smile, [&](size_t i) {
        if (part(i) == Part::Mouth) {
            float x = (pos(i).x - mb.anchors[i].x) / (0.026f * k);
            return Vec3(x * 0.002f * k, 0.006f * x * x * k, -0.001f * x * x * k);
        }
        if (part(i) == Part::Head) {
            Vec3 d = rel(i);
            float cheek =
                std::exp(-(std::pow(std::fabs(d.x) - 0.45f, 2) + std::pow(d.y + 0.3f, 2)) * 20) * clamp01(d.z);
            return Vec3(0, 0.004f, 0.003f) * cheek * k;
        }
        return Vec3(0);
    });
    make(shapes::BrowHeight, [&](size_t i) { return part(i) == Part::Brow ? Vec3(0, 0.008f * k, 0) : Vec3(0); });
    make(shapes::JawWidth, [&](size_t i) {
        if (part(i) != Part::Head) return Vec3(0);
        Vec3 d = rel(i);
        float w = clamp01(-(d.y + 0.1f) * 1.6f);
        return Vec3((pos(i).x - headCenter.x) * 0.18f * w, 0, 0);
    });
    make(shapes::CheekFullness, [&](size_t i) {
        if (part(i) != Part::Head) return Vec3(0);
        Vec3 d = rel(i);
        float cheek =
            std::exp(-(std::pow(std::fabs(d.x) - 0.55f, 2) + std::pow(d.y + 0.25f, 2)) * 14) * clamp01(d.z * 2);
        return nrm(i) * 0.009f * cheek * k;
    });
    make(shapes::ChinLength, [&](size_t i) {
        if (part(i) != Part::Head && part(i) != Part::Mouth) return Vec3(0);
        Vec3 d = rel(i);
        float w = part(i) == Part::Mouth ? 0.3f : clamp01(-(d.y + 0.55f) * 2.5f) * clamp01(d.z + 0.3f);
        return Vec3(0, -0.014f * k * w, 0.004f * k * w);
    });
    make(shapes::EarSize, [&](size_t i) { return part(i) == Part::Ear ? (pos(i) - mb.anchors[i]) * 0.4f : Vec3(0); });
    make(shapes::Blink, [&](size_t i) { return i < blink.size() ? blink[i] : Vec3(0); });
}

}  // namespace

const std::vector<std::string>& shapeNames() {
    static const std::vector<std::string> names{
        shapes::BodyFat,       shapes::BodyMuscle, shapes::BodyThin,   shapes::NoseLength, shapes::NoseWidth,
        shapes::EyeSize,       shapes::MouthWidth, shapes::Smile,      shapes::BrowHeight, shapes::JawWidth,
        shapes::CheekFullness, shapes::ChinLength, shapes::EarSize,    shapes::Blink,      shapes::FaceLong,
        shapes::FaceShort,     shapes::FaceWide,   shapes::FaceNarrow,
    };
    return names;
}

namespace {
/// Each shape keeps only the run of vertices it moves: the face's shapes, the most of them, move only the
/// head's, which are a fraction of the body's.
void trimShapes(Mesh& m) {
    for (BlendShape& s : m.blendShapes) s.trim();
}

MeshPtr finishPart(Maker& mk, const char* name) {
    auto m = std::make_shared<Mesh>();
    m->name = name;
    mk.mb.toMesh(*m);
    m->uv = mk.mb.params;
    m->bindPoses.resize(BoneCount);
    for (int b = 0; b < BoneCount; ++b) m->bindPoses[size_t(b)] = glm::inverse(glm::translate(Mat4(1), mk.J(b)));
    // Parts on the head follow the face's outline.
    if (mk.headRadii.x > 0) addFaceShapes(*m, mk.headCenter, mk.headRadii, [](size_t) { return true; });
    trimShapes(*m);
    return m;
}
const Color kHairGrey{0.92f, 0.92f, 0.92f, 1};

/// A part worn on the head: `add(mk)` makes it on the head's frame.
template <class Add>
MeshPtr headPart(const Look& look, const char* name, Add add) {
    Maker mk(look);
    mk.headFrame();
    add(mk);
    return finishPart(mk, name);
}
}  // namespace

MeshPtr buildHairMesh(const Look& look, HairCut cut) {
    return headPart(look, "Hair", [&](Maker& mk) { mk.hair(cut, kHairGrey); });
}

MeshPtr buildBrowMesh(const Look& look, BrowCut cut) {
    return headPart(look, "Brows", [&](Maker& mk) { mk.brows(cut, Color(0.75f, 0.75f, 0.75f, 1)); });
}

MeshPtr buildBeardMesh(const Look& look, BeardCut cut) {
    return headPart(look, "Beard", [&](Maker& mk) { mk.beard(cut, kHairGrey); });
}

MeshPtr buildHeadwearMesh(const Look& look, Headwear kind) {
    return headPart(look, "Headwear", [&](Maker& mk) { mk.headwear(kind, kHairGrey); });
}

MeshPtr buildGlassesMesh(const Look& look, Eyewear kind) {
    return headPart(look, "Glasses", [&](Maker& mk) { mk.glasses(kind, kHairGrey); });
}

MeshPtr buildUniformMesh(const Look& look) {
    Maker mk(look);
    mk.coat();
    MeshPtr m = finishPart(mk, "Uniform");
    // The print's seam down the right side repeats its vertices: share their normals so it shades as one.
    {
        std::map<std::tuple<int, int, int>, std::vector<size_t>> at;
        for (size_t i = 0; i < m->positions.size(); ++i) {
            Vec3 q = glm::round(m->positions[i] * 1e5f);
            at[{int(q.x), int(q.y), int(q.z)}].push_back(i);
        }
        for (auto& [key, same] : at) {
            if (same.size() < 2) continue;
            Vec3 n(0);
            for (size_t i : same) n += m->normals[i];
            if (glm::length(n) < 1e-6f) continue;
            for (size_t i : same) m->normals[i] = glm::normalize(n);
        }
    }
    // The coat follows the body's build: the same swelling as the torso, a little more.
    const float k = look.plan.height / 1.8f;
    auto shape = [&](const char* name, const std::function<float(float y, float z)>& out) {
        BlendShape s;
        s.name = name;
        for (size_t i = 0; i < m->positions.size(); ++i)
            s.deltaPositions.push_back(m->normals[i] * out(m->positions[i].y / k, m->positions[i].z) * 1.15f * k);
        m->blendShapes.push_back(std::move(s));
    };
    shape(shapes::BodyFat, [](float y, float z) {
        return 0.012f + 0.03f * std::exp(-std::pow((y - 1.12f) / 0.12f, 2)) * (z > 0 ? 1.6f : 0.8f);
    });
    shape(shapes::BodyMuscle, [](float y, float) {
        return y > 1.22f && y < 1.5f ? 0.016f : y > 1.05f && y < 1.2f ? -0.006f : 0.f;
    });
    shape(shapes::BodyThin, [](float, float) { return -0.016f; });
    trimShapes(*m);
    return m;
}

namespace {
/// Moves the skin's triangles into a sub-mesh of their own (sub-mesh 1), their vertex colours turned to
/// the grey of their shading, so that the material's "_Color" of that sub-mesh gives the skin its tone.
/// Vertices shared with other triangles are copied so that those keep their colours.
void splitSkin(Mesh& m, Color skin, const std::vector<Part>& parts) {
    const size_t n = m.positions.size();
    std::vector<float> shade(n, -1);
    for (size_t i = 0; i < n; ++i) {
        Color c = m.colors[i];
        float r[3] = {c.r / std::max(skin.r, 1e-3f), c.g / std::max(skin.g, 1e-3f), c.b / std::max(skin.b, 1e-3f)};
        float lo = std::min({r[0], r[1], r[2]}), hi = std::max({r[0], r[1], r[2]});
        // The head, neck, ears, nose and hands are all skin, blushes and shading included; elsewhere a vertex
        // is skin when its colour is the skin's, shaded.
        Part q = i < parts.size() ? parts[i] : Part::Torso;
        bool skinPart = q == Part::Head || q == Part::Neck || q == Part::Ear || q == Part::Nose || q == Part::Hand ||
                        q == Part::Lid;
        if (skinPart || (hi - lo < 0.03f && lo > 0.55f && hi < 1.08f))
            shade[i] = std::clamp((r[0] + r[1] + r[2]) / 3, 0.3f, 1.15f);
    }
    std::vector<uint32_t> other, skinTris;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        bool all = shade[m.indices[t]] >= 0 && shade[m.indices[t + 1]] >= 0 && shade[m.indices[t + 2]] >= 0;
        for (int k = 0; k < 3; ++k) (all ? skinTris : other).push_back(m.indices[t + size_t(k)]);
    }
    std::vector<bool> usedBySkin(n, false), usedByOther(n, false);
    for (uint32_t i : skinTris) usedBySkin[i] = true;
    for (uint32_t i : other) usedByOther[i] = true;
    std::vector<uint32_t> copyOf(n, UINT32_MAX);
    auto copyVertex = [&](uint32_t i) {
        if (copyOf[i] != UINT32_MAX) return copyOf[i];
        uint32_t j = uint32_t(m.positions.size());
        m.positions.push_back(m.positions[i]);
        m.colors.push_back(m.colors[i]);
        if (!m.normals.empty()) m.normals.push_back(m.normals[i]);
        if (!m.boneIndices.empty()) m.boneIndices.push_back(m.boneIndices[i]);
        if (!m.boneWeights.empty()) m.boneWeights.push_back(m.boneWeights[i]);
        for (auto& b : m.blendShapes) {
            if (!b.deltaPositions.empty()) b.deltaPositions.push_back(b.deltaPositions[i]);
            if (!b.deltaNormals.empty()) b.deltaNormals.push_back(b.deltaNormals[i]);
        }
        copyOf[i] = j;
        return j;
    };
    // The other triangles keep the original vertices' colours through copies.
    for (uint32_t& i : other)
        if (usedBySkin[i]) i = copyVertex(i);
    for (size_t i = 0; i < n; ++i)
        if (usedBySkin[i]) {
            float g = shade[i];
            m.colors[i] = Color(g, g, g, m.colors[i].a);
        }
    m.indices = other;
    m.indices.insert(m.indices.end(), skinTris.begin(), skinTris.end());
    m.subMeshes = {SubMesh{0, uint32_t(other.size())}, SubMesh{uint32_t(other.size()), uint32_t(skinTris.size())}};
    (void)usedByOther;
}
}  // namespace

MeshPtr buildBodyMesh(const Look& look) {
    Maker mk(look);
    mk.torso();
    for (int s : {-1, 1}) {
        mk.arm(s);
        mk.handPart(s);
        mk.leg(s);
        mk.shoe(s);
    }
    mk.neck();
    mk.head();
    mk.shade();
    auto m = std::make_shared<Mesh>();
    m->name = look.hairStyle == HairStyle::Long ? "PersonWoman" : "PersonMan";
    mk.mb.toMesh(*m);
    m->bindPoses.resize(BoneCount);
    for (int b = 0; b < BoneCount; ++b) m->bindPoses[size_t(b)] = glm::inverse(glm::translate(Mat4(1), mk.J(b)));
    addShapes(mk.mb, mk.blink, *m, mk.headCenter, mk.headRadii, look.plan.height);
    addFaceShapes(*m, mk.headCenter, mk.headRadii, [&](size_t i) {
        Part q = mk.mb.parts[i];
        return q == Part::Head || q == Part::Nose || q == Part::Eye || q == Part::Pupil || q == Part::Lid ||
               q == Part::Lash || q == Part::Brow || q == Part::Mouth || q == Part::Ear || q == Part::Hair;
    });
    if (look.hairStyle == HairStyle::None) splitSkin(*m, look.skin, mk.mb.parts);
    trimShapes(*m);
    return m;
}

}  // namespace hy::people
