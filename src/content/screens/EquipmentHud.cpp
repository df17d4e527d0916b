#include "content/screens/EquipmentHud.h"

#include "content/screens/Theme.h"
#include "engine/input/Keys.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Stick.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/levels/GameManager.h"
#include "game/levels/excavator/ExcavatorMission.h"
#include "game/levels/forklift/ForliftMission.h"
#include "game/vehicles/controllers/sets/AssignCraneControls.h"
#include "game/vehicles/controllers/sets/AssignExcavatorControls.h"
#include "game/vehicles/controllers/sets/AssignMovingCraneControls.h"

namespace hy::content {

namespace {
namespace color = theme::color;
namespace type = theme::type;
using input::Key;

constexpr Color hudFace = Color(0.08f, 0.11f, 0.18f, 0.72f);
constexpr Color holdFace = Color(0.10f, 0.14f, 0.22f, 0.82f);
constexpr Color holdPressed = Color::hex(0xffb627);
constexpr float margin = 24;
constexpr Vec2 holdSize{92, 76};
constexpr float gap = 10;

Object& stretched(Object& parent, const std::string& name) {
    Object& o = ui::node(name, parent);
    ui::rectOf(o).stretch();
    return o;
}

/// A hold button: a dark rounded face with a glyph and its key in the corner; yellow while held.
Ref<EventTrigger> holdButton(Object& parent, const std::string& name, const std::string& glyph, Key key, Vec2 anchor,
                             Vec2 offset) {
    auto& face = theme::panel(parent, name, anchor, holdSize, offset, holdFace);
    face.outlineColor = Color(1, 1, 1, 0.28f);
    face.outlineWidth = 2;
    auto& g = theme::label(face.object(), "Glyph", glyph, type::heading, color::white, TextAnchor::MiddleCenter, true);
    g.raycastTarget = false;
    auto& trigger = face.object().add<EventTrigger>();
    trigger.key = key;
    Ref<Image> img(&face);
    Ref<Text> glyphText(&g);
    trigger.onPointerDownEvent.add([img, glyphText] {
        if (img) img->color = holdPressed;
        if (glyphText) glyphText->color = color::ink;
    });
    trigger.onPointerUpEvent.add([img, glyphText] {
        if (img) img->color = holdFace;
        if (glyphText) glyphText->color = color::white;
    });
    return Ref<EventTrigger>(&trigger);
}

/// A caption over a pair of buttons.
void caption(Object& parent, const std::string& text, Vec2 anchor, Vec2 offset) {
    auto& t = theme::label(parent, "Caption" + text, text, type::caption, color::white, TextAnchor::MiddleCenter, true);
    t.raycastTarget = false;
    t.shadowColor = Color(0, 0, 0, 0.5f);
    ui::rectOf(t.object()).setAnchor(anchor, {2 * holdSize.x + gap, 24}, offset);
}

/// A pair of hold buttons side by side (or stacked) under a caption, anchored bottom right.
std::pair<Ref<EventTrigger>, Ref<EventTrigger>> pair(Object& panel, const std::string& name, const std::string& a,
                                                     Key ka, const std::string& b, Key kb, Vec2 at) {
    const Vec2 anchor{1, 0};
    caption(panel, name, anchor, at + Vec2(-(holdSize.x + gap * 0.5f), holdSize.y + 40));
    auto first = holdButton(panel, name + "A", a, ka, anchor, at + Vec2(-(1.5f * holdSize.x + gap), holdSize.y * 0.5f));
    auto second = holdButton(panel, name + "B", b, kb, anchor, at + Vec2(-0.5f * holdSize.x, holdSize.y * 0.5f));
    return {first, second};
}

/// The crane set's buttons, bottom right: swing, boom, reach, hook and (tower crane) the carrier.
template <class Set>
Object& cranePanel(Object& parent, const std::string& name, bool tower) {
    Object& panel = stretched(parent, name);
    panel.setActive(false);
    const float col = 2 * holdSize.x + gap + 28;
    const float row = holdSize.y + 56;
    Ref<EventTrigger> up1, down1, up2, down2, up3, down3, up4, down4, left, right;
    std::tie(left, right) = pair(panel, "SWING", "\u25C0", Key::A, "\u25B6", Key::D, {-margin, margin});
    std::tie(down4, up4) = pair(panel, "HOOK", "\u25B2", Key::R, "\u25BC", Key::F, {-margin, margin + row});
    if (tower) {
        std::tie(down3, up3) = pair(panel, "TROLLEY", "\u25C0", Key::Q, "\u25B6", Key::E, {-margin - col, margin});
    } else {
        std::tie(down2, up2) = pair(panel, "BOOM", "\u25BC", Key::S, "\u25B2", Key::W, {-margin - col, margin});
        std::tie(down1, up1) = pair(panel, "REACH", "\u2212", Key::Q, "+", Key::E, {-margin - col, margin + row});
    }
    auto& help = theme::button(panel, "HelpAutoAttach", "HOOK IT", {1, 0}, {180, 56},
                               {-margin - 90, margin + 2 * row + 20}, theme::ButtonStyle::Secondary);
    help.key = Key::H;
    // Shown by the first level's tutorial when the player needs a hand.
    help.object().setActive(false);
    Object& hint = ui::node("HelpAutoAttachHint", panel);
    auto& hintFace = theme::panel(hint, "Face", {1, 0}, {300, 52}, {-margin - 90, margin + 2 * row + 84}, hudFace);
    hintFace.raycastTarget = false;
    auto& hintText = theme::label(hintFace.object(), "Text", "Stuck? Let the hook take it", type::caption, color::white,
                                  TextAnchor::MiddleCenter, true);
    hintText.raycastTarget = false;
    hint.setActive(false);
    panel.addWith<Set>([&](Set& s) {
        s.Up1 = up1;
        s.Down1 = down1;
        s.Up2 = up2;
        s.Down2 = down2;
        s.Up3 = up3;
        s.Down3 = down3;
        s.Up4 = up4;
        s.Down4 = down4;
        s.Left = left;
        s.Right = right;
        s.Help_Auto_attach = Ref<Button>(&help);
        s.Help_Auto_attach_Tut = hint.ref();
    });
    return panel;
}

Object& excavatorPanel(Object& parent) {
    Object& panel = stretched(parent, "ExcavatorControls");
    panel.setActive(false);
    const float col = 2 * holdSize.x + gap + 28;
    const float row = holdSize.y + 56;
    auto [left, right] = pair(panel, "SWING", "\u25C0", Key::A, "\u25B6", Key::D, {-margin, margin});
    auto [up3, down3] = pair(panel, "BUCKET", "\u25B2", Key::R, "\u25BC", Key::F, {-margin, margin + row});
    auto [up1, down1] = pair(panel, "BOOM", "\u25B2", Key::W, "\u25BC", Key::S, {-margin - col, margin});
    auto [up2, down2] = pair(panel, "ARM", "\u25B2", Key::Q, "\u25BC", Key::E, {-margin - col, margin + row});
    panel.addWith<AssignExcavatorControls>([&](AssignExcavatorControls& s) {
        s.Up1 = up1;
        s.Down1 = down1;
        s.Up2 = up2;
        s.Down2 = down2;
        s.Up3 = up3;
        s.Down3 = down3;
        s.Left = left;
        s.Right = right;
    });
    return panel;
}

/// The fork stick: a round base on the right with a handle; the arrow keys work it too.
Object& forkliftPanel(Object& parent) {
    Object& panel = stretched(parent, "ForkliftControls");
    panel.setActive(false);
    auto& base = theme::panel(panel, "ForkStick", {1, 0}, {190, 190}, {-margin - 95 - 200, margin + 95}, hudFace);
    base.cornerRadius = 95;
    base.outlineColor = Color(1, 1, 1, 0.3f);
    base.outlineWidth = 2;
    auto& handle = theme::panel(base.object(), "Handle", {0.5f, 0.5f}, {78, 78}, {0, 0}, color::accent);
    handle.cornerRadius = 39;
    handle.raycastTarget = false;
    auto& lbl = theme::label(base.object(), "Caption", "FORKS  \u2191\u2193\u2190\u2192", type::caption, color::white,
                             TextAnchor::MiddleCenter, true);
    lbl.raycastTarget = false;
    ui::rectOf(lbl.object()).setAnchor({0.5f, 1}, {220, 24}, {0, 18});
    base.object().addWith<Stick>([&](Stick& s) {
        s.handle = Ref<RectTransform>(&ui::rectOf(handle.object()));
        s.range = 60;
    });
    return panel;
}

/// A counter card at the top left: a caption and "done / total".
std::pair<Ref<Text>, Ref<Text>> counter(Object& card, const std::string& what) {
    auto& cap = theme::label(card, "Caption", what, type::caption, color::accent, TextAnchor::MiddleLeft, true);
    ui::rectOf(cap.object()).stretch(20, 58, 20, 8);
    auto& done = theme::label(card, "Done", "0", type::heading, color::white, TextAnchor::MiddleRight, true);
    ui::rectOf(done.object()).stretch(20, 8, 138, 34);
    auto& slash = theme::label(card, "Slash", "/", type::heading, Color(1, 1, 1, 0.6f), TextAnchor::MiddleCenter);
    ui::rectOf(slash.object()).stretch(102, 8, 108, 34);
    auto& total = theme::label(card, "Total", "0", type::heading, color::white, TextAnchor::MiddleLeft, true);
    ui::rectOf(total.object()).stretch(132, 8, 20, 34);
    for (Text* t : {&cap, &done, &slash, &total}) t->raycastTarget = false;
    return {Ref<Text>(&done), Ref<Text>(&total)};
}

Image& counterCard(Object& parent, const std::string& name) {
    auto& card = theme::panel(parent, name, {0, 1}, {240, 92}, {margin + 120, -margin - 46}, hudFace);
    card.raycastTarget = false;
    card.object().setActive(false);
    return card;
}

}  // namespace

void buildEquipmentHud(GameManager& hub) {
    if (!hub.ControllerButtons) return;
    Object& controls = *hub.ControllerButtons;
    hub.TCraneControls = cranePanel<AssignCraneControls>(controls, "TCraneControls", true).ref();
    hub.TMovingCraneControls = cranePanel<AssignMovingCraneControls>(controls, "TMovingCraneControls", false).ref();
    hub.ExcavatorControls = excavatorPanel(controls).ref();
    hub.ForkliftControls = forkliftPanel(controls).ref();

    Object& main = hub.MainCanvas ? *hub.MainCanvas : controls;
    // Stones and sand.
    auto& ex = counterCard(main, "ExcavatorstonesUI");
    Object& stones = stretched(ex.object(), "StonePanel");
    auto [dropped, total] = counter(stones, "STONES");
    Object& sand = stretched(ex.object(), "SandPanel");
    auto& sandCap =
        theme::label(sand, "Caption", "SAND LOAD", type::caption, color::accent, TextAnchor::MiddleLeft, true);
    ui::rectOf(sandCap.object()).stretch(20, 58, 20, 8);
    sandCap.raycastTarget = false;
    Object& trackO = ui::node("Track", sand);
    ui::rectOf(trackO).stretch(20, 16, 20, 54);
    auto& track = trackO.add<Image>();
    track.color = Color(1, 1, 1, 0.15f);
    track.cornerRadius = 11;
    track.raycastTarget = false;
    Object& fillO = ui::node("Fill", track.object());
    ui::rectOf(fillO).stretch(3, 3, 3, 3);
    auto& fill = fillO.add<Image>();
    fill.color = color::accent;
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Horizontal;
    fill.fillAmount = 0;
    fill.raycastTarget = false;
    auto& percent = theme::label(sand, "Percent", "0%", type::body, color::white, TextAnchor::MiddleRight, true);
    ui::rectOf(percent.object()).stretch(20, 56, 20, 8);
    percent.raycastTarget = false;
    ex.object().addWith<ExcavatorMission>([&](ExcavatorMission& m) {
        m.stonesDropped = dropped;
        m.totalStones = total;
        m.sandPercent = Ref<Text>(&percent);
        m.sandFillImage = Ref<Image>(&fill);
        m.StonePanel = stones.ref();
        m.SandPanel = sand.ref();
    });
    hub.ExcavatorstonesUI = ex.objectRef();

    auto& boxes = counterCard(main, "ForkliftBoxesUI");
    auto [placed, totalBoxes] = counter(boxes.object(), "PALLETS");
    boxes.object().addWith<ForliftMission>([&](ForliftMission& m) {
        m.boxesPlaced = placed;
        m.totalBoxes = totalBoxes;
    });
    hub.ForkliftBoxesUI = boxes.objectRef();
}

}  // namespace hy::content
