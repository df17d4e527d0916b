// A small screen of every kind of control, and a play-through of it: proves that the autopilot reads the UI,
// taps and drags only what a player could, and that keys press the on-screen buttons.
#include "content/screens/Theme.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Ui.h"
#include "playtest/Autopilot.h"
#include "playtest/Scenario.h"

using namespace hy;

namespace {

constexpr const char* kScene = "PlaytestUiCheck";

/// Shows the job panel on Start and the goal once the load slider is full and Finish is pressed.
class UiCheckLogic : public Component {
public:
    Ref<Object> jobPanel;
    Ref<Slider> load;
    Ref<Object> goal;
    void start() { jobPanel->setActive(true); }
    void finish() {
        if (load->normalizedValue() >= 0.95f) goal->setActive(true);
    }
};

Slider& slider(Object& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 offset) {
    auto& o = ui::node(name, parent);
    ui::rectOf(o).setAnchor(anchor, size, offset);
    auto& track = o.add<Image>();
    track.color = theme::color::paperEdge;
    track.cornerRadius = size.y / 2;
    auto& fill = ui::node("Fill", o);
    auto& fi = fill.add<Image>();
    fi.color = theme::color::sky;
    fi.cornerRadius = size.y / 2;
    fi.raycastTarget = false;
    auto& handle = ui::node("Handle", o);
    ui::rectOf(handle).setAnchor({0, 0.5f}, {size.y * 1.8f, size.y * 1.8f});
    ui::rectOf(handle).pivot = {0.5f, 0.5f};
    auto& hi = handle.add<Image>();
    hi.color = theme::color::white;
    hi.cornerRadius = size.y * 0.9f;
    hi.outlineWidth = 3;
    hi.outlineColor = theme::color::sky;
    return o.addWith<Slider>([&](Slider& s) {
        s.fillRect = fill.get<RectTransform>();
        s.handleRect = handle.get<RectTransform>();
        s.targetGraphic = Ref<Graphic>(hi);
    });
}

void build(SceneBuild&) {
    Object& c = theme::canvas("UiCheckCanvas", 0);
    theme::backdrop(c, "Backdrop");
    auto& logic = c.add<UiCheckLogic>();

    // Something behind the card: drawn first, so the card covers it.
    theme::button(c, "BehindTheCard", "Behind", {0.5f, 0.5f}, {200, 70}, {0, 0}, theme::ButtonStyle::Secondary);

    Image& card = theme::panel(c, "Card", {0.5f, 0.5f}, {780, 560});
    Object& k = card.object();
    auto& title = theme::label(k, "Title", "Haulyard UI check", theme::type::title, theme::color::ink,
                               TextAnchor::MiddleCenter, true);
    ui::rectOf(title.object()).setAnchor({0.5f, 1}, {700, 64}, {0, -24});
    auto& ar = theme::label(k, "Arabic", "مرحبا بك في ساحة الشحن", theme::type::heading, theme::color::inkSoft);
    ar.language = "ar";
    ui::rectOf(ar.object()).setAnchor({0.5f, 1}, {700, 50}, {0, -96});
    auto& zh = theme::label(k, "Chinese", "欢迎来到货运场，司机！", theme::type::heading, theme::color::inkSoft);
    zh.language = "zh-Hans";
    ui::rectOf(zh.object()).setAnchor({0.5f, 1}, {700, 50}, {0, -150});

    auto& volLabel =
        theme::label(k, "VolumeLabel", "Engine volume", theme::type::body, theme::color::ink, TextAnchor::MiddleLeft);
    ui::rectOf(volLabel.object()).setAnchor({0, 0.5f}, {240, 40}, {60, 10});
    ui::rectOf(volLabel.object()).pivot = {0, 0.5f};
    Slider& vol = slider(k, "Volume", {0.5f, 0.5f}, {380, 14}, {120, 10});
    vol.setValue(0.6f, false);

    auto& tg = ui::node("Sound", k);
    ui::rectOf(tg).setAnchor({0, 0.5f}, {44, 44}, {60, -60});
    auto& box = tg.add<Image>();
    box.color = theme::color::white;
    box.cornerRadius = 10;
    box.outlineWidth = 3;
    box.outlineColor = theme::color::sky;
    auto& check = ui::node("Check", tg);
    ui::rectOf(check).stretch(9, 9, 9, 9);
    auto& ci = check.add<Image>();
    ci.color = theme::color::sky;
    ci.cornerRadius = 6;
    ci.raycastTarget = false;
    tg.addWith<Toggle>([&](Toggle& t) {
        t.isOn = true;
        t.graphic = Ref<Graphic>(ci);
    });
    auto& tl = theme::label(k, "SoundLabel", "Horn on", theme::type::body, theme::color::ink, TextAnchor::MiddleLeft);
    ui::rectOf(tl.object()).setAnchor({0, 0.5f}, {200, 40}, {120, -60});
    ui::rectOf(tl.object()).pivot = {0, 0.5f};

    // A round window onto a larger picture: a rounded mask clips its children.
    auto& win = ui::node("Minimap", k);
    ui::rectOf(win).setAnchor({1, 0.5f}, {100, 100}, {-70, -75});
    auto& wi = win.add<Image>();
    wi.cornerRadius = 55;
    win.add<Mask>();
    auto& map = ui::node("MapPicture", win);
    ui::rectOf(map).setAnchor({0.5f, 0.5f}, {260, 260}, {30, -20});
    auto& mi = map.add<Image>();
    mi.texture = theme::gradient(theme::color::go, theme::color::sky);
    mi.raycastTarget = false;

    Button& startB = theme::button(k, "Start", "Start", {0.5f, 0}, {220, 76}, {-240, 40});
    startB.key = input::Key::Enter;
    startB.onClick.add(&logic, &UiCheckLogic::start);
    Button& garage = theme::button(k, "Garage", "Garage", {0.5f, 0}, {220, 76}, {0, 40}, theme::ButtonStyle::Secondary);
    garage.key = input::Key::G;
    Button& locked = theme::button(k, "Locked", "Locked", {0.5f, 0}, {220, 76}, {240, 40}, theme::ButtonStyle::Danger);
    locked.interactable = false;

    // The job: a dimmer over everything and a panel with a slider to fill and a finish button.
    auto& job = ui::node("JobPanel", c);
    ui::rectOf(job).stretch();
    theme::dimmer(job, "Dimmer");
    Image& jp = theme::panel(job, "JobCard", {0.5f, 0.5f}, {640, 340});
    auto& jt = theme::label(jp.object(), "JobText", "Fill the load, then press Finish", theme::type::heading,
                            theme::color::ink, TextAnchor::MiddleCenter, true);
    ui::rectOf(jt.object()).setAnchor({0.5f, 1}, {580, 60}, {0, -30});
    Slider& loadS = slider(jp.object(), "Load", {0.5f, 0.5f}, {460, 16}, {0, 0});
    Button& fin =
        theme::button(jp.object(), "Finish", "Finish", {0.5f, 0}, {240, 76}, {0, 36}, theme::ButtonStyle::Confirm);
    fin.key = input::Key::F;
    fin.onClick.add(&logic, &UiCheckLogic::finish);
    auto& goal = theme::label(jp.object(), "Goal", "Goal reached", theme::type::heading, theme::color::go,
                              TextAnchor::MiddleCenter, true);
    ui::rectOf(goal.object()).setAnchor({0.5f, 0.5f}, {400, 50}, {0, 56});
    goal.object().setActive(false);
    job.setActive(false);

    logic.jobPanel = job.ref();
    logic.load = Ref<Slider>(loadS);
    logic.goal = goal.object().ref();
}

[[maybe_unused]] const bool registered = [] {
    scenes::add(kScene, 900, build);
    return true;
}();

void expectRefused(playtest::Autopilot& ap, const char* name) {
    bool refused = false;
    try {
        ap.tap(ap.findObject(name));
    } catch (const playtest::ScenarioFailure&) {
        refused = true;
    }
    if (!refused) throw playtest::ScenarioFailure(std::string("a tap on \"") + name + "\" was not refused");
}

playtest::Scenario uiCheck("ui/check", [](playtest::Autopilot& ap) {
    // This scenario checks the harness and the UI, not the game: it loads a screen of its own.
    scenes::load(kScene);
    ap.waitForText("Haulyard UI check", 5);
    expectRefused(ap, "BehindTheCard");            // drawn, but under the card
    expectRefused(ap, "Locked");                   // shown but not interactable
    ap.tapName("Sound");                           // a toggle
    ap.holdElement(ap.findObject("Garage"), 0.3);  // pressed state, in the screenshots
    ap.pressKey(input::Key::Enter);                // the key presses the visible Start button
    ap.waitForText("Fill the load, then press Finish", 5);
    ap.levelStarted();
    expectRefused(ap, "Garage");  // covered by the dimmer now
    auto load = ap.findObject("Load");
    if (!load) throw playtest::ScenarioFailure("no load slider");
    Rect r = ui::visibleRect(*load);
    ap.drag({r.x + 2, r.center().y}, {r.xMax() + 40, r.center().y}, 0.5);
    ap.tapText("Finish");
    ap.waitForText("Goal reached", 5);
    ap.levelStarted();
});

}  // namespace
