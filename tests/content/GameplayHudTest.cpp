#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include "content/screens/EquipmentHud.h"
#include "content/screens/GameplayHud.h"
#include "content/screens/GarbageHud.h"
#include "content/screens/Persistent.h"
#include "content/screens/Theme.h"
#include "content/screens/TransporterHud.h"
#include "engine/core/Log.h"
#include "engine/scene/Time.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiFixture.h"
#include "game/levels/GameManager.h"
#include "game/levels/Keys.h"
#include "game/levels/keepWhileTransitioning.h"
#include "game/menu/CoinsSettings.h"
#include "game/vehicles/controllers/sets/AssignGarbageTruck2Controls.h"

using namespace hy;

namespace {

/// The HUD on a hub whose own start-up never runs (its component is disabled), so that only what the
/// HUD's buttons call happens.
struct GameplayHud : UiFixture {
    Ref<GameManager> hub;
    Ref<Object> root;
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("hy-gameplay-hud-" + std::to_string(::getpid()));

    void SetUp() override {
        std::filesystem::create_directories(dir);
        storage::setDataFolder(dir.string());  // the win screen adds its coins to the wallet
        prefs::deleteAll();
        UiFixture::SetUp();
        scenes::add(SceneNames::GamePlay, 1, [](SceneBuild&) {});
        scenes::add(SceneNames::MainMenu, 2, [](SceneBuild&) {});
        build();
    }
    void TearDown() override {
        UiFixture::TearDown();
        std::filesystem::remove_all(dir);
    }
    void build() {
        root = Object::create("Gameplay").ref();
        // Stands in for the 3D view, which clears the picture each frame.
        theme::backdrop(theme::canvas("View", -1, root.get()), "Sky", Color::hex(0x7fa7c9), Color::hex(0x5d6b4f));
        hub = Ref<GameManager>(root->addWith<GameManager>([](GameManager& g) { g.setEnabled(false); }));
        content::buildGameplayHud(*hub, *root);
        frame();
    }
    Button& buttonAt(const Ref<Object>& screen, const char* path) {
        auto o = screen->findChild(path);
        EXPECT_TRUE(o) << path;
        return *o->get<Button>();
    }
    void show(const Ref<Object>& o) {
        o->setActive(true);
        frame();
    }
    void shot(const std::string& name) {
        if (!ui::drawNow()) return;
        ui::saveScreenshot((std::filesystem::temp_directory_path() / ("hy-gameplay-hud-" + name + ".png")).string());
    }
};

TEST_F(GameplayHud, FillsTheHubsFieldsAndStartsWithOnlyTheHudShowing) {
    GameManager& g = *hub;
    for (const Ref<Object>* f :
         {&g.MainCanvas,  &g.UICanvas,           &g.ControllerButtons, &g.truckControls, &g.charControls,
          &g.GetinButton, &g.GetoutButton,       &g.pauseBtn,          &g.PauseScreen,   &g.WinScreen,
          &g.LoseScreen,  &g.TimePanel,          &g.LevelCanvas,       &g.SkipButton,    &g.MsgGetinTruck,
          &g.smallWinUI,  &g.blankScreen,        &g.FuelBarUI,         &g.RepairBarUI,   &g.lowFuelPanel,
          &g.Minimap,     &g.endScreenfadeinOut, &g.updownBar,         &g.SceneObjects})
        EXPECT_TRUE(*f);
    ASSERT_TRUE(g.pauseButton && g.timeText && g.LevelNumber && g.LevelDescription);
    auto coins = g.WinScreen->getInChildren<CoinsSettings>(true);
    ASSERT_TRUE(coins);
    EXPECT_TRUE(coins->levelCoins && coins->BonusCoins && coins->totalCoins);
    EXPECT_EQ(g.GetinButton->get<Button>()->key, input::Key::E);
    EXPECT_EQ(g.GetoutButton->get<Button>()->key, input::Key::E);
    EXPECT_EQ(g.pauseButton->key, input::Key::Escape);

    EXPECT_TRUE(g.MainCanvas->activeInHierarchy());
    EXPECT_TRUE(ui::isTappable(*g.pauseBtn));
    EXPECT_FALSE(g.UICanvas->activeInHierarchy());
    for (const Ref<Object>* f : {&g.WinScreen, &g.LoseScreen, &g.PauseScreen, &g.blankScreen, &g.TimePanel,
                                 &g.FuelBarUI, &g.lowFuelPanel, &g.endScreenfadeinOut, &g.updownBar})
        EXPECT_FALSE((*f)->activeInHierarchy()) << (*f)->name;
}

// RESET stands beside every piece of equipment's controls while driving: none of them answers to its key.
TEST_F(GameplayHud, TheResetKeyWorksNoEquipment) {
    content::buildEquipmentHud(*hub);
    content::buildTransporterHud(*hub);
    content::buildGarbageHud(*hub);
    frame();
    const input::Key reset = hub->ResetButton->get<Button>()->key;
    EXPECT_NE(reset, input::Key::None);
    int controls = 0;
    for (auto& b : root->getAllInChildren<Selectable>(true))
        if (&b->object() != hub->ResetButton.get()) {
            ++controls;
            EXPECT_NE(b->key, reset) << b->object().name;
        }
    for (auto& t : root->getAllInChildren<EventTrigger>(true)) {
        ++controls;
        EXPECT_NE(t->key, reset) << t->object().name;
    }
    EXPECT_GT(controls, 40);
}

// The rear loader's status notes sit over the button of the part they name, on the screen and clear of every
// button and caption, and go away with that button: a bin on the fork or being emptied puts the arm and fork
// buttons away, and a note left showing then would float on its own beside the truck.
TEST_F(GameplayHud, TheBinLiftersNotesSitOverTheirPartsButtonsAndGoWithThem) {
    content::buildGarbageHud(*hub);
    GameManager& g = *hub;
    for (Ref<Object> p = g.GarbageTruck2Controls; p; p = p->parent()) p->setActive(true);
    auto& set = *g.GarbageTruck2Controls->get<AssignGarbageTruck2Controls>();
    const std::vector<Ref<EventTrigger>> buttons = {set.Up1, set.Down1, set.Up2, set.Down2, set.attachBin};
    struct Case {
        const char* note;
        Ref<EventTrigger> over, beside;  // the button of the part it names, and the other part's
    };
    const Case cases[] = {{"ArmOutNote", set.Up1, set.Up2}, {"ForkTiltedNote", set.Up2, set.Up1}};
    ui::ensureDrawingSurface(1680, 720);
    for (int w : {960, 1680}) {
        SCOPED_TRACE(w);
        screenSize(w, 720);
        const Rect screenR{0, 0, float(w), 720};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.note);
            Ref<Object> note = g.GarbageTruck2Controls->findDeep(c.note);
            ASSERT_TRUE(note);
            note->setActive(true);  // the part is out of its resting place
            for (auto& b : buttons) b->object().setActive(true);
            frame();
            const Rect n = note->get<RectTransform>()->screenRect();
            const Rect over = c.over->object().get<RectTransform>()->screenRect();
            const Rect beside = c.beside->object().get<RectTransform>()->screenRect();
            EXPECT_EQ(screenR.intersect(n), n) << "cut off";
            const float mid = n.x + n.width * 0.5f;
            EXPECT_NEAR(mid, over.x + over.width * 0.5f, 1) << "centred on its button";
            EXPECT_LT(std::abs(mid - (over.x + over.width * 0.5f)), std::abs(mid - (beside.x + beside.width * 0.5f)));
            for (auto& b : buttons) {
                EXPECT_FALSE(n.overlaps(b->object().get<RectTransform>()->screenRect())) << b->object().name;
                for (auto& t : b->object().getAllInChildren<Text>()) {
                    if (t->object().isChildOf(*note)) continue;
                    EXPECT_FALSE(n.overlaps(t->object().get<RectTransform>()->screenRect())) << t->object().name;
                }
            }
            EXPECT_TRUE(note->activeInHierarchy());
            // A bin comes onto the fork: only the take button shows, and the note with the arm and fork buttons
            // goes, though the part is still out.
            for (auto& b : buttons) b->object().setActive(b == set.attachBin);
            frame();
            EXPECT_FALSE(note->activeInHierarchy());
            note->setActive(false);
        }
    }
}

// Each end-screen button leaves the level for the right scene, through the hub, with no error.
TEST_F(GameplayHud, WinScreenButtonsLeaveTheLevelThroughTheHub) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"Card/Next", SceneNames::GamePlay},
        {"Card/Restart", SceneNames::GamePlay},
        {"Card/MainMenu", SceneNames::MainMenu},
    };
    for (auto [path, scene] : cases) {
        SCOPED_TRACE(path);
        scenes::load("UiTest");
        frame();
        build();
        show(hub->UICanvas);
        show(hub->WinScreen);
        const int errors = log::errorCount();
        buttonAt(hub->WinScreen, path).onClick.invoke();
        frame(200);  // the hub waits 3 s before changing scene
        ASSERT_TRUE(scenes::active());
        EXPECT_EQ(scenes::active()->name, scene);
        EXPECT_EQ(log::errorCount(), errors);
    }
}

TEST_F(GameplayHud, PauseAndResumeSwapTheHudForThePauseScreen) {
    const int errors = log::errorCount();
    ui::ensureDrawingSurface(1680, 720);
    hub->pauseButton->onClick.invoke();
    frame();
    EXPECT_TRUE(hub->PauseScreen->activeInHierarchy());
    EXPECT_FALSE(hub->MainCanvas->activeInHierarchy());
    Button& resume = buttonAt(hub->PauseScreen, "Card/Resume");
    EXPECT_TRUE(ui::isTappable(resume.object()));
    shot("pause");
    resume.onClick.invoke();
    frame();
    EXPECT_FALSE(hub->PauseScreen->activeInHierarchy());
    EXPECT_TRUE(hub->MainCanvas->activeInHierarchy());
    EXPECT_EQ(log::errorCount(), errors);
}

TEST_F(GameplayHud, LosingTheWindowsFocusInPlayPausesOnlyThen) {
    runtime::applicationFocus(false);
    frame();
    EXPECT_TRUE(hub->PauseScreen->activeInHierarchy()) << "paused as the pause button pauses";
    EXPECT_EQ(time::timeScale(), 0.f);
    runtime::applicationFocus(true);
    frame();
    EXPECT_TRUE(hub->PauseScreen->activeInHierarchy()) << "the focus back leaves the pause to the player";
    // Paused already, or on an end screen, there is no pause button to press: nothing changes.
    runtime::applicationFocus(false);
    frame();
    EXPECT_TRUE(hub->PauseScreen->activeInHierarchy());
    buttonAt(hub->PauseScreen, "Card/Resume").onClick.invoke();
    frame();
    hub->MainCanvas->setActive(false);
    hub->UICanvas->setActive(true);
    hub->LoseScreen->setActive(true);
    frame();
    runtime::applicationFocus(false);
    frame();
    EXPECT_FALSE(hub->PauseScreen->activeInHierarchy());
    EXPECT_EQ(time::timeScale(), 1.f);
}

// From 4:3 to 21:9: the HUD pieces that show together neither overlap nor leave the screen nor cover the
// middle, and every end-screen button can be tapped.
TEST_F(GameplayHud, NothingOverlapsOrIsCutOffFromFourThirdsToUltraWide) {
    GameManager& g = *hub;
    const std::vector<std::vector<Ref<Object>>> together = {
        {g.FuelBarUI, g.RepairBarUI, g.MainCanvas->findDeep("LowFuelWarning"), g.Minimap, g.TimePanel, g.smallWinUI,
         g.pauseBtn, g.ResetButton, g.GetoutButton},
        {g.LevelCanvas->findChild("Card"), g.SkipButton, g.MsgGetinTruck, g.Minimap, g.smallWinUI, g.pauseBtn,
         g.GetinButton},
    };
    ui::ensureDrawingSurface(1680, 720);
    for (int w : {960, 1280, 1680}) {
        SCOPED_TRACE(w);
        screenSize(w, 720);
        const Rect screenR{0, 0, float(w), 720};
        const Rect middle{w * 0.3f, 720 * 0.3f, w * 0.4f, 720 * 0.4f};
        for (const auto& set : together) {
            for (auto& o : set) {
                for (Ref<Object> p = o; p; p = p->parent()) p->setActive(true);
            }
            g.ControllerButtons->setActive(&set == &together[0]);
            g.charControls->setActive(&set == &together[1]);
            g.LevelCanvas->setActive(&set == &together[1]);
            frame();
            shot("hud-" + std::to_string(w) + (&set == &together[0] ? "-driving" : "-walking"));
            for (size_t i = 0; i < set.size(); ++i) {
                Rect a = set[i]->get<RectTransform>()->screenRect();
                EXPECT_EQ(screenR.intersect(a), a) << set[i]->name << " is cut off";
                EXPECT_FALSE(a.overlaps(middle)) << set[i]->name << " covers the middle";
                for (size_t j = i + 1; j < set.size(); ++j)
                    EXPECT_FALSE(a.overlaps(set[j]->get<RectTransform>()->screenRect()))
                        << set[i]->name << " overlaps " << set[j]->name;
            }
            for (auto& o : set) o->setActive(false);
        }
        g.MainCanvas->setActive(false);
        g.UICanvas->setActive(true);
        for (auto [screen, buttons] : std::vector<std::pair<Ref<Object>, std::vector<const char*>>>{
                 {g.WinScreen, {"Card/Next", "Card/Restart", "Card/MainMenu"}},
                 {g.LoseScreen, {"Card/Restart", "Card/MainMenu"}},
                 {g.PauseScreen, {"Card/Resume", "Card/Restart", "Card/MainMenu"}}}) {
            show(screen);
            for (const char* b : buttons) EXPECT_TRUE(ui::isTappable(*screen->findChild(b))) << screen->name << b;
            if (screen == g.WinScreen) shot("win-" + std::to_string(w));
            screen->setActive(false);
        }
        g.UICanvas->setActive(false);
        g.MainCanvas->setActive(true);
    }
}

TEST_F(GameplayHud, AWindowNarrowerThanFourThirdsKeepsAFourThirdsWidth) {
    auto canvas = hub->MainCanvas->parent()->get<Canvas>();
    ASSERT_TRUE(canvas);
    // Wide screens keep the height and show more at the sides; a tall window keeps 960 units across, where it
    // had 640 and the top corners' pieces ran into each other.
    for (auto [w, h, across] :
         {std::tuple{1680, 720, 1680.f}, {960, 720, 960.f}, {640, 720, 960.f}, {720, 1280, 960.f}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        screenSize(w, h);
        frame();
        EXPECT_NEAR(float(w) / canvas->scaleFactor(), across, 0.5f);
        const Rect fuel = hub->FuelBarUI->get<RectTransform>()->screenRect();
        const Rect pause = hub->pauseBtn->get<RectTransform>()->screenRect();
        EXPECT_FALSE(fuel.overlaps(pause)) << "the fuel bar runs into the pause button";
    }
}

// Dialogues open quickly even at time scale 0 (the pause), toasts and the black cut hide themselves,
// and nothing is left half-transparent once a transition has played.
TEST_F(GameplayHud, TransitionsAreShortPlayWhilePausedAndTidyUpAfterThemselves) {
    GameManager& g = *hub;
    auto scaleOf = [](const Ref<Object>& o) { return o->transform().localScale().x; };
    auto alphaOf = [](const Ref<Object>& o) { return o->get<CanvasGroup>()->alpha; };

    time::setTimeScale(0);
    show(g.UICanvas);
    show(g.PauseScreen);
    Ref<Object> card = g.PauseScreen->findChild("Card");
    EXPECT_LT(scaleOf(card), 1.f) << "the card grows in";
    EXPECT_LT(alphaOf(g.PauseScreen), 0.5f) << "the screen fades in";
    frame(18);  // 0.3 s of real time while the game stands still
    EXPECT_FLOAT_EQ(scaleOf(card), 1.f);
    EXPECT_FLOAT_EQ(alphaOf(g.PauseScreen), 1.f);
    g.PauseScreen->setActive(false);
    g.UICanvas->setActive(false);
    time::setTimeScale(1);

    show(g.smallWinUI);
    frame(60);
    EXPECT_TRUE(g.smallWinUI->activeSelf()) << "the toast stays long enough to read";
    frame(60);
    EXPECT_FALSE(g.smallWinUI->activeSelf()) << "and then goes by itself";
    show(g.smallWinUI);  // restarted for the next step: whole again
    EXPECT_FLOAT_EQ(alphaOf(g.smallWinUI), 1.f);
    EXPECT_TRUE(g.smallWinUI->activeSelf());

    show(g.blankScreen);
    frame(110);
    EXPECT_FLOAT_EQ(alphaOf(g.blankScreen), 1.f) << "the cut is black while the cut-scene sets up";
    frame(40);
    EXPECT_FALSE(g.blankScreen->activeSelf()) << "and opens onto the fly-through";
}

// The objective fly-through's overlay (bars, level card, skip) and the loading screen, at every shape from
// 4:3 to 21:9: nothing leaves the screen, the level card stays clear of the bars and the hint fits.
// A cut-scene's letterbox takes the fuel and health bars off its top bar and gives back those that showed.
TEST_F(GameplayHud, TheFuelAndHealthBarsGiveWayToACutScenesLetterbox) {
    GameManager& g = *hub;
    show(g.FuelBarUI);
    g.RepairBarUI->setActive(false);
    show(g.updownBar);
    frame();
    EXPECT_FALSE(g.FuelBarUI->activeSelf());
    show(g.FuelBarUI);  // the driving view shows it again before the letterbox goes
    frame();
    EXPECT_FALSE(g.FuelBarUI->activeSelf());
    g.updownBar->setActive(false);
    frame();
    EXPECT_TRUE(g.FuelBarUI->activeSelf());
    EXPECT_FALSE(g.RepairBarUI->activeSelf()) << "hidden before the cut-scene, it stays hidden";
}

TEST_F(GameplayHud, CutSceneOverlayAndLoadingScreenFitEveryShape) {
    GameManager& g = *hub;
    {
        BuildScope scope;  // as in the first scene: fields are set before the objects wake
        content::makePersistentObjects();
    }
    auto cover = keepWhileTransitioning::instance;
    ASSERT_TRUE(cover);
    // Drawing is slow without a GPU: pictures only when asked for (HY_SHOTS=1).
    if (std::getenv("HY_SHOTS")) ui::ensureDrawingSurface(1680, 720);
    for (int w : {960, 1280, 1680}) {
        SCOPED_TRACE(w);
        screenSize(w, 720);
        const Rect screenR{0, 0, float(w), 720};
        auto inside = [&](const Ref<Object>& o) {
            Rect r = o->get<RectTransform>()->screenRect();
            EXPECT_EQ(screenR.intersect(r), r) << o->name << " is cut off";
            return r;
        };

        g.emptyCanvas();
        show(g.updownBar);
        show(g.LevelCanvas);
        show(g.SkipButton);
        g.LevelNumber->text = "12";
        g.LevelDescription->text = "Hook up the trailer at the depot and bring it to the docks.";
        frame(25);
        Rect levelCard = inside(g.LevelCanvas->findChild("Card"));
        inside(g.SkipButton);
        for (const char* bar : {"Top", "Bottom"})
            EXPECT_FALSE(levelCard.overlaps(g.updownBar->findChild(bar)->get<RectTransform>()->screenRect())) << bar;
        EXPECT_TRUE(ui::isTappable(*g.SkipButton));
        shot("cutscene-" + std::to_string(w));
        g.updownBar->setActive(false);
        g.LevelCanvas->setActive(false);

        g.UICanvas->setActive(true);
        show(g.LoseScreen);
        frame(18);
        shot("lose-" + std::to_string(w));
        g.LoseScreen->setActive(false);
        g.UICanvas->setActive(false);

        for (int pick = 0; pick < cover->loadingScreen.count(); ++pick) {
            for (auto& h : cover->hint) h->setActive(false);
            cover->selectLoadingScreen();
            for (auto& p : cover->loadingScreen) p->setActive(p == cover->loadingScreen[size_t(pick)]);
            frame();
            inside(cover->selectedHint);
            if (pick == w % cover->loadingScreen.count()) shot("loading-" + std::to_string(w));
        }
        for (auto& p : cover->loadingScreen) p->setActive(false);
        cover->OtherObjects->setActive(false);
    }
    cover->selectLoadingScreen();
    cover->start(cover->DestroyAfter5sec(0));
    frame(40);
    for (auto& p : cover->loadingScreen) EXPECT_FALSE(p->activeSelf());
}

}  // namespace
