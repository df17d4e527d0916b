/*
 * Builds town buildings and warehouses as mesh from a few numbers, together with the plain boxes
 * that stand for them in collision, occlusion and camera avoidance. Geometry is laid out in a
 * local space whose origin is the middle of the front at ground level, with +z out of the front
 * and depth toward -z, and transform scopes on the matte, glossy and glow builders carry it into
 * the world. The detailed and the far building share window placement and pane colours but repeat
 * the sizes of walls, shops and roof, so a change to one must be made in the other. The box
 * functions work from the same plan without looking at the mesh, so they too have to follow such
 * changes.
 */
#include "content/world/Buildings.h"

#include "content/models/Palette.h"
#include "content/models/kit/Shapes.h"

namespace hy::world::buildings {

using namespace models;

namespace {
// Shop fronts use fixed heights that reach 3.9 m at the top of the sign band, so a lower ground
// floor would let them run into the storey above. With kFloor it gives the wall height used
// throughout: four floors make 4.4 + 3 * 3.2 = 14 m.
constexpr float kGround = 4.4f;  // ground floor height
constexpr float kFloor = 3.2f;

// Turns all eight corners of the local box and takes the axis-aligned box around them. A 16 by 14
// m plan turned by 90° comes out 14 by 16 m; at angles in between the result is larger than the
// building.
Bounds turnedBounds(Vec3 origin, float yaw, Vec3 lo, Vec3 hi) {
    Quat q = euler(0, yaw, 0);
    // Starts as a point on one of the corners, so that the box grows only from the building's own
    // corners and never takes in the world's origin.
    Bounds out{origin + q * lo, Vec3(0)};
    for (int i = 0; i < 8; ++i) {
        Vec3 c((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        out.encapsulate(origin + q * c);
    }
    return out;
}

// The windows of a face from x0 to x1 on `floors` floors starting at y0, in bays of about 3 m:
// `window(f, i, cx, wy, ww, wh)` for the window of floor f and bay i, its centre's x and y, width and height.
template <class Window>
void windowPlaces(float x0, float x1, float y0, int floors, int style, Window window) {
    float span = x1 - x0;
    // Rounds down, so bays are 3 m or wider unless the whole face is narrower, which still gets
    // one window. A 17 m face gets 5 bays of 3.4 m.
    int bays = std::max(1, int(span / 3.0f));
    float bay = span / float(bays);
    for (int f = 0; f < floors; ++f) {
        float y = y0 + kFloor * float(f);
        for (int i = 0; i < bays; ++i) {
            float cx = x0 + bay * (float(i) + 0.5f);
            // Style 1 is wide and scales with the bay, style 2 is tall, and the rest are 1.3 by
            // 1.7 m. The tallest window ends 0.95 + 2.2 = 3.15 m above its floor, just under the
            // 3.2 m storey.
            float ww = style == 1 ? bay * 0.7f : 1.3f, wh = style == 2 ? 2.2f : 1.7f;
            float wy = y + 0.95f + wh * 0.5f;
            window(f, i, cx, wy, ww, wh);
        }
    }
}

// The glass of a window: one in five is lit.
Color paneColour(uint32_t seed, int f, int i) {
    // Depends only on the seed, floor and bay, so the detailed and the far building light the same
    // windows as long as both pass the same seed.
    bool lit = props::hash01(seed * 31 + uint32_t(f * 17 + i)) > 0.8f;
    return lit ? palette::windowLit : palette::windowGlass;
}

// A row of windows on a face at z = zFace (facing +z), from x0 to x1, on floors starting at y0.
void windowRows(props::AreaBuilders& b, float x0, float x1, float zFace, float y0, int floors, Color trim,
                uint32_t seed, int style) {
    windowPlaces(x0, x1, y0, floors, style, [&](int f, int i, float cx, float wy, float ww, float wh) {
        // Frame and sill on the wall, glass set in.
        b.matte.color = trim;
        float fw = ww * 0.5f + 0.12f, fh = wh * 0.5f + 0.12f;
        // The frame is one full rectangle behind the glass, not a ring. The glass must therefore
        // stay further out (0.085 against 0.03 m), or the frame would cover it.
        b.matte.face({{cx - fw, wy - fh, zFace + 0.03f},
                      {cx + fw, wy - fh, zFace + 0.03f},
                      {cx + fw, wy + fh, zFace + 0.03f},
                      {cx - fw, wy + fh, zFace + 0.03f}},
                     {0, 0, 1});
        box(b.matte, {cx, wy - wh * 0.5f - 0.14f, zFace + 0.1f}, {ww + 0.4f, 0.1f, 0.2f});
        b.glossy.color = paneColour(seed, f, i);
        b.glossy.face({{cx - ww * 0.5f, wy - wh * 0.5f, zFace + 0.085f},
                       {cx + ww * 0.5f, wy - wh * 0.5f, zFace + 0.085f},
                       {cx + ww * 0.5f, wy + wh * 0.5f, zFace + 0.085f},
                       {cx - ww * 0.5f, wy + wh * 0.5f, zFace + 0.085f}},
                      {0, 0, 1});
        // Leaves the lambda for this window only; the row goes on with the next bay.
        if (style != 1) return;
        // A mullion on wide windows.
        b.matte.color = trim;
        box(b.matte, {cx, wy, zFace + 0.1f}, {0.06f, wh, 0.04f});
    });
}

// Divides the front into equal shops of at least 7 m, or a single one on a shorter front: 15.4 m
// gives two of 7.7 m. Everything is placed in the face's own space, so the same code serves the
// front and the sides.
void shopFront(props::AreaBuilders& b, float x0, float x1, float z, Color awning, Color trim, uint32_t seed) {
    float span = x1 - x0;
    int units = std::max(1, int(span / 7.f));
    float uw = span / float(units);
    for (int u = 0; u < units; ++u) {
        float ux0 = x0 + uw * float(u), ux1 = ux0 + uw;
        float cx = (ux0 + ux1) * 0.5f;
        // Pilasters.
        b.matte.color = trim;
        // Each shop brings its own pair, so where two shops meet the pilasters stand side by side
        // and read as one 0.8 m wide.
        box(b.matte, {ux0 + 0.2f, kGround * 0.5f, z + 0.1f}, {0.4f, kGround, 0.2f});
        box(b.matte, {ux1 - 0.2f, kGround * 0.5f, z + 0.1f}, {0.4f, kGround, 0.2f});
        // Stall riser, window, door.
        b.matte.color = palette::trimDark;
        box(b.matte, {cx, 0.3f, z + 0.06f}, {uw - 0.8f, 0.6f, 0.12f});
        b.glossy.color = palette::windowGlass;
        float dw = 1.2f;
        // Stops where the door begins, 1.6 m short of the shop's right end: 0.4 m of pilaster and
        // 1.2 m of door.
        b.glossy.face({{ux0 + 0.4f, 0.6f, z + 0.05f},
                       {ux1 - 0.4f - dw, 0.6f, z + 0.05f},
                       {ux1 - 0.4f - dw, 3.0f, z + 0.05f},
                       {ux0 + 0.4f, 3.0f, z + 0.05f}},
                      {0, 0, 1});
        b.matte.color = palette::trimDark;
        box(b.matte, {ux1 - 0.4f - dw * 0.5f, 1.2f, z + 0.03f}, {dw, 2.4f, 0.06f});
        b.glossy.color = palette::windowLit;
        // The door's front is at 0.06 m, so its pane sits 5 mm before it to stay visible.
        b.glossy.face({{ux1 - 0.4f - dw + 0.15f, 0.9f, z + 0.065f},
                       {ux1 - 0.55f, 0.9f, z + 0.065f},
                       {ux1 - 0.55f, 2.2f, z + 0.065f},
                       {ux1 - 0.4f - dw + 0.15f, 2.2f, z + 0.065f}},
                      {0, 0, 1});
        // Sign band with a lit panel, and an awning of the shop's colour.
        b.matte.color = palette::shade(trim, 0.9f);
        box(b.matte, {cx, 3.55f, z + 0.12f}, {uw - 0.6f, 0.7f, 0.24f});
        Color colours[4] = {palette::awningRed, palette::awningGreen, palette::awningBlue, palette::awningYellow};
        // Every third shop takes the plan's own awning colour and the others one from the list.
        // With seed 1 the first shop is green, the second blue and the third has the plan's
        // colour. plainShops repeats this rule so that colours hold when the far model takes over.
        Color aw = (seed + uint32_t(u)) % 3 == 0 ? awning : colours[(seed + uint32_t(u)) % 4];
        b.glow.color = palette::shopSign;
        // The panel's back touches the front of the sign band at 0.24 m. Its width is capped at
        // 3.6 m and needs a shop wider than 1.6 m to stay positive.
        box(b.glow, {cx, 3.55f, z + 0.25f}, {std::min(uw - 1.6f, 3.6f), 0.4f, 0.02f});
        b.matte.color = aw;
        {
            // Sloped awning: an extruded wedge across the unit.
            TransformScope t(b.matte, translation({cx, 0, z}) * rotation(Vec3(0, 90, 0)));
            // Outline in (x', y) = (-z, y) after the turn: runs out from the wall.
            extrude(b.matte, {{0, 3.05f}, {0, 3.2f}, {-1.5f, 2.75f}, {-1.5f, 2.55f}}, uw - 0.9f, 0.03f);
        }
        b.matte.color = palette::shade(aw, 0.85f);
        // The valance is the lowest and outermost part, down to 2.375 m and out to 1.52 m.
        // awnings() has these figures written in, so moving it means changing them there as well.
        box(b.matte, {cx, 2.5f, z + 1.5f}, {uw - 0.9f, 0.25f, 0.04f});
    }
}
}  // namespace

std::vector<cam::ViewBlockers::Box> awnings(const Building& s) {
    std::vector<cam::ViewBlockers::Box> out;
    if (!s.shops) return out;
    const Quat turn = euler(0, s.yaw, 0);
    // A front from x0 to x1 along its face, at `at` in the building's space and turned by `yaw` there: the
    // awnings and their valances run from 0.45 m inside its ends, 1.52 m out, 2.375 to 3.2 m up (see shopFront).
    auto front = [&](Vec3 at, float yaw, float x0, float x1) {
        // The middle of the box: 2.7875 is halfway between 2.375 and 3.2, and 0.76 is half of
        // 1.52. One box covers all the shops of a front, including the gaps between their awnings.
        const Vec3 mid = at + euler(0, yaw, 0) * Vec3((x0 + x1) * 0.5f, 2.7875f, 0.76f);
        // Both turns are about the y axis, so the yaws simply add. A default 16 m front runs from
        // -7.7 to 7.7 and gives a box 14.5 m long.
        out.push_back({s.origin + turn * mid, {x1 - x0 - 0.9f, 0.825f, 1.52f}, s.yaw + yaw});
    };
    const float hw = s.width * 0.5f, hd = s.depth * 0.5f;
    front(Vec3(0), 0, -hw + 0.3f, hw - 0.3f);
    // The place and turn match the side transforms in building(), where the middle of the side
    // wall is the face's origin.
    if (s.sideWindowsRight) front({hw, 0, -hd}, 90, -hd + 0.5f, hd - 0.5f);
    if (s.sideWindowsLeft) front({-hw, 0, -hd}, -90, -hd + 0.5f, hd - 0.5f);
    return out;
}

OccluderBox solidBox(const Building& s) {
    // The ground floor's walls and those above, which stop a centimetre short of the sides, with 5 cm to spare.
    float top = kGround + kFloor * float(s.floors - 1);
    // The origin lies on the front wall, so the centre is half the depth behind it. The box is
    // kept inside the walls because anything reaching past them could hide things that are in
    // plain view. The roof is not counted.
    return {s.origin + euler(0, s.yaw, 0) * Vec3(0, top * 0.5f, -s.depth * 0.5f),
            {s.width - 0.1f, top - 0.1f, s.depth - 0.1f},
            s.yaw};
}

// Returns the box of the walls up to the top of the cornice. Awnings, the overhang of the cornice,
// a pitched roof and the plant on a flat one lie outside it.
Bounds building(props::AreaBuilders& b, const Building& s) {
    float hw = s.width * 0.5f;
    float top = kGround + kFloor * float(s.floors - 1);
    // These scopes last until the function returns, so all that follows, including the nested side
    // and roof transforms, is given in the building's space.
    TransformScope tm(b.matte, translation(s.origin) * rotation(Vec3(0, s.yaw, 0)));
    TransformScope tg(b.glossy, translation(s.origin) * rotation(Vec3(0, s.yaw, 0)));
    TransformScope tl(b.glow, translation(s.origin) * rotation(Vec3(0, s.yaw, 0)));
    // Plinth down below ground (hides slopes), ground floor, upper floors.
    b.matte.color = palette::stoneGrey;
    // Reaches from 0.9 m below the origin to 0.1 m above it, so the ground may fall away by up to
    // 0.9 m before a gap shows under the walls.
    box(b.matte, {0, -0.4f, -s.depth * 0.5f}, {s.width, 1.0f, s.depth}, 0.02f);
    b.matte.color = s.shops ? palette::shade(s.trim, 0.92f) : s.wall;
    box(b.matte, {0, kGround * 0.5f, -s.depth * 0.5f}, {s.width, kGround, s.depth}, 0.05f);
    b.matte.color = s.wall;
    box(b.matte, {0, (kGround + top) * 0.5f, -s.depth * 0.5f + 0.0f}, {s.width - 0.02f, top - kGround, s.depth - 0.02f},
        0.05f);
    // Floor bands and cornice.
    b.matte.color = s.trim;
    // The band straddles the joint between ground floor and upper walls, and stands out 0.1 m on
    // every side.
    box(b.matte, {0, kGround + 0.1f, -s.depth * 0.5f}, {s.width + 0.2f, 0.25f, s.depth + 0.2f}, 0.05f);
    box(b.matte, {0, top + 0.2f, -s.depth * 0.5f}, {s.width + 0.5f, 0.4f, s.depth + 0.5f}, 0.1f);
    int style = int(s.seed % 3);
    // Without shops the ground floor gets one row of windows instead. Its start height works out
    // to 0.2 m, which puts the bottom of the glass at 1.15 m.
    if (s.shops)
        shopFront(b, -hw + 0.3f, hw - 0.3f, 0, s.awning, s.trim, s.seed);
    else
        windowRows(b, -hw + 0.5f, hw - 0.5f, 0, 0.2f - kFloor + kGround - 1.2f, 1, s.trim, s.seed, style);
    // The rows above the ground floor; a building of one floor has none, and the loop draws
    // nothing.
    windowRows(b, -hw + 0.5f, hw - 0.5f, 0, kGround, s.floors - 1, s.trim, s.seed, style);
    // Side windows on corner buildings: the same rows turned to face the side street.
    for (int side = 0; side < 2; ++side) {
        bool on = side == 0 ? s.sideWindowsRight : s.sideWindowsLeft;
        if (!on) continue;
        // A turn of +90° points the face's +z along the building's +x, and -90° along -x, so
        // windows and awnings face outward on either side.
        float yaw = side == 0 ? 90.f : -90.f;
        Mat4 m = translation({side == 0 ? hw : -hw, 0, -s.depth * 0.5f}) * rotation(Vec3(0, yaw, 0));
        // Applied on top of the building's transform and dropped at the end of each pass, so the
        // second side does not inherit the turn of the first.
        TransformScope a(b.matte, m), c(b.glossy, m), d(b.glow, m);
        float hd = s.depth * 0.5f;
        // The shifted seeds keep the sides from copying the front's awnings and lit windows.
        // buildingFar must use the same shifts, 5 for shops and 3 for windows.
        if (s.shops) shopFront(b, -hd + 0.5f, hd - 0.5f, 0, s.awning, s.trim, s.seed + 5);
        windowRows(b, -hd + 0.5f, hd - 0.5f, 0, kGround, s.floors - 1, s.trim, s.seed + 3, style);
    }
    // Roof.
    float roofTop = top + 0.4f;
    if (s.roof == Roof::Pitched) {
        b.matte.color = palette::roofTile;
        // The quarter turn lays the triangle's base along the depth and its extrusion along the
        // width, so the ridge runs parallel to the front. Starting at top + 0.35 sinks the foot 5
        // cm into the cornice.
        TransformScope r(b.matte, translation({0, top + 0.35f, -s.depth * 0.5f}) * rotation(Vec3(0, 90, 0)));
        float hd = s.depth * 0.5f + 0.4f;
        // The rise follows the depth: 14 m deep gives a ridge 4.9 m above the eaves. The roof
        // hangs over by 0.4 m at front and back and 0.2 m at each gable.
        extrude(b.matte, {{-hd, 0}, {hd, 0}, {0, s.depth * 0.35f}}, s.width + 0.4f, 0.08f);
        roofTop = top + 0.35f + s.depth * 0.35f;
    } else {
        b.matte.color = palette::roofFlat;
        box(b.matte, {0, top + 0.45f, -s.depth * 0.5f}, {s.width - 0.4f, 0.1f, s.depth - 0.4f});
        // Parapet.
        b.matte.color = s.trim;
        // These two are 0.3 m longer than the building is wide, so that their ends meet the outer
        // faces of the side walls, which are centred on the building's edges.
        for (float z : {0.f - 0.15f, -s.depth + 0.15f})
            box(b.matte, {0, top + 0.7f, z}, {s.width + 0.3f, 0.6f, 0.3f}, 0.05f);
        for (float x : {-hw + 0.0f, hw - 0.0f})
            box(b.matte, {x, top + 0.7f, -s.depth * 0.5f}, {0.3f, 0.6f, s.depth}, 0.05f);
        // Plant on the roof.
        b.matte.color = palette::metalShed;
        // Slides the plant sideways with the seed while keeping it off the edges: on a 16 m roof
        // its centre stays within 5.5 m of the middle and its side within 6.6 m.
        float rx = (props::hash01(s.seed * 7) - 0.5f) * (s.width - 5);
        box(b.matte, {rx, top + 1.1f, -s.depth * 0.55f}, {2.2f, 1.2f, 1.6f}, 0.08f);
        b.matte.color = palette::shade(palette::metalShed, 0.8f);
        box(b.matte, {rx, top + 1.72f, -s.depth * 0.55f}, {1.4f, 0.05f, 1.0f}, 0.02f);
        // Odd seeds also get a tank on four posts. It goes to the other side of the middle from
        // the plant and nearer the front, so on a 14 m deep roof the two are 2.8 m apart in depth
        // even when rx is close to 0.
        if (s.seed % 2) {
            b.matte.color = palette::benchWood;
            TransformScope w(b.matte, translation({-rx * 0.6f, top + 0.5f, -s.depth * 0.35f}));
            for (float x : {-0.8f, 0.8f})
                for (float z : {-0.8f, 0.8f}) box(b.matte, {x, 0.8f, z}, {0.12f, 1.6f, 0.12f});
            cylinder(b.matte, 1.1f, 1.6f, 3.6f, 10, 0.05f);
            lathe(b.matte, {{1.15f, 3.55f}, {0, 4.3f}}, 10, false);
        }
        roofTop = top + 2.0f;
    }
    (void)roofTop;
    return turnedBounds(s.origin, s.yaw, {-hw, 0, -s.depth}, {hw, top + 0.4f, 0});
}

namespace {
// Panes only, for the plain building: the same places as windowRows.
void panes(MeshBuilder& g, float x0, float x1, float zFace, float y0, int floors, uint32_t seed, int style) {
    // With no frame behind it, the glass can lie just 0.03 m off the wall.
    windowPlaces(x0, x1, y0, floors, style, [&](int f, int i, float cx, float wy, float ww, float wh) {
        g.color = paneColour(seed, f, i);
        g.face({{cx - ww * 0.5f, wy - wh * 0.5f, zFace + 0.03f},
                {cx + ww * 0.5f, wy - wh * 0.5f, zFace + 0.03f},
                {cx + ww * 0.5f, wy + wh * 0.5f, zFace + 0.03f},
                {cx - ww * 0.5f, wy + wh * 0.5f, zFace + 0.03f}},
               {0, 0, 1});
    });
}

// The shop count, awning colours and awning outline have to match shopFront. The glass runs across
// the whole shop, as there is no door, and the sign is a single face at the same height and width
// as the lit panel.
void plainShops(props::AreaBuilders& b, float x0, float x1, float z, Color awning, uint32_t seed) {
    float span = x1 - x0;
    int units = std::max(1, int(span / 7.f));
    float uw = span / float(units);
    Color colours[4] = {palette::awningRed, palette::awningGreen, palette::awningBlue, palette::awningYellow};
    for (int u = 0; u < units; ++u) {
        float ux0 = x0 + uw * float(u), ux1 = ux0 + uw, cx = (ux0 + ux1) * 0.5f;
        b.glossy.color = palette::windowGlass;
        b.glossy.face({{ux0 + 0.4f, 0.6f, z + 0.05f},
                       {ux1 - 0.4f, 0.6f, z + 0.05f},
                       {ux1 - 0.4f, 3.0f, z + 0.05f},
                       {ux0 + 0.4f, 3.0f, z + 0.05f}},
                      {0, 0, 1});
        b.glow.color = palette::shopSign;
        float sw = std::min(uw - 1.6f, 3.6f) * 0.5f;
        b.glow.face({{cx - sw, 3.35f, z + 0.05f},
                     {cx + sw, 3.35f, z + 0.05f},
                     {cx + sw, 3.75f, z + 0.05f},
                     {cx - sw, 3.75f, z + 0.05f}},
                    {0, 0, 1});
        b.matte.color = (seed + uint32_t(u)) % 3 == 0 ? awning : colours[(seed + uint32_t(u)) % 4];
        TransformScope t(b.matte, translation({cx, 0, z}) * rotation(Vec3(0, 90, 0)));
        extrude(b.matte, {{0, 3.05f}, {0, 3.2f}, {-1.5f, 2.75f}, {-1.5f, 2.55f}}, uw - 0.9f);
    }
}
}  // namespace

// Draws in the same order and with the same style and seeds as building(), so the two can stand in
// for each other. It returns no bounds; the collider comes from building().
void buildingFar(props::AreaBuilders& b, const Building& s) {
    float hw = s.width * 0.5f;
    float top = kGround + kFloor * float(s.floors - 1);
    Mat4 m = translation(s.origin) * rotation(Vec3(0, s.yaw, 0));
    TransformScope tm(b.matte, m), tg(b.glossy, m), tl(b.glow, m);
    b.matte.color = s.shops ? palette::shade(s.trim, 0.92f) : s.wall;
    // Goes 0.5 m below ground in place of a separate plinth, which saves a box but covers less of
    // a slope than the detailed model's 0.9 m.
    box(b.matte, {0, kGround * 0.5f - 0.25f, -s.depth * 0.5f}, {s.width, kGround + 0.5f, s.depth});
    b.matte.color = s.wall;
    box(b.matte, {0, (kGround + top) * 0.5f, -s.depth * 0.5f}, {s.width - 0.02f, top - kGround, s.depth - 0.02f});
    b.matte.color = s.trim;
    box(b.matte, {0, kGround + 0.1f, -s.depth * 0.5f}, {s.width + 0.2f, 0.25f, s.depth + 0.2f});
    box(b.matte, {0, top + 0.2f, -s.depth * 0.5f}, {s.width + 0.5f, 0.4f, s.depth + 0.5f});
    int style = int(s.seed % 3);
    if (s.shops)
        plainShops(b, -hw + 0.3f, hw - 0.3f, 0, s.awning, s.seed);
    else
        panes(b.glossy, -hw + 0.5f, hw - 0.5f, 0, 0.2f - kFloor + kGround - 1.2f, 1, s.seed, style);
    panes(b.glossy, -hw + 0.5f, hw - 0.5f, 0, kGround, s.floors - 1, s.seed, style);
    for (int side = 0; side < 2; ++side) {
        bool on = side == 0 ? s.sideWindowsRight : s.sideWindowsLeft;
        if (!on) continue;
        Mat4 sm =
            translation({side == 0 ? hw : -hw, 0, -s.depth * 0.5f}) * rotation(Vec3(0, side == 0 ? 90.f : -90.f, 0));
        TransformScope a(b.matte, sm), c(b.glossy, sm), d(b.glow, sm);
        float hd = s.depth * 0.5f;
        if (s.shops) plainShops(b, -hd + 0.5f, hd - 0.5f, 0, s.awning, s.seed + 5);
        panes(b.glossy, -hd + 0.5f, hd - 0.5f, 0, kGround, s.floors - 1, s.seed + 3, style);
    }
    if (s.roof == Roof::Pitched) {
        b.matte.color = palette::roofTile;
        TransformScope r(b.matte, translation({0, top + 0.35f, -s.depth * 0.5f}) * rotation(Vec3(0, 90, 0)));
        float hd = s.depth * 0.5f + 0.4f;
        // Left without the bevel that building() passes, as are the boxes here, which keeps the
        // number of faces down.
        extrude(b.matte, {{-hd, 0}, {hd, 0}, {0, s.depth * 0.35f}}, s.width + 0.4f);
    } else {
        b.matte.color = palette::roofFlat;
        box(b.matte, {0, top + 0.45f, -s.depth * 0.5f}, {s.width - 0.4f, 0.1f, s.depth - 0.4f});
        b.matte.color = s.trim;
        for (float z : {0.f - 0.15f, -s.depth + 0.15f}) box(b.matte, {0, top + 0.7f, z}, {s.width + 0.3f, 0.6f, 0.3f});
        for (float x : {-hw, hw}) box(b.matte, {x, top + 0.7f, -s.depth * 0.5f}, {0.3f, 0.6f, s.depth});
    }
}

OccluderBox warehouseBox(Vec3 origin, float yaw, float width, float depth, float height) {
    // The walls' box, 5 cm in from each face.
    return {origin + euler(0, yaw, 0) * Vec3(0, height * 0.5f, -depth * 0.5f),
            {width - 0.1f, height - 0.1f, depth - 0.1f},
            yaw};
}

// The doors share the front evenly, and `dock` raises them by 1.2 m onto a platform built along
// the whole front.
Bounds warehouse(props::AreaBuilders& b, Vec3 origin, float yaw, float width, float depth, float height, Color wall,
                 int doors, bool dock) {
    Mat4 m = translation(origin) * rotation(Vec3(0, yaw, 0));
    TransformScope tm(b.matte, m), tg(b.glossy, m), tl(b.glow, m);
    float hw = width * 0.5f;
    b.matte.color = palette::concrete;
    box(b.matte, {0, 0.5f, -depth * 0.5f}, {width + 0.2f, 1.0f, depth + 0.2f}, 0.03f);
    b.matte.color = wall;
    box(b.matte, {0, height * 0.5f, -depth * 0.5f}, {width, height, depth}, 0.06f);
    // Cladding ribs on the front and the sides.
    b.matte.color = palette::shade(wall, 0.86f);
    // One rib per metre; a 20 m front gets 19, from -9 to 9. The half metre of margin in the
    // loop's end keeps rounding in the repeated sums from adding one at the corner. Ribs start at
    // 1 m, on top of the concrete foot.
    for (float x = -hw + 1.0f; x < hw - 0.5f; x += 1.0f)
        box(b.matte, {x, height * 0.5f + 0.5f, 0.02f}, {0.12f, height - 1.0f, 0.05f});
    for (float z = -1.0f; z > -depth + 0.5f; z -= 1.0f)
        for (float sx : {-1.f, 1.f})
            box(b.matte, {sx * (hw + 0.02f), height * 0.5f + 0.5f, z}, {0.05f, height - 1.0f, 0.12f});
    // Pitched roof.
    b.matte.color = palette::roofSlate;
    {
        TransformScope r(b.matte, translation({0, height, -depth * 0.5f}) * rotation(Vec3(0, 90, 0)));
        // The ridge is 1.8 m above the eaves whatever the depth, and the returned bounds count on
        // that figure.
        extrude(b.matte, {{-depth * 0.5f - 0.4f, 0}, {depth * 0.5f + 0.4f, 0}, {0, 1.8f}}, width + 0.6f, 0.06f);
    }
    // Roller doors with frames and lamps over them.
    float span = width / float(doors);
    // With no doors the loop does not run, so the infinite span from dividing by zero is never
    // used.
    for (int i = 0; i < doors; ++i) {
        float cx = -hw + span * (float(i) + 0.5f);
        // Leaves at least 1.5 m between neighbouring doors and 1.5 m of height. Three doors on a
        // 20 m front have 6.67 m each and reach the 4.2 m limit. Span and height must both exceed
        // 1.5 m.
        float dw = std::min(span - 1.5f, 4.2f), dh = std::min(height - 1.5f, 4.8f);
        float base = dock ? 1.2f : 0.f;
        b.matte.color = palette::hazardYellow;
        box(b.matte, {cx, base + dh * 0.5f, 0.06f}, {dw + 0.4f, dh + 0.3f, 0.12f}, 0.03f);
        b.matte.color = palette::metalShedDark;
        // Stands 1 cm proud of the yellow box behind it, which shows as a border 0.2 m wide at the
        // sides and 0.15 m above and below. The slats then lie on the door's surface at 0.13 m.
        box(b.matte, {cx, base + dh * 0.5f, 0.1f}, {dw, dh, 0.06f});
        b.matte.color = palette::shade(palette::metalShedDark, 0.8f);
        for (float y = base + 0.4f; y < base + dh; y += 0.4f) box(b.matte, {cx, y, 0.14f}, {dw, 0.04f, 0.02f});
        b.glow.color = palette::lampGlass;
        box(b.glow, {cx, base + dh + 0.6f, 0.25f}, {0.6f, 0.15f, 0.3f}, 0.03f);
        if (dock) {
            // Rubber bumpers.
            b.matte.color = palette::rubber;
            for (float sx : {-1.f, 1.f})
                box(b.matte, {cx + sx * (dw * 0.5f - 0.2f), 0.9f, 0.2f}, {0.25f, 0.4f, 0.2f}, 0.04f);
        }
    }
    if (dock) {
        b.matte.color = palette::concrete;
        // The deck's top at 1.2 m is the same height as `base` for the doors; change both together
        // or the doors will float above the deck or sink into it.
        box(b.matte, {0, 0.6f, 1.4f}, {width, 1.2f, 2.8f}, 0.04f);
        b.matte.color = palette::hazardYellow;
        box(b.matte, {0, 1.205f, 2.75f}, {width, 0.01f, 0.12f});
    }
    // A small office with windows at one end.
    b.glossy.color = palette::windowGlass;
    for (float x = hw - 5.f; x < hw - 0.5f; x += 2.f)
        b.glossy.face({{x, height - 2.2f, 0.04f},
                       {x + 1.4f, height - 2.2f, 0.04f},
                       {x + 1.4f, height - 1.2f, 0.04f},
                       {x, height - 1.2f, 0.04f}},
                      {0, 0, 1});
    // Unlike building(), this takes in the roof up to its ridge, and the dock's 2.8 m in front
    // when there is one.
    return turnedBounds(origin, yaw, {-hw, 0, -depth}, {hw, height + 1.8f, dock ? 2.8f : 0.f});
}

}  // namespace hy::world::buildings
