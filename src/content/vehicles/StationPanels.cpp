/*
 * Builds the fuel and repair interface of a level on top of a HUD that already exists, with one
 * hub as the shared state. buildStationPanels makes the bars tappable, then creates the notes,
 * dialogues, station cards and ride camera switched off and stores references to them in the hub's
 * fields, through which they can be shown later. Control comes back through the buttons, whose
 * handlers call hub methods or the station card's own FuelFillScript. The hub's canvas and bar
 * references must be set beforehand, since parts that depend on a missing one are skipped.
 * buildDoubleRewardOffer extends a finished win screen in a similar way.
 */
#include "content/vehicles/StationPanels.h"

#include <cmath>

#include "content/screens/Theme.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/levels/GameManager.h"
#include "game/levels/helpers/UiAnimation.h"
#include "game/menu/CoinsSettings.h"
#include "game/menu/language/Translations.h"
#include "game/vehicles/RepairBar.h"
#include "game/vehicles/stations/FuelFillScript.h"

namespace hy::content {

namespace {
using theme::ButtonStyle;
namespace color = theme::color;
namespace type = theme::type;
using theme::bind;

// Gap between a station card and the right edge of the screen; stationCard adds 10 more, so the
// card stands 34 units in.
constexpr float margin = 24;

/// A dimmed dialogue with a centred card, hidden; returns the card.
Object& dialogue(Object& parent, Ref<Object>& field, const std::string& name, Vec2 cardSize) {
    // The field gets the full-screen parent, not the card, so switching that one object shows or
    // hides the dimming and the card together. The returned card is only for adding content.
    Object& screen = theme::stretched(parent, name);
    screen.setActive(false);
    field = screen.ref();
    theme::fadeIn(screen);
    return theme::dimmedCard(screen, cardSize).object();
}

// Places a centred label by its distance from the card's top edge, so `y` is negative and grows
// more so further down: -128 is 128 units below the top. There is no x offset; a caller that wants
// one has to set the anchor again, as the price row does.
Text& textAt(Object& card, const std::string& name, const std::string& text, float size, Color c, Vec2 box, float y,
             bool bold = false) {
    auto& t = theme::label(card, name, text, size, c, TextAnchor::MiddleCenter, bold);
    ui::rectOf(t.object()).setAnchor({0.5f, 1}, box, {0, y});
    return t;
}

/// A round badge with a pictogram made of rounded bars: the pump or the spanner.
void badge(Object& card, const std::string& name, Color face, bool spanner, Vec2 offset) {
    auto& disc = theme::panel(card, name, {0.5f, 1}, {88, 88}, offset, face);
    // Half of the 88-unit side, which turns the square panel into a disc. The two have to change
    // together.
    disc.cornerRadius = 44;
    disc.outlineWidth = 0;
    disc.raycastTarget = false;
    // Lit from above: lighter at the top, deeper at the bottom.
    disc.object().addWith<Gradient1>([&](Gradient1& g) {
        // Moves each channel the fraction `t` of the way to the target and forces the alpha to 1.
        // A face channel of 0.5 becomes 0.64 at the top (0.28 toward white) and 0.39 at the bottom
        // (0.22 toward black).
        auto mix = [&](Color to, float t) {
            return Color(face.r + (to.r - face.r) * t, face.g + (to.g - face.g) * t, face.b + (to.b - face.b) * t, 1);
        };
        g.Color1 = Gradient1::of(mix(color::white, 0.28f));
        g.Color2 = Gradient1::of(mix(Color(0, 0, 0, 1), 0.22f));
    });
    auto bar = [&](const char* n, Vec2 size, Vec2 at, float angle) {
        Object& o = ui::node(n, disc.object());
        ui::rectOf(o).setAnchor({0.5f, 0.5f}, size, at);
        o.transform().setLocalEulerAngles({0, 0, angle});
        auto& img = o.add<Image>();
        img.color = color::white;
        // Half of the shorter side gives fully rounded ends whichever way the bar lies: the 12 by
        // 50 handle and the 20 by 7 hose get radii of 6 and 3.5.
        img.cornerRadius = std::min(size.x, size.y) * 0.5f;
        img.raycastTarget = false;
    };
    if (spanner) {
        // Sizes and offsets are in the disc's units from its centre. The handle leans by 45
        // degrees and the two jaws stand at right angles to each other near its upper right end.
        bar("Handle", {12, 50}, {0, -4}, -45);
        bar("JawA", {12, 22}, {14, 20}, 0);
        bar("JawB", {12, 22}, {24, 10}, -90);
    } else {
        bar("Body", {30, 44}, {-6, -2}, 0);
        bar("Nozzle", {8, 30}, {18, 4}, 0);
        bar("Hose", {20, 7}, {10, 18}, 0);
    }
}

/// A horizontal bar: a dark track and a fill image; returns the fill.
Image& fillBar(Object& card, const std::string& name, Vec2 size, float y, Color fill) {
    auto& track = theme::panel(card, name, {0.5f, 1}, size, {0, y}, Color::hex(0xdcd6ca));
    track.cornerRadius = size.y * 0.5f;
    track.outlineWidth = 0;
    track.raycastTarget = false;
    // The fill's corner radius is the track's less the 3-unit inset, so that the two curves run
    // parallel: a track 22 high has radius 11 and its fill 8.
    return theme::barFill(track.object(), fill, 3, (size.y - 6) * 0.5f, 0);
}

/// A toast in the upper middle of the HUD that hides itself.
Ref<Object> note(Object& main, const std::string& name, const std::string& text, Color face, float y = -160) {
    // The callers below all keep the default `y`, so their notes share one place on the screen,
    // and two shown at once would cover each other.
    auto& p = theme::panel(main, name, {0.5f, 1}, {560, 64}, {0, y}, face);
    p.raycastTarget = false;
    p.outlineWidth = 0;
    theme::label(p.object(), "Text", text, type::body, color::white, TextAnchor::MiddleCenter, true);
    theme::toast(p.object(), 2.4f);
    // Comes after the toast is set up, so the note waits unseen until its hub field is used to
    // switch it on.
    p.object().setActive(false);
    return p.objectRef();
}

/// The low-fuel or repair dialogue: the state, a route to the nearest station, a video and close.
void offerDialogue(GameManager& hub, Object& parent, bool repair) {
    // `repair` chooses the hub field, wording, colours and handlers together, so one layout serves
    // both offers. A new difference between the two needs a choice on the same flag.
    Object& card = dialogue(parent, repair ? hub.repairPanel : hub.lowFuelPanel,
                            repair ? "RepairPanel" : "LowFuelPanel", {620, 430});
    badge(card, "Badge", repair ? color::go : color::accent, repair, {0, -24});
    textAt(card, "Title", repair ? "YOUR TRUCK IS DAMAGED" : "RUNNING LOW ON FUEL", type::heading, color::ink,
           {560, 48}, -128, true);
    textAt(card, "Hint",
           repair ? "Drive to a repair station, or get it fixed now." : "Drive to a fuel station, or fill up now.",
           type::body, color::inkSoft, {560, 40}, -176);
    Ref<GameManager> h(hub);
    // The route search is told its kind of station by number: 0 for fuel and 1 for repair.
    const int which = repair ? 1 : 0;
    auto& route = theme::button(card, "FindStation", repair ? "FIND A REPAIR STATION" : "FIND A FUEL STATION",
                                {0.5f, 0}, {520, 68}, {0, 118}, ButtonStyle::Primary);
    route.key = input::Key::Enter;
    // The handler runs long after this function has returned, so it holds a Ref by value and tests
    // it on each click instead of keeping the `hub` parameter by reference.
    route.onClick.add([h, which] {
        if (h) h->StartFindingshortRoute(which);
    });
    auto& video = theme::button(card, "WatchVideo", repair ? "REPAIR NOW: WATCH A VIDEO" : "FILL UP NOW: WATCH A VIDEO",
                                {0.5f, 0}, {400, 60}, {-70, 36}, ButtonStyle::Secondary);
    bind(video, hub, repair ? &GameManager::rewardadRepairCar : &GameManager::rewardAdFuelPurchase);
    // Shares its row with the video button: that one is 400 wide about -70 and reaches from -270
    // to 130, this one is 140 wide about 210 and starts at 140, which leaves 10 units between
    // them.
    auto& close = theme::button(card, "Close", "CLOSE", {0.5f, 0}, {140, 60}, {210, 36}, ButtonStyle::Secondary);
    close.key = input::Key::Escape;
    bind(close, hub, repair ? &GameManager::cancelRepairPanel : &GameManager::cancelFuelPanel);
}

/// A station's panel: on the right of the screen, so that the ride's view of the station stays clear.
Object& stationCard(Object& parent, Ref<Object>& field, const std::string& name, Vec2 size) {
    Object& screen = theme::stretched(parent, name);
    screen.setActive(false);
    field = screen.ref();
    theme::fadeIn(screen);
    // Anchored to the middle of the right edge, hence the negative x. Unlike `dialogue`, it lays
    // no dimming over the scene.
    auto& card = theme::panel(screen, "Card", {1, 0.5f}, size, {-margin - 10, 0});
    theme::popIn(card.object());
    return card.object();
}

// The text is a placeholder. Each call appends its label to the hub's list, so the hub can reach
// the wallet lines of both station cards; building the panels twice would append them twice.
void walletLine(GameManager& hub, Object& card, float y) {
    auto& t = textAt(card, "Wallet", "Coins: 0", type::body, color::inkSoft, {420, 36}, y, true);
    hub.stationCoinsLabels.push_back(Ref<Text>(t));
}

// The card carries a FuelFillScript in fuel mode, and the rest of the function builds the widgets
// and hands them to it one by one: needle, slider, price, bar and pay button. The hub itself only
// gets the panel and the wallet label.
void fuelStationPanel(GameManager& hub, Object& parent) {
    Object& card = stationCard(parent, hub.FuelFillPanel, "FuelFillPanel", {480, 660});
    auto& panel = card.add<FuelFillScript>();
    panel.FuelStation = true;
    panel.fillSpeed = 0.6f;
    badge(card, "Badge", color::accent, false, {0, -20});
    textAt(card, "Title", "FUEL STATION", type::heading, color::ink, {440, 44}, -116, true);
    walletLine(hub, card, -160);

    // The gauge: a dial whose needle turns from empty (left) through to full (right).
    auto& dial = theme::panel(card, "Gauge", {0.5f, 1}, {180, 180}, {0, -196}, color::night);
    dial.cornerRadius = 90;
    dial.raycastTarget = false;
    // Each tick is a sizeless pivot at the dial's centre with its mark 72 units above it, so
    // turning the pivot carries the mark round the rim. The angles run from 90 (i = 0, left, at E)
    // through 0 (i = 2, straight up) to -90 (i = 4, right, at F).
    for (int i = 0; i <= 4; ++i) {
        Object& tick = ui::node("Tick" + std::to_string(i), dial.object());
        ui::rectOf(tick).setAnchor({0.5f, 0.5f}, {0, 0}, {0, 0});
        tick.transform().setLocalEulerAngles({0, 0, 90 - float(i) * 45});
        Object& mark = ui::node("Mark", tick);
        ui::rectOf(mark).setAnchor({0.5f, 0.5f}, {4, 16}, {0, 72});
        auto& m = mark.add<Image>();
        m.color = i == 0 ? color::stop : color::white.withAlpha(0.8f);
        m.raycastTarget = false;
    }
    auto& e = theme::label(dial.object(), "E", "E", type::caption, color::stop, TextAnchor::MiddleCenter, true);
    ui::rectOf(e.object()).setAnchor({0.5f, 0.5f}, {30, 24}, {-54, -10});
    auto& f = theme::label(dial.object(), "F", "F", type::caption, color::white, TextAnchor::MiddleCenter, true);
    ui::rectOf(f.object()).setAnchor({0.5f, 0.5f}, {30, 24}, {54, -10});
    // The needle object turns about z by (0, 180, v·179 + 1): mirrored so that it sweeps left to right.
    Object& needle = ui::node("Needle", dial.object());
    ui::rectOf(needle).setAnchor({0.5f, 0.5f}, {0, 0}, {0, 0});
    Object& arm = ui::node("Arm", needle);
    auto& armRect = ui::rectOf(arm);
    armRect.setAnchor({0.5f, 0.5f}, {68, 6}, {0, 0});
    // With its pivot at the left end, the arm reaches out from the dial's centre and swings about
    // it. Under the turn above, v = 0 points it almost straight left, 0.5 nearly up (90.5 degrees)
    // and 1 right. A centred pivot would make it spin like a propeller.
    armRect.pivot = {0, 0.5f};
    auto& armImg = arm.add<Image>();
    armImg.color = color::accent;
    armImg.cornerRadius = 3;
    armImg.raycastTarget = false;
    auto& hubDot = theme::panel(dial.object(), "Hub", {0.5f, 0.5f}, {18, 18}, {0, 0}, color::white);
    hubDot.cornerRadius = 9;
    hubDot.raycastTarget = false;
    panel.needle = needle.ref();

    // The slider: how full the tank will be.
    Object& sliderObj = ui::node("TankSlider", card);
    textAt(card, "SliderHint", "SLIDE TO CHOOSE HOW FULL", type::caption, color::inkSoft, {400, 28}, -384, true);
    ui::rectOf(sliderObj).setAnchor({0.5f, 1}, {400, 44}, {0, -416});
    auto& track = sliderObj.add<Image>();
    track.color = Color::hex(0xdcd6ca);
    track.cornerRadius = 10;
    Object& fillArea = ui::node("Fill", sliderObj);
    ui::rectOf(fillArea).stretch(0, 12, 0, 12);
    auto& fillImg = fillArea.add<Image>();
    fillImg.color = color::accent;
    fillImg.cornerRadius = 10;
    fillImg.raycastTarget = false;
    Object& handle = ui::node("Handle", sliderObj);
    ui::rectOf(handle).setAnchor({0, 0.5f}, {40, 40}, {0, 0});
    auto& handleImg = handle.add<Image>();
    handleImg.color = color::white;
    handleImg.cornerRadius = 20;
    handleImg.outlineWidth = 3;
    handleImg.outlineColor = color::accentDark;
    handleImg.raycastTarget = false;
    auto& slider = sliderObj.addWith<Slider>([&](Slider& s) {
        s.fillRect = Ref<RectTransform>(ui::rectOf(fillArea));
        s.handleRect = Ref<RectTransform>(ui::rectOf(handle));
        s.targetGraphic = Ref<Graphic>(handleImg);
        // With a top value of 1 the slider reads directly as a fraction of the tank.
        s.maxValue = 1;
        s.showKeyCap = false;
    });
    // Starts at a full tank. The listener is added only afterwards, so this first value does not
    // reach sliderValue.
    slider.setValue(1, false);
    Ref<FuelFillScript> p(panel);
    // The new value is not passed on; the script is given the slider object below and has to read
    // it from there.
    slider.onValueChanged.add([p](float) {
        if (p) p->sliderValue();
    });
    panel.slider = sliderObj.ref();

    auto& price = textAt(card, "Price", "0", type::heading, color::ink, {200, 40}, -474, true);
    // textAt centres its label, so the price and its caption are both anchored again to stand side
    // by side on one row, 60 units right and 80 left of the middle.
    ui::rectOf(price.object()).setAnchor({0.5f, 1}, {200, 40}, {60, -474});
    auto& priceCaption = textAt(card, "PriceCaption", "PRICE", type::caption, color::inkSoft, {120, 40}, -474, true);
    ui::rectOf(priceCaption.object()).setAnchor({0.5f, 1}, {120, 40}, {-80, -474});
    panel.purchaseCost = Ref<Text>(price);

    // The bar that fills once paid, over the buttons' row.
    auto& bar = fillBar(card, "FillingBar", {400, 22}, -530, color::go);
    panel.FillingImage = Ref<Image>(bar);

    auto& pay = theme::button(card, "Purchase", "PAY", {0.5f, 0}, {180, 64}, {-110, 24}, ButtonStyle::Confirm);
    pay.key = input::Key::Enter;
    bind(pay, hub, &GameManager::PurchaseFuel);
    // PAY has two handlers: the hub's purchase, bound first, and the card's own StartFilling. The
    // repair card's button has only the hub's, so a change to one card's payment does not carry
    // over to the other.
    pay.onClick.add([p] {
        if (p) p->StartFilling();
    });
    panel.Purchase = pay.object().ref();
    auto& leave = theme::button(card, "Leave", "LEAVE", {0.5f, 0}, {180, 64}, {110, 24}, ButtonStyle::Secondary);
    leave.key = input::Key::Escape;
    bind(leave, hub, &GameManager::CloseStationPanel);
}

// Uses the same script as the fuel card, in repair mode. The needle, slider and price stay unset
// here, so the script must not rely on them when RepairStation is on.
void repairStationPanel(GameManager& hub, Object& parent) {
    Object& card = stationCard(parent, hub.RepairFillPanel, "RepairFillPanel", {480, 470});
    auto& panel = card.add<FuelFillScript>();
    panel.RepairStation = true;
    panel.fillSpeed = 0.5f;
    badge(card, "Badge", color::go, true, {0, -20});
    // `badge` returns nothing, so the icon is looked up by the name it was just given. The call
    // has to stay after `badge`, and the two names have to match.
    panel.iconImage = card.findChild("Badge");
    textAt(card, "Title", "REPAIR STATION", type::heading, color::ink, {440, 44}, -116, true);
    walletLine(hub, card, -160);
    textAt(card, "Health", "VEHICLE HEALTH", type::caption, color::inkSoft, {400, 30}, -214, true);
    auto& bar = fillBar(card, "FillingBar", {400, 30}, -246, color::go);
    panel.FillingImage = Ref<Image>(bar);
    // The 500 is only label text; nothing passes it to RepairCar, so the wording has to be kept in
    // step with what the hub charges.
    auto& pay = theme::button(card, "Purchase", "REPAIR: 500", {0.5f, 0}, {400, 64}, {0, 104}, ButtonStyle::Confirm);
    pay.key = input::Key::Enter;
    bind(pay, hub, &GameManager::RepairCar);
    panel.Purchase = pay.object().ref();
    auto& leave = theme::button(card, "Leave", "LEAVE", {0.5f, 0}, {400, 60}, {0, 26}, ButtonStyle::Secondary);
    leave.key = input::Key::Escape;
    bind(leave, hub, &GameManager::CloseStationPanel);
}

// Both answers go to the same hub method, true for the video and false for declining, so the hub
// hears of a refusal too. The three minutes are mentioned in the text alone and are not passed
// along.
void extraTimeDialogue(GameManager& hub, Object& parent) {
    Object& card = dialogue(parent, hub.ExtraTimePanel, "ExtraTimePanel", {600, 360});
    textAt(card, "Title", "TIME'S UP!", type::title, color::stop, {540, 60}, -34, true);
    textAt(card, "Hint", "Watch a video for three more minutes?", type::body, color::inkSoft, {540, 40}, -112);
    Ref<GameManager> h(hub);
    auto& watch =
        theme::button(card, "ExtraTimeVideo", "EXTRA TIME", {0.5f, 0}, {240, 68}, {-135, 34}, ButtonStyle::Primary);
    watch.key = input::Key::Enter;
    watch.onClick.add([h] {
        if (h) h->ExtraTime(true);
    });
    auto& no = theme::button(card, "Decline", "NO THANKS", {0.5f, 0}, {240, 68}, {135, 34}, ButtonStyle::Secondary);
    no.key = input::Key::Escape;
    no.onClick.add([h] {
        if (h) h->ExtraTime(false);
    });
}

// Has no close button and no shortcut keys, unlike the other dialogues: the player picks one of
// two ways to repair. The flag tells the hub which, false for coins and true for a video.
void wreckDialogue(GameManager& hub, Object& parent) {
    Object& card = dialogue(parent, hub.RepairVehiclePanel, "RepairVehiclePanel", {620, 380});
    badge(card, "Badge", color::stop, true, {0, -24});
    textAt(card, "Title", "YOUR VEHICLE IS WRECKED", type::heading, color::ink, {560, 48}, -128, true);
    Ref<GameManager> h(hub);
    auto& pay =
        theme::button(card, "RepairCoins", "REPAIR: 2000", {0.5f, 0}, {250, 68}, {-135, 34}, ButtonStyle::Confirm);
    pay.onClick.add([h] {
        if (h) h->repairdestroyedCar(false);
    });
    auto& video =
        theme::button(card, "RepairVideo", "WATCH A VIDEO", {0.5f, 0}, {250, 68}, {135, 34}, ButtonStyle::Secondary);
    video.onClick.add([h] {
        if (h) h->repairdestroyedCar(true);
    });
}

/// Blinks its label while the fuel bar it watches is nearly empty.
class LowFuelWarning : public Component {
public:
    Ref<Image> fuel;
    Ref<Object> label;

protected:
    void onUpdate() override {
        // A hidden bar does not count as low, so the warning goes away with the HUD. A fill of
        // exactly 0.25 is not low either.
        const bool low = fuel && fuel->object().activeInHierarchy() && fuel->fillAmount < 0.25f;
        if (low) {
            // Unscaled time keeps the blink going when the game's time is slowed or stopped.
            clock_ += time::unscaledDeltaTime();
            // Shown for the first 0.7 s of each second: a clock of 1.5 leaves 0.5 and shows the
            // label, 1.8 leaves 0.8 and hides it.
            if (label) label->setActive(std::fmod(clock_, 1.f) < 0.7f);
        } else if (wasLow_) {
            // Reached only in the first update after the level stops being low. Resetting the
            // clock makes the next warning begin with the label showing.
            clock_ = 0;
            if (label) label->setActive(false);
        }
        // Has to come last, because the branch above compares this update with the one before.
        wasLow_ = low;
    }

private:
    float clock_ = 0;
    bool wasLow_ = false;
};

}  // namespace

// Adds nothing if the win screen or its "Card" or "Coins" object is missing. The objects are found
// by name, so renaming them where the screen is built would silently drop the offer.
void buildDoubleRewardOffer(GameManager& hub) {
    if (!hub.WinScreen) return;
    Ref<Object> card = hub.WinScreen->findDeep("Card");
    Ref<Object> coins = hub.WinScreen->findDeep("Coins");
    if (!card || !coins) return;
    auto settings = coins->get<CoinsSettings>();
    auto& offer = theme::button(*card, "Reward2x", "DOUBLE THE REWARD: WATCH A VIDEO", {0.5f, 0}, {440, 56}, {0, 122},
                                ButtonStyle::Primary);
    bind(offer, hub, &GameManager::Rewardx2);
    auto& done =
        theme::label(*card, "Reward2xDone", "REWARD DOUBLED", type::body, color::go, TextAnchor::MiddleCenter, true);
    // The same rectangle as the offer button, so the note can take its place without moving the
    // layout.
    ui::rectOf(done.object()).setAnchor({0.5f, 0}, {440, 56}, {0, 122});
    // Typed out as it appears.
    done.object().addWith<GradualTextDisplay>([](GradualTextDisplay& g) {
        g.targetText = i18n::tr("REWARD DOUBLED");
        g.revealDuration = 0.6f;
    });
    done.object().setActive(false);
    // The coins fade in a moment after the title.
    if (!coins->get<CanvasGroup>()) coins->add<CanvasGroup>();
    coins->addWith<CanvasGroupAnimator>([](CanvasGroupAnimator& a) {
        a.delay = 0.3f;
        a.duration = 0.5f;
    });
    // Without a CoinsSettings the button still stands and works, but nothing records the pair for
    // swapping. NormalPanel holds the "doubled" note, not the offer.
    if (settings) {
        settings->Reward2xPanel = offer.object().ref();
        settings->NormalPanel = done.object().ref();
    }
}

void buildStationPanels(GameManager& hub, Object& canvas, Object& root) {
    Object* mainPtr = hub.MainCanvas.get();
    if (!mainPtr) return;
    Object& main = *mainPtr;

    // The fuel and health bars: a tap opens their dialogue; the fuel bar follows the tank.
    auto wireBar = [&](const Ref<Object>& barObj, bool repair) {
        if (!barObj) return;
        Ref<Object> fill = barObj->findChild("Fill");
        // The bar's image has to accept pointer hits, or taps would pass through to whatever lies
        // behind it.
        if (auto face = barObj->get<Image>()) face->raycastTarget = true;
        auto& b = barObj->add<Button>();
        b.targetGraphic = barObj->get<Image>();
        bind(b, hub, repair ? &GameManager::ShowRepairPanel : &GameManager::ShowlowFuelPanel);
        Ref<Image> img = fill ? fill->get<Image>() : Ref<Image>();
        if (repair)
            barObj->addWith<RepairBar>([&](RepairBar& r) { r.imageFill = img; });
        else
            barObj->addWith<BarValues>([&](BarValues& v) { v.imageFill = img; });
    };
    wireBar(hub.FuelBarUI, false);
    wireBar(hub.RepairBarUI, true);
    if (hub.FuelBarUI) {
        Ref<Object> warning = main.findDeep("LowFuelWarning");
        Ref<Object> fill = hub.FuelBarUI->findChild("Fill");
        // Sits on `main` and not on the label it switches: a component on the label would stop
        // updating once it had hidden itself.
        main.addWith<LowFuelWarning>([&](LowFuelWarning& w) {
            w.fuel = fill ? fill->get<Image>() : Ref<Image>();
            w.label = warning;
        });
    }

    hub.fuelFullPanel = note(main, "FuelFullNote", "Your tank is still well filled", color::sky.withAlpha(0.92f));
    hub.repairFullPanel = note(main, "RepairFullNote", "Your vehicle is in good shape", color::sky.withAlpha(0.92f));
    hub.destinationGasStation =
        note(main, "ToFuelStation", "Drive to the fuel station on your map", color::accentDark.withAlpha(0.94f));
    hub.destinationRepairStation =
        note(main, "ToRepairStation", "Drive to the repair station on your map", Color::hex(0x2c8a50).withAlpha(0.94f));
    hub.destinationlevelDestination =
        note(main, "BackToWork", "Back on the road: follow your route", Color::hex(0x2c8a50).withAlpha(0.94f));

    // Upright again when overturned or wedged: beside the pause button, wide enough for the longer languages'
    // word ("ZURÜCKSETZEN", "RÉINITIALISER") to stay readable.
    auto& reset = theme::button(main, "ResetButton", "RESET", {1, 1}, {176, 56}, {-104, -28}, ButtonStyle::Ghost);
    reset.key = input::Key::Backspace;
    bind(reset, hub, &GameManager::ResetCar);
    hub.ResetButton = reset.object().ref();
    // Under the driving controls the button disappears whenever they are hidden. Without them it
    // stays where it was made, under `main`.
    if (hub.ControllerButtons) reset.object().setParent(hub.ControllerButtons, true);

    Object& dialogs = theme::stretched(canvas, "StationDialogs");
    offerDialogue(hub, dialogs, false);
    offerDialogue(hub, dialogs, true);
    fuelStationPanel(hub, dialogs);
    repairStationPanel(hub, dialogs);
    extraTimeDialogue(hub, dialogs);
    wreckDialogue(hub, dialogs);

    // The camera of the ride to a station: it takes over from the driving camera for the visit.
    Object& ride = Object::create("TransitionCamera", &root);
    auto& cam = ride.add<Camera>();
    cam.fieldOfView = 55;
    cam.farClipPlane = 330;
    cam.priority = 5;
    hub.transitionCamera = ride.ref();
    // Stays off until the hub switches it on; while it is active, its priority of 5 is what lets
    // it win over the driving camera.
    ride.setActive(false);
}

}  // namespace hy::content
