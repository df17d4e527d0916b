// The zones on a junction's approaches that judge the player's crossing against the light, the zones that
// show the approach's light on the HUD, and the area triggers that switch a block of local traffic.
#include <map>

#include "LevelsFixture.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/physics/Collider.h"
#include "game/levels/Show.h"
#include "game/openworld/DamageSystem.h"
#include "game/traffic/ActivationDecider.h"
#include "game/traffic/TrafficLightUi.h"
#include "game/traffic/TrafficManagers.h"
#include "game/traffic/UiLightManager.h"
#include "game/traffic/trafficSignal.h"

namespace levels_test {
namespace {

// Sends visitors into a junction's zones by calling their trigger handlers, and reads the outcome
// from the hub's panels. The zones share one ActivationDecider: the decider zone marks the
// approach as entered, a light zone shows its light and records it, and the exit zone judges the
// crossing and clears the mark. The order of these calls therefore decides the result. The fixture
// also supplies the signal animator, whose "in" flag rises at a light zone and falls at a judged
// exit. Separate tests cover the zone that copies the approach's light to the HUD, board lights
// and local traffic areas.
struct Junction : Levels {
    GameManager* gm = nullptr;
    Ref<Animator> signal;
    ActivationDecider* approach = nullptr;

    void SetUp() override {
        Levels::SetUp();
        gm = &makeHub();
        gm->RedLight = panel("RedLight");
        gm->YellowLight = panel("YellowLight");
        gm->GreenLight = panel("GreenLight");
        gm->greenLightFollowed = panel("greenLightFollowed");
        gm->redLightViolation = panel("redLightViolation");
        gm->smallWinUI = panel("smallWinUI");
        auto c = std::make_shared<AnimatorController>();
        c->addBool("in");
        signal = Object::create("Signal").addWith<Animator>([&](Animator& a) { a.controller = c; });
        gm->Signal = signal;
        approach = &Object::create("Approach").add<ActivationDecider>();
        runtime::frame(0.02f);
    }

    /// A zone of the approach; `pole` puts a knock-down signal pole on the zone's object.
    trafficSignal& zone(const std::function<void(trafficSignal&)>& flags, DamageSystem** pole = nullptr) {
        Object& o = Object::create("Zone");
        o.add<BoxCollider>().isTrigger = true;
        // The pole has to be on the object before the zone is added, because the zone looks for it
        // when it is enabled.
        if (pole) *pole = &o.add<DamageSystem>();
        return o.addWith<trafficSignal>([&](trafficSignal& z) {
            // The callback picks the zone's role by setting one of its flags, such as decider,
            // redLight or exit.
            z.activationDecider = approach;
            flags(z);
        });
    }
    bool shown(const Ref<Object>& o) const { return o->activeSelf(); }
    std::string hud() const {
        // Joins the letters of the lights on show, so two lights left on together would read "RG"
        // and fail a comparison with a single letter. An empty string means that no light is
        // shown.
        return std::string(shown(gm->RedLight) ? "R" : "") + (shown(gm->YellowLight) ? "Y" : "") +
               (shown(gm->GreenLight) ? "G" : "");
    }
};

struct Crossing {
    const char* light;
    const char* hud;
    bool followed;
};

TEST_F(Junction, TheExitZoneJudgesTheCrossingByTheLastLightPassed) {
    auto& decider = zone([](trafficSignal& z) { z.decider = true; });
    auto& red = zone([](trafficSignal& z) { z.redLight = true; });
    auto& yellow = zone([](trafficSignal& z) { z.yellowLight = true; });
    auto& green = zone([](trafficSignal& z) { z.greenLight = true; });
    auto& exit = zone([](trafficSignal& z) { z.exit = true; });
    const std::map<std::string, trafficSignal*> lights{{"red", &red}, {"yellow", &yellow}, {"green", &green}};

    // Red comes round again after green, so a result left over from an earlier crossing would show
    // up: the violation must replace the followed panel.
    for (const Crossing& c : {Crossing{"red", "R", false}, Crossing{"yellow", "Y", true}, Crossing{"green", "G", true},
                              Crossing{"red", "R", false}}) {
        SCOPED_TRACE(c.light);
        // Hidden by hand before each crossing, so that the badge seen below can only come from
        // this one.
        setShown(gm->smallWinUI, false);
        decider.onTriggerEnter(visitor("Player"));
        EXPECT_TRUE(approach->entered);
        lights.at(c.light)->onTriggerEnter(visitor("Player"));
        EXPECT_EQ(hud(), c.hud);
        EXPECT_TRUE(signal->getBool("in"));
        exit.onTriggerEnter(visitor("Player"));
        EXPECT_EQ(shown(gm->greenLightFollowed), c.followed);
        EXPECT_EQ(shown(gm->redLightViolation), !c.followed);
        EXPECT_EQ(shown(gm->smallWinUI), c.followed) << "the SmallWin badge comes only with a light followed";
        EXPECT_FALSE(signal->getBool("in"));
        EXPECT_FALSE(approach->entered) << "a judged crossing is not judged twice";
        // Judging the crossing does not end the visit. It is leaving the decider zone that must
        // leave the HUD empty.
        decider.onTriggerExit(visitor("Player"));
        EXPECT_EQ(hud(), "");
    }

    // Red then green before the exit: the last light passed decides.
    decider.onTriggerEnter(visitor("Player"));
    red.onTriggerEnter(visitor("Player"));
    green.onTriggerEnter(visitor("Player"));
    exit.onTriggerEnter(visitor("Player"));
    EXPECT_TRUE(shown(gm->greenLightFollowed));
    EXPECT_FALSE(shown(gm->redLightViolation));
    EXPECT_EQ(log::errorCount(), 0);
}

TEST_F(Junction, ExitWithoutEnteringOrAfterLeavingTheDeciderChangesNothing) {
    auto& decider = zone([](trafficSignal& z) { z.decider = true; });
    auto& red = zone([](trafficSignal& z) { z.redLight = true; });
    auto& exit = zone([](trafficSignal& z) { z.exit = true; });

    // No decider zone was entered, so the light zone raises the signal but the exit has nothing to
    // judge. It does not lower the signal either, which is why "in" is still true.
    red.onTriggerEnter(visitor("Player"));
    exit.onTriggerEnter(visitor("Player"));
    EXPECT_FALSE(shown(gm->redLightViolation)) << "the exit alone judges nothing";
    EXPECT_TRUE(signal->getBool("in"));

    decider.onTriggerEnter(visitor("Player"));
    red.onTriggerEnter(visitor("Player"));
    decider.onTriggerExit(visitor("Player"));
    EXPECT_FALSE(approach->entered);
    EXPECT_EQ(hud(), "") << "leaving the approach clears the HUD light";
    // Leaving the decider zone cleared the entered mark, so the red light passed before it no
    // longer leads to a violation.
    exit.onTriggerEnter(visitor("Player"));
    EXPECT_FALSE(shown(gm->redLightViolation));

    // Only the player's vehicle counts, on the way in and the way out.
    decider.onTriggerEnter(visitor("Traffic"));
    EXPECT_FALSE(approach->entered);
    decider.onTriggerEnter(visitor("Player"));
    red.onTriggerEnter(visitor("Traffic"));
    EXPECT_EQ(hud(), "");
    // Another vehicle leaving must not clear the player's mark. The red light and exit that follow
    // rely on it and do end in a violation.
    decider.onTriggerExit(visitor("Traffic"));
    EXPECT_TRUE(approach->entered);
    red.onTriggerEnter(visitor("Player"));
    exit.onTriggerEnter(visitor("Player"));
    EXPECT_TRUE(shown(gm->redLightViolation));
    EXPECT_FALSE(shown(gm->smallWinUI));
    EXPECT_EQ(log::errorCount(), 0);
}

TEST_F(Junction, AKnockedDownPoleOrViolationsSwitchedOffMakeTheZonesDoNothing) {
    DamageSystem* pole = nullptr;
    auto& decider = zone([](trafficSignal& z) { z.decider = true; });
    auto& red = zone([](trafficSignal& z) { z.redLight = true; }, &pole);
    auto& exit = zone([](trafficSignal& z) { z.exit = true; });
    ASSERT_EQ(red.DS.get(), pole) << "the zone finds its pole when enabled";

    decider.onTriggerEnter(visitor("Player"));
    // A damaged pole stops the light zone before it touches anything: the HUD, the signal and the
    // recorded red crossing all stay as they were. It is set back afterwards so that the next part
    // tests the violations switch alone.
    pole->isDamaged = true;
    red.onTriggerEnter(visitor("Player"));
    EXPECT_EQ(hud(), "");
    EXPECT_FALSE(signal->getBool("in"));
    EXPECT_FALSE(approach->redCrossed);
    pole->isDamaged = false;

    gm->ShowTrafficViolations = false;
    red.onTriggerEnter(visitor("Player"));
    exit.onTriggerEnter(visitor("Player"));
    EXPECT_EQ(hud(), "");
    EXPECT_FALSE(shown(gm->redLightViolation));
    EXPECT_TRUE(approach->entered) << "a switched-off exit leaves the approach as it was";
    // With violations off, leaving the decider zone is ignored too, so the approach still counts
    // as entered. That is why, once they are on again, red and exit produce a violation without a
    // new entry.
    decider.onTriggerExit(visitor("Player"));
    EXPECT_TRUE(approach->entered);

    gm->ShowTrafficViolations = true;
    red.onTriggerEnter(visitor("Player"));
    exit.onTriggerEnter(visitor("Player"));
    EXPECT_TRUE(shown(gm->redLightViolation));
    EXPECT_EQ(log::errorCount(), 0);
}

TEST_F(Junction, TheHudZoneShowsTheLightTheApproachShowsOnEntry) {
    Ref<Object> nullObj = panel("Nullobj");
    // Makes a light manager on its own object with its own hidden lamp, so switching that object
    // on or off stands for the approach changing its light.
    auto trig = [&](const std::string& name) {
        Object& o = Object::create(name);
        return Ref<UiLightManager>(
            o.addWith<UiLightManager>([&](UiLightManager& m) { m.lightObj = panel(name + "Lamp"); }));
    };
    Ref<UiLightManager> r = trig("UiRed"), y = trig("UiYellow"), g = trig("UiGreen");
    EXPECT_TRUE(r->lightObj->activeSelf()) << "an enabled light manager shows its object";
    // Keeps the lamp itself, because the manager's lightObj is redirected further down.
    Ref<Object> redLamp = r->lightObj;
    r->object().setActive(false);
    EXPECT_FALSE(redLamp->activeSelf()) << "and hides it when disabled";

    Object& o = Object::create("HudZone");
    o.add<BoxCollider>().isTrigger = true;
    auto& ui = o.addWith<TrafficLightUi>([&](TrafficLightUi& u) {
        u.Nullobj = nullObj;
        u.UiRedTrig = r;
        u.UiYellowTrig = y;
        u.UiGreenTrig = g;
    });
    runtime::frame(0.02f);
    // From its start the HUD zone points the three managers at the neutral object, so lights
    // changing on the approach do not reach the HUD while nobody is inside.
    for (auto& m : {r, y, g}) EXPECT_EQ(m->lightObj, nullObj);

    struct Case {
        bool red, yellow, green;
        const char* hud;
    };
    // Red wins over yellow when both are on, and with no light on at all the zone falls back to
    // green.
    for (const Case& c : {Case{true, true, false, "R"}, Case{false, true, false, "Y"}, Case{false, false, true, "G"},
                          Case{false, false, false, "G"}}) {
        SCOPED_TRACE(c.hud);
        r->object().setActive(c.red);
        y->object().setActive(c.yellow);
        g->object().setActive(c.green);
        ui.onTriggerEnter(visitor("Player"));
        EXPECT_EQ(hud(), c.hud);
        // The light chosen on entry stays while the approach changes colour.
        r->object().setActive(!c.red);
        EXPECT_EQ(hud(), c.hud);
        // Leaving clears the HUD and points the managers back at the neutral object, so the next
        // case starts from the same state.
        ui.onTriggerExit(visitor("Player"));
        EXPECT_EQ(hud(), "");
        for (auto& m : {r, y, g}) EXPECT_EQ(m->lightObj, nullObj);
    }
    ui.onTriggerEnter(visitor("Traffic"));
    EXPECT_EQ(hud(), "");
    EXPECT_EQ(log::errorCount(), 0);
}

TEST_F(Junction, AnApproachWithBoardsShowsItsLightPairsAtTheFirstFrame) {
    Object& o = Object::create("BoardApproach");
    // The object stays inactive while its flag and light lists are filled in, so they are complete
    // when it is enabled and runs its first frame.
    o.setActive(false);
    auto& board = o.add<ActivationDecider>();
    board.Boardthree = true;
    for (int i = 0; i < 3; ++i) board.offLights.push_back(panel("Off" + std::to_string(i)));
    for (int i = 0; i < 2; ++i) board.onlights.push_back(panel("On" + std::to_string(i)));
    o.setActive(true);
    runtime::frame(0.02f);
    for (auto& l : board.offLights) EXPECT_TRUE(l->activeSelf());
    for (auto& l : board.onlights) EXPECT_TRUE(l->activeSelf());

    Object& plain = Object::create("PlainApproach");
    auto& other = plain.add<ActivationDecider>();
    // The same kind of list without Boardthree set: its light must still be hidden after a frame.
    other.offLights.push_back(panel("PlainOff"));
    runtime::frame(0.02f);
    EXPECT_FALSE(other.offLights[0]->activeSelf()) << "without boards nothing is switched";
    EXPECT_EQ(log::errorCount(), 0);
}

TEST_F(Junction, AnAreaTriggerShowsItsTrafficWhileThePlayerIsInside) {
    Object& o = Object::create("TrafficArea");
    o.add<BoxCollider>().isTrigger = true;
    auto& area = o.addWith<TrafficManagers>([&](TrafficManagers& m) { m.AreaTraffic = panel("AreaTraffic"); });
    area.onTriggerEnter(visitor("Traffic"));
    EXPECT_FALSE(area.AreaTraffic->activeSelf());
    area.onTriggerEnter(visitor("Player"));
    EXPECT_TRUE(area.AreaTraffic->activeSelf());
    // Only the player's vehicle leaving hides the traffic. The character on foot going out changes
    // nothing, just as another vehicle coming in did not show it.
    area.onTriggerExit(visitor("character"));
    EXPECT_TRUE(area.AreaTraffic->activeSelf());
    area.onTriggerExit(visitor("Player"));
    EXPECT_FALSE(area.AreaTraffic->activeSelf());
    EXPECT_EQ(log::errorCount(), 0);
}

}  // namespace
}  // namespace levels_test
