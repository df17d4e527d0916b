#include "content/screens/GameplayHud.h"

#include <vector>

#include "content/screens/EquipmentHud.h"

#include "content/screens/Persistent.h"
#include "content/screens/Theme.h"
#include "content/vehicles/DrivingHud.h"
#include "content/vehicles/StationPanels.h"
#include "engine/scene/Object.h"
#include "engine/ui/Ui.h"
#include "game/levels/GameManager.h"
#include "game/menu/CoinsSettings.h"
#include "game/menu/language/RightToLeftLayout.h"
#include "game/menu/settings/DynamicResolutionController.h"

namespace hy::content {

namespace {
using theme::ButtonStyle;
namespace color = theme::color;
namespace type = theme::type;
using theme::bind;
using theme::stretched;

/// Translucent dark face for HUD panels drawn over the 3D view.
constexpr Color hudFace = Color(0.08f, 0.11f, 0.18f, 0.72f);
constexpr Color hudEdge = Color(1, 1, 1, 0.18f);

// HUD margins and sizes in canvas units (1280 × 720 reference; height is kept, so 4:3 is 960 wide).
constexpr float margin = 24;
constexpr Vec2 barSize{260, 34};
constexpr Vec2 actionBtnSize{180, 64};
constexpr float cinemaBar = 84;  ///< height of each letterbox bar of a cut-scene

/// On the pause button: when the window loses the focus during play, pauses as the button would, so that a
/// player who switches to another window comes back to the level as they left it rather than to a clock run
/// down or a rig rolled on. While the button is not shown (end screens, the pause itself, cut-scenes) nothing
/// happens.
class PauseOnFocusLoss : public Component {
protected:
    void onApplicationFocus(bool focused) override {
        if (focused) return;
        auto b = get<Button>();
        if (b && b->isActiveAndEnabled() && b->interactable && ui::isVisible(object())) b->onClick.invoke();
    }
};

/// A HUD panel that lets taps through to the controls under it.
Image& hudPanel(Object& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 offset, Color face = hudFace) {
    auto& p = theme::panel(parent, name, anchor, size, offset, face);
    p.outlineColor = hudEdge;
    p.raycastTarget = false;
    return p;
}

/// A full-screen plain colour that does not swallow taps.
Image& cover(Object& parent, const std::string& name, Color c) {
    Object& o = stretched(parent, name);
    auto& img = o.add<Image>();
    img.color = c;
    img.raycastTarget = false;
    return img;
}

/// A bar: a dark track with a filled image (`Fill`) and a caption.
Object& bar(Object& parent, const std::string& name, const std::string& caption, Vec2 offset, Color fill) {
    auto& track = hudPanel(parent, name, {0, 1}, barSize, offset);
    track.cornerRadius = barSize.y * 0.5f;
    theme::barFill(track.object(), fill, 4, (barSize.y - 8) * 0.5f, 1);
    auto& t =
        theme::label(track.object(), "Caption", caption, type::caption, color::white, TextAnchor::MiddleLeft, true);
    ui::rectOf(t.object()).stretch(16, 0, 8, 0);
    return track.object();
}

/// A dimmed full-screen dialogue with a centred card; returns the card.
Object& dialogue(Object& parent, Ref<Object>& field, const std::string& name, Vec2 cardSize, int backdrop = -1) {
    Object& screen = stretched(parent, name);
    screen.setActive(false);
    field = screen.ref();
    // The end screens hide the world's cameras: they stand on a picture of the town instead. The pause
    // screen has none: the frozen level shows through its dimmer.
    if (backdrop >= 0) townPicture(screen, backdrop);
    theme::fadeIn(screen);
    return theme::dimmedCard(screen, cardSize).object();
}

Text& title(Object& card, const std::string& text, Color c) {
    auto& t = theme::label(card, "Title", text, type::title, c, TextAnchor::MiddleCenter, true);
    ui::rectOf(t.object()).setAnchor({0.5f, 1}, {card.get<RectTransform>()->sizeDelta.x - 40, 64}, {0, -24});
    return t;
}

/// A row of the coin panel: a caption on the left, the amount on the right; returns the amount.
Text& coinRow(Object& panel, const std::string& name, const std::string& caption, float y, bool strong) {
    Object& row = ui::node(name, panel);
    ui::rectOf(row).setAnchor({0.5f, 1}, {500, 48}, {0, y});
    const float size = strong ? type::heading : type::body;
    auto& c = theme::label(row, "Caption", caption, size, strong ? color::ink : color::inkSoft, TextAnchor::MiddleLeft,
                           strong);
    ui::rectOf(c.object()).stretch(0, 0, 200, 0);
    auto& v = theme::label(row, "Amount", "0", size, color::ink, TextAnchor::MiddleRight, true);
    ui::rectOf(v.object()).stretch(300, 0, 0, 0);
    return v;
}

void buildWinScreen(GameManager& hub, Object& parent) {
    Object& card = dialogue(parent, hub.WinScreen, "WinScreen", {700, 540}, 2);
    title(card, "LEVEL COMPLETE", color::go);

    // Built while the screen is hidden, so the reward is only added when the screen is shown. Between the
    // title and the buttons, with the offer to double the reward under it (buildDoubleRewardOffer), even gaps
    // apart.
    auto& coinsFace = theme::panel(card, "Coins", {0.5f, 0.5f}, {560, 230}, {0, 45}, Color::hex(0xefe9dd));
    Object& coinsObj = coinsFace.object();
    auto& coins = coinsObj.add<CoinsSettings>();
    coins.levelCoins = Ref<Text>(coinRow(coinsObj, "Level", "LEVEL REWARD", -20, false));
    coins.BonusCoins = Ref<Text>(coinRow(coinsObj, "Bonus", "BONUS", -76, false));
    auto& rule = theme::panel(coinsObj, "Rule", {0.5f, 1}, {500, 2}, {0, -140}, color::paperEdge);
    rule.cornerRadius = 0;
    rule.outlineWidth = 0;
    coins.totalCoins = Ref<Text>(coinRow(coinsObj, "Total", "YOUR COINS", -154, true));

    const Vec2 btn{210, 70};
    auto& menu = theme::button(card, "MainMenu", "MAIN MENU", {0.5f, 0}, btn, {-225, 30}, ButtonStyle::Secondary);
    bind(menu, hub, &GameManager::MainMenu);
    auto& restart = theme::button(card, "Restart", "RESTART", {0.5f, 0}, btn, {0, 30}, ButtonStyle::Secondary);
    bind(restart, hub, &GameManager::Restart);
    auto& next = theme::button(card, "Next", "NEXT", {0.5f, 0}, btn, {225, 30}, ButtonStyle::Confirm);
    next.key = input::Key::Enter;
    bind(next, hub, &GameManager::Next);
}

void buildLoseScreen(GameManager& hub, Object& parent) {
    // As tall as its title, its hint and its buttons take, with even gaps between them.
    Object& card = dialogue(parent, hub.LoseScreen, "LoseScreen", {560, 256}, 1);
    title(card, "LEVEL FAILED", color::stop);
    auto& sub = theme::label(card, "Hint", "Try the level again", type::body, color::inkSoft);
    ui::rectOf(sub.object()).setAnchor({0.5f, 1}, {480, 40}, {0, -94});
    auto& menu = theme::button(card, "MainMenu", "MAIN MENU", {0.5f, 0}, {210, 70}, {-120, 30}, ButtonStyle::Secondary);
    bind(menu, hub, &GameManager::MainMenu);
    auto& restart = theme::button(card, "Restart", "RESTART", {0.5f, 0}, {210, 70}, {120, 30}, ButtonStyle::Primary);
    restart.key = input::Key::Enter;
    bind(restart, hub, &GameManager::Restart);
}

/// The banner over the finished level for the seconds before the win screen.
void buildLevelWon(GameManager& hub, Object& parent) {
    auto& banner = theme::panel(parent, "LevelWon", {0.5f, 0.5f}, {620, 120}, {0, 150}, color::go);
    banner.outlineColor = Color::hex(0x2c8a50);
    banner.outlineWidth = 3;
    banner.raycastTarget = false;
    auto& t = theme::label(banner.object(), "Text", "MISSION COMPLETE", type::title, color::white,
                           TextAnchor::MiddleCenter, true);
    t.shadowColor = Color(0, 0, 0, 0.25f);
    theme::popIn(banner.object(), 0.35f);
    hub.LevelWon = banner.objectRef();
    banner.object().setActive(false);
}

void buildPauseScreen(GameManager& hub, Object& parent) {
    Object& card = dialogue(parent, hub.PauseScreen, "PauseScreen", {480, 400});
    title(card, "PAUSED", color::ink);
    auto& resume = theme::button(card, "Resume", "RESUME", {0.5f, 1}, {320, 70}, {0, -116}, ButtonStyle::Primary);
    resume.key = input::Key::Escape;
    bind(resume, hub, &GameManager::Resume);
    auto& restart = theme::button(card, "Restart", "RESTART", {0.5f, 1}, {320, 70}, {0, -206}, ButtonStyle::Secondary);
    bind(restart, hub, &GameManager::Restart);
    auto& menu = theme::button(card, "MainMenu", "MAIN MENU", {0.5f, 1}, {320, 70}, {0, -296}, ButtonStyle::Secondary);
    bind(menu, hub, &GameManager::MainMenu);
}

/// The driving and walking HUD. Left column: fuel and repair bars, low-fuel warning, then the minimap. Top
/// centre: time, then the small win toast. Right edge: pause, the level card (shown only before driving
/// starts), get in / get out. Bottom centre: the get-in hint. The middle stays clear.
void buildMain(GameManager& hub, Object& canvas) {
    Object& main = stretched(canvas, "MainCanvas");
    hub.MainCanvas = main.ref();

    // Control containers: the vehicle kit and the walking controls fill these.
    Object& controller = stretched(main, "ControllerButtons");
    hub.ControllerButtons = controller.ref();
    Object& truck = stretched(controller, "TruckControls");
    hub.truckControls = truck.ref();
    auto& getout = theme::button(controller, "GetoutButton", "GET OUT", {1, 0.5f}, actionBtnSize, {-margin, 60},
                                 ButtonStyle::Primary);
    getout.key = input::Key::E;
    hub.GetoutButton = getout.object().ref();
    controller.setActive(false);

    Object& walk = stretched(main, "CharControls");
    hub.charControls = walk.ref();
    auto& getin =
        theme::button(walk, "GetinButton", "GET IN", {1, 0.5f}, actionBtnSize, {-margin, 60}, ButtonStyle::Primary);
    getin.key = input::Key::E;
    hub.GetinButton = getin.object().ref();
    // Over the walking stick, shown by the first levels' tutorial until the driver has walked a little: low
    // enough to clear the minimap's window above it, high enough to clear the stick's key cap.
    hub.WalkingGesture = firstLevelHint(
                             walk, "WalkingGesture", "Drag the stick to walk", {0, 0}, {155, 274}, 290,
                             [h = Ref<GameManager>(&hub), last = Vec3(0)]() mutable {
                                 if (!h || !h->character) return false;
                                 const Vec3 now = h->character->transform().position();
                                 const bool moved = glm::distance(now, last) > 0.01f;
                                 last = now;
                                 return moved;
                             },
                             1.5f, true)
                             .ref();
    walk.setActive(false);

    // Left column.
    hub.FuelBarUI = bar(main, "FuelBarUI", "FUEL", {margin, -margin}, color::accent).ref();
    hub.FuelBarUI->setActive(false);
    hub.RepairBarUI = bar(main, "RepairBarUI", "HEALTH", {margin, -margin - 42}, color::go).ref();
    hub.RepairBarUI->setActive(false);
    // Blinks while the tank is nearly empty (the station panels drive it); a tap on a bar opens its dialogue.
    auto& lowFuel = hudPanel(main, "LowFuelWarning", {0, 1}, {barSize.x, 44}, {margin, -margin - 88}, color::stop);
    theme::label(lowFuel.object(), "Text", "LOW FUEL: TAP THE BAR", type::caption, color::white,
                 TextAnchor::MiddleCenter, true);
    lowFuel.object().setActive(false);

    Object& level = stretched(main, "LevelCanvas");
    hub.LevelCanvas = level.ref();
    // The card sits below the top cinematic bar, which shows with it during the objective fly-through.
    auto& card = hudPanel(level, "Card", {1, 1}, {260, 140}, {-margin, -cinemaBar - 16});
    theme::fadeIn(card.object(), 0.4f);
    auto& levelCaption =
        theme::label(card.object(), "Caption", "LEVEL", type::caption, color::accent, TextAnchor::MiddleLeft, true);
    ui::rectOf(levelCaption.object()).setAnchor({0, 1}, {80, 44}, {20, -12});
    auto& number =
        theme::label(card.object(), "LevelNumber", "1", type::heading, color::white, TextAnchor::MiddleLeft, true);
    ui::rectOf(number.object()).setAnchor({0, 1}, {140, 44}, {100, -12});
    hub.LevelNumber = Ref<Text>(number);
    auto& desc =
        theme::label(card.object(), "LevelDescription", "", type::caption, color::white, TextAnchor::UpperLeft);
    ui::rectOf(desc.object()).stretch(20, 14, 20, 62);
    hub.LevelDescription = Ref<Text>(desc);
    // In the bottom cinematic bar.
    auto& skip = theme::button(level, "SkipButton", "SKIP", {1, 0}, {160, 56}, {-margin, (cinemaBar - 56) * 0.5f},
                               ButtonStyle::Ghost);
    bind(skip, hub, &GameManager::skipCutScene);
    hub.SkipButton = skip.object().ref();
    skip.object().setActive(false);
    level.setActive(false);

    auto& map = hudPanel(main, "Minimap", {0, 1}, {220, 220}, {margin, -164}, Color(0.08f, 0.11f, 0.18f, 0.55f));
    map.outlineWidth = 4;
    map.outlineColor = Color(1, 1, 1, 0.6f);
    hub.Minimap = map.object().ref();
    map.object().setActive(false);

    // Top centre.
    auto& time = hudPanel(main, "TimePanel", {0.5f, 1}, {200, 56}, {0, -20});
    auto& timeText =
        theme::label(time.object(), "TimeText", "00:00", type::heading, color::white, TextAnchor::MiddleCenter, true);
    hub.timeText = Ref<Text>(timeText);
    hub.TimePanel = time.object().ref();
    time.object().setActive(false);

    auto& toast = hudPanel(main, "SmallWinUI", {0.5f, 1}, {280, 56}, {0, -88}, Color(0.25f, 0.71f, 0.42f, 0.9f));
    theme::label(toast.object(), "Text", "WELL DONE!", type::heading, color::white, TextAnchor::MiddleCenter, true);
    theme::toast(toast.object(), 1.4f);
    hub.smallWinUI = toast.object().ref();
    toast.object().setActive(false);

    // Bottom centre, between the stick and the pedals.
    auto& msg = hudPanel(main, "MsgGetinTruck", {0.5f, 0}, {420, 56}, {0, 40});
    theme::label(msg.object(), "Text", "Walk to the truck and get in", type::body, color::white);
    hub.MsgGetinTruck = msg.object().ref();
    msg.object().setActive(false);

    // Top right.
    auto& pause = theme::button(main, "PauseButton", "II", {1, 1}, {72, 72}, {-20, -20}, ButtonStyle::Ghost);
    pause.key = input::Key::Escape;
    bind(pause, hub, &GameManager::PausePanel);
    pause.object().add<PauseOnFocusLoss>();
    hub.pauseBtn = pause.object().ref();
    hub.pauseButton = Ref<Button>(pause);
}

/// On the letterbox bars: while a cut-scene shows them the fuel and health bars, which would stand on the top
/// bar, are out of the picture, and they come back as they were when the letterbox goes.
class GaugesOffInCutScene : public Component {
public:
    Ref<GameManager> hub;

protected:
    // Every frame too, as the driving view may show the bars again before the letterbox goes.
    void onEnable() override { hideGauges(); }
    void onUpdate() override { hideGauges(); }
    void onDisable() override {
        for (auto& o : hidden_)
            if (o) o->setActive(true);
        hidden_.clear();
    }

private:
    void hideGauges() {
        if (!hub) return;
        for (Ref<Object> o : {hub->FuelBarUI, hub->RepairBarUI})
            if (o && o->activeSelf()) {
                o->setActive(false);
                hidden_.push_back(o);
            }
    }
    std::vector<Ref<Object>> hidden_;
};

/// The letterbox bars of cut-scenes: under the HUD, so that the level card and the skip button show on
/// them.
void buildCinemaBars(GameManager& hub, Object& canvas) {
    Object& bars = stretched(canvas, "UpDownBar");
    bars.add<GaugesOffInCutScene>().hub = Ref<GameManager>(hub);
    for (float y : {0.f, 1.f}) {
        Object& b = ui::node(y > 0 ? "Top" : "Bottom", bars);
        auto& r = ui::rectOf(b);
        r.anchorMin = {0, y};
        r.anchorMax = {1, y};
        r.pivot = {0.5f, y};
        r.sizeDelta = {0, cinemaBar};
        r.anchoredPosition = {0, 0};
        auto& img = b.add<Image>();
        img.color = Color(0, 0, 0, 1);
        img.raycastTarget = false;
    }
    hub.updownBar = bars.ref();
    bars.setActive(false);
}

/// Full-screen covers over everything but the end screens.
void buildCovers(GameManager& hub, Object& canvas) {
    // Fades to black before a finish cut-scene; the level hides it when the cut-scene starts.
    auto& fade = cover(canvas, "EndScreenFadeInOut", Color(0, 0, 0, 1));
    theme::fadeIn(fade.object(), 0.8f);
    hub.endScreenfadeinOut = fade.object().ref();
    fade.object().setActive(false);

    // A black cut that opens onto what follows: a cut-scene starts its fly-through 2 s after showing it.
    auto& blank = cover(canvas, "BlankScreen", Color(0, 0, 0, 1));
    theme::flashCover(blank.object(), 2.f, 0.5f);
    hub.blankScreen = blank.object().ref();
    blank.object().setActive(false);
}

}  // namespace

/// The frame-rate read-out at the top right, beside the pause button, shown while the player has asked for
/// it: the render scale that keeps the frame rate, the size drawn and the average frame times.
void buildFrameRate(GameManager& hub, Object& main) {
    Object& box = ui::node("FrameRate", main);
    ui::rectOf(box).setAnchor({1, 1}, {330, 104}, {-150, -20});
    auto& text = theme::label(box, "Fps", "", theme::type::caption * 0.8f, color::white, TextAnchor::UpperRight);
    text.resizeTextForBestFit = false;
    text.shadowColor = Color(0, 0, 0, 0.7f);
    hub.Fps = Ref<Text>(text);
    // It keeps judging frames while its read-out is hidden.
    box.addWith<DynamicResolutionController>([&](DynamicResolutionController& d) { d.screenText = Ref<Text>(text); });
}

void buildGameplayHud(GameManager& hub, Object& root) {
    Object& canvas = theme::canvas("GameplayHud", 10, &root);
    buildCinemaBars(hub, canvas);
    buildMain(hub, canvas);
    buildFrameRate(hub, *hub.MainCanvas);
    buildDrivingHud(hub);
    buildCovers(hub, canvas);
    buildStationPanels(hub, canvas, root);

    Object& screens = stretched(canvas, "UICanvas");
    hub.UICanvas = screens.ref();
    screens.add<RightToLeftLayout>();
    buildLevelWon(hub, screens);
    buildWinScreen(hub, screens);
    buildLoseScreen(hub, screens);
    buildPauseScreen(hub, screens);
    buildDoubleRewardOffer(hub);
    screens.setActive(false);

    Object& sceneObjects = Object::create("SceneObjects", &root);
    hub.SceneObjects = sceneObjects.ref();
    sceneObjects.setActive(false);
}

}  // namespace hy::content
