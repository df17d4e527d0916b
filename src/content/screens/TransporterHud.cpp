/*
 * Fills the hub's four transporter control fields with panels made under its ControllerButtons
 * object. Three of them go through one template, which makes the two button groups, adds the
 * controls component and lets a function from the caller place the buttons. The plane's panel has
 * no groups and holds both its buttons directly. A button's parent decides which half it belongs
 * to, while the component field it is stored in decides which control it works, so the two must be
 * kept in step.
 */
#include "content/screens/TransporterHud.h"

#include "content/screens/EquipmentHud.h"
#include "content/screens/Theme.h"
#include "engine/input/Keys.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Ui.h"
#include "game/levels/GameManager.h"
#include "game/vehicles/controllers/sets/AssignC130Controls.h"
#include "game/vehicles/controllers/sets/AssigncarTransporterControls.h"

namespace hy::content {

namespace {
using input::Key;
using theme::stretched;

// The columns come out at x = -80, -230 and -380 and the rows at y = 64 and 194, so column A is
// nearest the corner.
constexpr float kMargin = 24;
/// Button centres from the bottom right corner: three columns and two rows.
constexpr float kColA = -kMargin - 56, kColB = kColA - 150, kColC = kColB - 150;
constexpr float kRow1 = kMargin + 40, kRow2 = kRow1 + 130;

/// A panel of two halves: the buttons going down show first, then those going back up. `fill(s, down, up)`
/// puts the controls' buttons in them.
template <class Controls, class Fill>
Object& twoWayPanel(Object& parent, const std::string& name, Fill fill) {
    // Both halves exist before the component is added, because `fill` needs them as parents for
    // its buttons.
    Object& p = equipmentPanel(parent, name);
    Object& down = stretched(p, "GoingDownButtons");
    Object& up = stretched(p, "GoingUpButtons");
    // `Controls` must have GoingDownButtons and GoingUpButtons fields; the remaining fields are
    // known only to `fill`.
    p.addWith<Controls>([&](Controls& s) {
        fill(s, down, up);
        s.GoingDownButtons = down.ref();
        s.GoingUpButtons = up.ref();
    });
    return p;
}

Object& dockPanel(Object& parent) {
    // The two halves use the same two places, which works only while one of them is showing.
    return twoWayPanel<AssigncarTransporter3Controls>(parent, "CT3Controls", [](auto& s, Object& down, Object& up) {
        // The first half lowers the ramp, then the dock; the second lifts the dock, then the ramp.
        s.rotateDown = captionedHoldButton(down, "RampDown", "RAMP DOWN", "\u25BC", Key::F, kColA, kRow1, true);
        // Up holds the button captioned DECK DOWN, and Down the one captioned DECK UP.
        s.Up = captionedHoldButton(down, "DockDown", "DECK DOWN", "\u25BC", Key::S, kColB, kRow1, false);
        s.Down = captionedHoldButton(up, "DockUp", "DECK UP", "\u25B2", Key::W, kColB, kRow1, true);
        s.rotateUp = captionedHoldButton(up, "RampUp", "RAMP UP", "\u25B2", Key::V, kColA, kRow1, false);
    });
}

Object& twoDoorPanel(Object& parent) {
    // Q and C each serve a door in both halves, opening it in the first and closing it in the
    // second.
    return twoWayPanel<AssigncarTransporter2Controls>(parent, "CT2Controls", [](auto& s, Object& down, Object& up) {
        // The first half lowers the ramp and opens the left, then the right door; the second closes them and
        // raises the ramp.
        s.rotateDown = captionedHoldButton(down, "RampDown", "RAMP DOWN", "\u25BC", Key::F, kColA, kRow1, true);
        s.doorLopen = captionedHoldButton(down, "LeftDoorOpen", "LEFT DOOR", "\u25C0", Key::Q, kColC, kRow1, false);
        s.doorRopen = captionedHoldButton(down, "RightDoorOpen", "RIGHT DOOR", "\u25B6", Key::C, kColB, kRow1, false);
        s.doorLclose = captionedHoldButton(up, "LeftDoorClose", "LEFT DOOR", "\u25B6", Key::Q, kColC, kRow1, true);
        s.doorRclose = captionedHoldButton(up, "RightDoorClose", "RIGHT DOOR", "\u25C0", Key::C, kColB, kRow1, false);
        s.rotateUp = captionedHoldButton(up, "RampUp", "RAMP UP", "\u25B2", Key::V, kColA, kRow1, false);
    });
}

Object& flatBedPanel(Object& parent) {
    // Four buttons a half, in the same four places: three along the first row and the car's slide
    // above the slope's button.
    return twoWayPanel<AssigncarTransporter1Controls>(parent, "CT1Controls", [](auto& s, Object& down, Object& up) {
        s.forward = captionedHoldButton(down, "BedBack", "BED BACK", "\u25BC", Key::S, kColC, kRow1, true);
        s.Up = captionedHoldButton(down, "BedTilt", "TILT BED", "\u25E2", Key::T, kColB, kRow1, true);
        s.rotateDown = captionedHoldButton(down, "SlopeDown", "SLOPE DOWN", "\u25BC", Key::F, kColA, kRow1, true);
        s.carslideDown = captionedHoldButton(down, "CarDown", "CAR DOWN", "\u25BC", Key::X, kColA, kRow2, true);
        s.back = captionedHoldButton(up, "BedForward", "BED FORWARD", "\u25B2", Key::W, kColC, kRow1, false);
        s.Down = captionedHoldButton(up, "BedLevel", "LEVEL BED", "\u25E3", Key::G, kColB, kRow1, true);
        s.rotateUp = captionedHoldButton(up, "SlopeUp", "SLOPE UP", "\u25B2", Key::V, kColA, kRow1, true);
        s.carslideUp = captionedHoldButton(up, "CarUp", "CAR UP", "\u25B2", Key::Z, kColA, kRow2, true);
    });
}

Object& planePanel(Object& parent) {
    // With no halves to take turns, the two ramp buttons need a column each or they would cover
    // one another.
    Object& p = equipmentPanel(parent, "C130Controls");
    p.addWith<AssignC130Controls>([&](AssignC130Controls& s) {
        s.Down = captionedHoldButton(p, "CargoRampDown", "CARGO RAMP", "\u25BC", Key::F, kColA, kRow1, true);
        s.Up = captionedHoldButton(p, "CargoRampUp", "CARGO RAMP", "\u25B2", Key::V, kColB, kRow1, true);
    });
    return p;
}

}  // namespace

void buildTransporterHud(GameManager& hub) {
    // Without a parent object nothing is built and the hub's four panel fields stay as they were.
    if (!hub.ControllerButtons) return;
    Object& controls = *hub.ControllerButtons;
    hub.CT1Controls = flatBedPanel(controls).ref();
    hub.CT2Controls = twoDoorPanel(controls).ref();
    hub.CT3Controls = dockPanel(controls).ref();
    hub.C130Controls = planePanel(controls).ref();
}

}  // namespace hy::content
