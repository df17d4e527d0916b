#include "content/screens/GarbageHud.h"

#include <tuple>
#include <utility>
#include "content/levels/GarbageVehicles.h"
#include "content/screens/EquipmentHud.h"
#include "content/screens/Theme.h"
#include "engine/input/Keys.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/levels/GameManager.h"
#include "game/levels/garbage/TrashArea.h"
#include "game/vehicles/controllers/ControllerGesture.h"
#include "game/vehicles/controllers/sets/AssignGarbageTruck1Controls.h"
#include "game/vehicles/controllers/sets/AssignGarbageTruck2Controls.h"

namespace hy::content {

namespace {
using input::Key;
namespace color = theme::color;
namespace type = theme::type;

constexpr float kMargin = 24;
/// Button centres from the bottom right corner: three columns and two rows.
constexpr float kColA = -kMargin - 56, kColB = kColA - 150, kColC = kColB - 150;
constexpr float kRow1 = kMargin + 40, kRow2 = kRow1 + 130;
constexpr Color kHintFace = Color(0.08f, 0.11f, 0.18f, 0.8f);

/// A column of an up and a down button: where it stands and the keys on its two buttons.
struct Column {
    float x;
    Key up, down;
};
constexpr Column kFirst{kColA, Key::R, Key::F}, kSecond{kColB, Key::T, Key::G};

/// A button's object name and its caption.
struct Named {
    const char* name;
    const char* caption;
};

/// An up button (upper row) above a down button (lower row) in `column`.
std::pair<Ref<EventTrigger>, Ref<EventTrigger>> upDown(Object& group, Column column, Named up, Named down) {
    Ref<EventTrigger> u = captionedHoldButton(group, up.name, up.caption, "\u25B2", column.up, column.x, kRow2);
    return {u, captionedHoldButton(group, down.name, down.caption, "\u25BC", column.down, column.x, kRow1)};
}

/// A small amber note to the left of a button at (x, y), hidden until shown.
Object& note(Object& parent, const std::string& name, const std::string& text, float x, float y, Vec2 size = {190, 40},
             Vec2 anchor = {1, 0}) {
    auto& face = theme::panel(parent, name, anchor, size, {x, y}, kHintFace);
    face.raycastTarget = false;
    face.outlineColor = Color::hex(0xffb627);
    face.outlineWidth = 2;
    auto& t =
        theme::label(face.object(), "Text", text, type::caption, Color::hex(0xffb627), TextAnchor::MiddleCenter, true);
    t.raycastTarget = false;
    face.object().setActive(false);
    return face.object();
}

/// A note on top of `button`, over its caption, that comes and goes with the button: it speaks of the part that
/// button moves, and means nothing while the button is put away (a bin on the fork, the lifter emptying it).
Object& noteOver(EventTrigger& button, const std::string& name, const std::string& text) {
    // Centred over the button, narrow enough to stay on the screen over the right-hand column, and clear of the
    // caption, which sits 30 above the button's top and is 24 high.
    constexpr Vec2 size{140, 34};
    return note(button.object(), name, text, 0, 30 + 12 + 6 + size.y * 0.5f, size, {0.5f, 1});
}
Object& sweeperPanel(Object& parent) {
    Object& p = equipmentPanel(parent, "GarbageTruck1Controls");
    p.addWith<AssignGarbageTruck1Controls>([&](AssignGarbageTruck1Controls& s) {
        std::tie(s.Up1, s.Down1) = upDown(p, kFirst, {"BrushArmUp", "BRUSHES UP"}, {"BrushArmDown", "BRUSHES DOWN"});
        s.spinbutton = captionedHoldButton(p, "BrushSpin", "SPIN", "\u273A", Key::B, kColB, kRow1);
    });
    return p;
}

/// A bin lifter's panel: the arm and fork pairs, and the take and empty buttons the lifter shows.
template <class Set>
Object& lifterPanel(Object& parent, const std::string& name, bool statusNotes) {
    Object& p = equipmentPanel(parent, name);
    p.addWith<Set>([&](Set& s) {
        std::tie(s.Up1, s.Down1) = upDown(p, kFirst, {"ArmUp", "ARM UP"}, {"ArmDown", "ARM DOWN"});
        std::tie(s.Up2, s.Down2) = upDown(p, kSecond, {"ForkUp", "FORK UP"}, {"ForkDown", "FORK DOWN"});
        s.attachBin = captionedHoldButton(p, "TakeBin", "TAKE BIN", "\u2713", Key::H, kColC, kRow1, false);
        s.releaseTrash = captionedHoldButton(p, "EmptyBin", "EMPTY BIN", "\u21BB", Key::H, kColC, kRow1, false);
    });
    if (statusNotes) {
        Set& set = *p.get<Set>();
        p.addWith<ControllerGesture>([&](ControllerGesture& g) {
            // Status lights: the arm out of its stowed place, the fork tilted, each over the button of its part.
            const auto angles = garbage::armAngles(garbage::TruckKind::RearLoader);
            g.Buttons.push_back({0, int(angles.stowed), noteOver(*set.Up1, "ArmOutNote", "ARM OUT")});
            g.Buttons.push_back({1, 0, noteOver(*set.Up2, "ForkTiltedNote", "FORK TILTED")});
        });
    }
    return p;
}

Object& tippingPanel(Object& parent) {
    Object& p = equipmentPanel(parent, "GarbageTruck2_dropControls");
    Object& door = ui::node("DoorButtons", p);
    ui::rectOf(door).stretch();
    Ref<EventTrigger> empty;
    p.addWith<AssignGarbageTruck2_dropControls>([&](AssignGarbageTruck2_dropControls& s) {
        std::tie(s.Up1, s.Down1) = upDown(p, kFirst, {"BodyUp", "TIP BODY"}, {"BodyDown", "LOWER BODY"});
        std::tie(s.Up2, s.Down2) = upDown(door, kSecond, {"DoorOpen", "OPEN DOOR"}, {"DoorClose", "CLOSE DOOR"});
        s.releaseTrash = captionedHoldButton(p, "Unload", "UNLOAD", "\u21BB", Key::H, kColC, kRow1, false);
        empty = s.releaseTrash;
    });
    p.addWith<Gestures>([&](Gestures& g) {
        g.buttons.push_back(
            {{}, int(garbage::bodyTipped()), note(p, "TipHint", "HOLD TO TIP", kColA - 150, kRow2 + 70)});
        g.buttons.push_back(
            {door.ref(), int(garbage::doorOpen()), note(p, "DoorHint", "OPEN THE DOOR", kColB - 150, kRow2 + 70)});
    });
    p.addWith<garbage::DumpReady>([&](garbage::DumpReady& d) {
        d.releaseButton = empty ? empty->object().ref() : Ref<Object>();
        d.bodyUp = garbage::bodyTipped();
        d.doorUp = garbage::doorOpen();
    });
    return p;
}

}  // namespace

void buildGarbageHud(GameManager& hub) {
    if (!hub.ControllerButtons) return;
    Object& controls = *hub.ControllerButtons;
    hub.GarbageTruck1Controls = sweeperPanel(controls).ref();
    hub.GarbageTruck2Controls = lifterPanel<AssignGarbageTruck2Controls>(controls, "GarbageTruck2Controls", true).ref();
    hub.GarbageTruck2_dropControls = tippingPanel(controls).ref();
    hub.GarbageTruck4Controls =
        lifterPanel<AssignGarbageTruck4Controls>(controls, "GarbageTruck4Controls", false).ref();
}

}  // namespace hy::content
