// The character customiser: every tab and widget for both drivers, a save, and the same look in the menu,
// in a level and after the game is started again.
#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <cmath>
#include <optional>

#include "content/models/people/Wardrobe.h"
#include "content/screens/Theme.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/character/CharacterCustomization.h"
#include "game/character/Garbel_SaveData.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelManager.h"
#include "game/levels/keepWhileTransitioning.h"
#include "kits/walker/FollowCamera.h"
#include "playtest/Autopilot.h"
#include "playtest/Scenario.h"
#include "playtest/scenarios/LevelSteps.h"

using namespace hy;

namespace {

using playtest::Autopilot;
using playtest::ScenarioFailure;

Ref<Object> need(Autopilot& ap, std::string_view name) {
    ap.waitForTappable(name, 10);
    return ap.findObject(name);
}

/// A shown container (it has nothing to tap itself).
Ref<Object> shownObject(Autopilot& ap, std::string_view name) {
    ap.waitForObject(name, 10);
    return ap.findObject(name);
}

/// The chosen driver's button wears the selected look (that of the chosen tab), the other the plain one.
void expectChosenDriver(Autopilot& ap, bool man) {
    auto fill = [&](std::string_view name) { return need(ap, name)->get<Image>()->color; };
    if (fill(man ? "Man" : "Woman") != theme::color::accent || fill(man ? "Woman" : "Man") != theme::color::sky)
        throw ScenarioFailure(fmt::format("the {} button does not show as chosen", man ? "MAN" : "WOMAN"));
}

/// Drags across an element from one fraction of it to another, as a finger would.
void dragAcross(Autopilot& ap, const Ref<Object>& o, Vec2 from, Vec2 to) {
    Rect r = ui::rectOf(*o).screenRect();
    ap.drag(r.min() + r.size() * from, r.min() + r.size() * to, 0.4);
}

/// The slider inside a named row, dragged from its middle to a fraction of its track.
void slide(Autopilot& ap, std::string_view row, float to) {
    Ref<Object> r = shownObject(ap, row);
    Ref<Object> track = r->findChild("Slider");
    if (!track) throw ScenarioFailure(fmt::format("no slider in {}", row));
    auto before = track->get<Slider>()->value();
    dragAcross(ap, track, {0.5f, 0.5f}, {to, 0.5f});
    if (track->get<Slider>()->value() == before) throw ScenarioFailure(fmt::format("the {} slider did not move", row));
}

Ref<Garbel::CharacterCustomization> shown() {
    for (auto& c : Object::findAllOfType<Garbel::CharacterCustomization>())
        if (c->object().activeInHierarchy()) return c;
    return {};
}

/// Whether the shown driver's headwear is drawn: a part worn as headwear with a renderer switched on.
bool headwearDrawn() {
    auto c = shown();
    if (!c) return false;
    for (auto& part : c->ApparelObjects)
        if (auto* o = part.tryGet(); o && o->activeInHierarchy() && o->tag == people::HatTag)
            for (auto& r : o->getAllInChildren<SkinnedMeshRenderer>())
                if (r->enabled()) return true;
    return false;
}

/// Fails unless the look record changed between two snapshots: the widget did something.
void changed(const std::string& before, std::string_view what) {
    auto c = shown();
    if (!c || c->StoredCharacterData.toJson(false) == before)
        throw ScenarioFailure(fmt::format("{} changed nothing in the look", what));
}
std::string look() {
    auto c = shown();
    return c ? c->StoredCharacterData.toJson(false) : std::string();
}

/// What of a look must be the same wherever the driver appears.
std::string essentials(const Garbel::Garbel_CharacterData& d);

/// The saved record of a name, or null.
std::optional<Garbel::Garbel_CharacterData> savedRecord(const std::string& name) {
    auto text = storage::readFile(Garbel::Garbel_SaveData::filePath());
    auto d = text ? Garbel::Garbel_SaveData::parse(*text) : std::nullopt;
    auto* r = d ? d->find(name) : nullptr;
    if (!r) return std::nullopt;
    return *r;
}

/// Types into the look's name box: what was there is rubbed out, control characters are dropped and the
/// name is cut to the box's length.
void typeLookName(Autopilot& ap, const std::string& typed, const std::string& expected) {
    Ref<Object> box = need(ap, "LookNameField");
    ap.tap(box);
    for (size_t n = box->get<InputField>()->text().size(); n > 0; --n) ap.pressKey(input::Key::Backspace);
    if (!box->get<InputField>()->text().empty()) throw ScenarioFailure("backspace did not rub the look's name out");
    ap.type(typed);
    const std::string got = box->get<InputField>()->text();
    if (got != expected) throw ScenarioFailure(fmt::format("the look's name reads \"{}\", not \"{}\"", got, expected));
    if (shown()->CharacterName != expected) throw ScenarioFailure("the name box did not rename the look");
}

/// The look kept under a typed name comes back after another look was put on.
void lookName(Autopilot& ap, bool man) {
    if (!man) {
        // The man's look is not offered to the woman.
        typeLookName(ap, "Sunday best crew", "Sunday best crew");
        if (shownObject(ap, "LoadLook")->get<Button>()->interactable)
            throw ScenarioFailure("the woman is offered the man's look");
    }
    const std::string name = man ? "Sunday best crew" : "Night shift crew";
    typeLookName(ap, name.substr(0, 3) + "\t\x07" + name.substr(3) + " of the yard", name);
    ap.tapName("SaveLook");
    auto kept = savedRecord(name);
    if (!kept) throw ScenarioFailure("SAVE LOOK kept nothing under " + name);
    if (essentials(*kept) != essentials(shown()->StoredCharacterData))
        throw ScenarioFailure("SAVE LOOK kept another look than the one shown");
    std::string before = look();
    ap.tapName("PresetFOREMAN");
    ap.wait(0.3);
    changed(before, "the foreman preset");
    ap.tapName("LoadLook");
    ap.wait(0.3);
    if (essentials(shown()->StoredCharacterData) != essentials(*kept))
        throw ScenarioFailure("LOAD did not put the kept look back on");
    ap.shot(std::string(man ? "man" : "woman") + "-look-loaded");
}

void openTab(Autopilot& ap, const char* name) {
    ap.tapName(std::string("Tab") + name);
    ap.wait(0.3);
}

/// Works every tab and widget of the customiser on the driver shown.
void customise(Autopilot& ap, bool man) {
    const std::string who = man ? "man" : "woman";
    if (!ap.findObject("PresetsPage")) openTab(ap, "LOOK");
    std::string before = look();
    ap.tapName("PresetMECHANIC");
    ap.wait(0.5);
    changed(before, "the preset");
    ap.shot(who + "-preset");
    lookName(ap, man);

    openTab(ap, "HAIR");
    before = look();
    ap.tapName(man ? "Swept" : "Bob");
    changed(before, "a hairstyle icon");
    before = look();
    ap.tapName("BrowsNext");
    changed(before, "the brows arrow");
    ap.tapName("BrowsPrev");
    ap.shot(who + "-hair");

    openTab(ap, "FACE");
    before = look();
    dragAcross(ap, need(ap, "FacePad"), {0.5f, 0.5f}, {0.85f, 0.8f});
    changed(before, "the face pad");
    ap.shot(who + "-face-outline");
    ap.tapName("FaceTabFEATURES");
    ap.wait(0.2);
    before = look();
    slide(ap, "ShapeEyeSize", 0.7f);
    slide(ap, "ShapeSmile", 0.8f);
    changed(before, "the feature sliders");
    ap.shot(who + "-face-features");
    ap.tapName("FaceTabOUTLINE");

    openTab(ap, "BODY");
    before = look();
    slide(ap, "HeightRow", man ? 0.8f : 0.3f);
    slide(ap, "WidthRow", 0.7f);
    changed(before, "the size sliders");
    Ref<Object> build = shownObject(ap, "Build");
    if (build->childCount() != 3) throw ScenarioFailure("the build column has no three rows");
    before = look();
    dragAcross(ap, build->child(0)->findChild("Slider"), {0.1f, 0.5f}, {0.9f, 0.5f});
    dragAcross(ap, build->child(1)->findChild("Slider"), {0.1f, 0.5f}, {0.6f, 0.5f});
    changed(before, "the build sliders");
    float sum = 0;
    for (int i = 0; i < 3; ++i) sum += build->child(i)->findChild("Slider")->get<Slider>()->value();
    if (sum > 1.001f) throw ScenarioFailure(fmt::format("the build column adds up to {}", sum));
    ap.shot(who + "-body");

    openTab(ap, "COLOUR");
    before = look();
    dragAcross(ap, need(ap, "SkinPad"), {0.5f, 0.5f}, {0.3f, man ? 0.35f : 0.75f});
    changed(before, "the skin pad");
    before = look();
    dragAcross(ap, need(ap, "HairHue"), {0.5f, 0.5f}, {man ? 0.08f : 0.05f, 0.5f});
    dragAcross(ap, need(ap, "HairLight"), {0.5f, 0.5f}, {man ? 0.2f : 0.45f, 0.5f});
    changed(before, "the hair colour sliders");
    before = look();
    ap.tapName("HairRandom");
    changed(before, "the surprise button");
    dragAcross(ap, need(ap, "HairTone"), {0.5f, 0.5f}, {0.6f, 0.5f});
    ap.shot(who + "-colour");

    openTab(ap, "CLOTHES");
    Ref<Object> items = shownObject(ap, "Items");
    before = look();
    ap.tap(items->child(2));
    changed(before, "a clothes button");
    before = look();
    ap.tapName("PrintNext");
    changed(before, "the print arrow");
    // The prints as pictures: a tap puts one on, and the picture worn is marked.
    before = look();
    ap.tapName("Print4");
    changed(before, "a print's picture");
    ap.wait(0.1);
    if (!need(ap, "Print4")->findChild("Chosen")->activeSelf() || need(ap, "Print1")->findChild("Chosen")->activeSelf())
        throw ScenarioFailure("the print put on is not the one marked");
    ap.shot(who + "-clothes");
    // The headwear and glasses tables, paged to with the arrows.
    for (const char* table : {"Headwear", "Glasses"}) {
        ap.tapName("TableNext");
        ap.waitForText(table, 5);
        ap.wait(0.1);
        for (const char* prints : {"Prints", "PrintNext"})
            if (ap.findObject(prints) && ap.findObject(prints)->activeInHierarchy())
                throw ScenarioFailure(fmt::format("the coat's prints ({}) show over the {} table", prints, table));
        before = look();
        ap.tap(shownObject(ap, "Items")->child(man ? 5 : 3));
        changed(before, fmt::format("a {} button", table));
        ap.shot(fmt::format("{}-{}", who, table));
    }
    ap.tapName("TableNext");
    ap.waitForText("Work clothes", 5);

    if (man) {
        openTab(ap, "BEARD");
        before = look();
        Ref<Object> page = shownObject(ap, "BeardPage");
        ap.tap(page->child(1));
        changed(before, "a beard button");
        ap.shot(who + "-beard");
    }
}

/// What of a look must be the same wherever the driver appears.
std::string essentials(const Garbel::Garbel_CharacterData& d) {
    std::string out;
    for (auto& h : d.HairNames) out += h + ",";
    for (auto& a : d.ApparelNames) out += a + ",";
    for (auto& c : d.ColorProperties) out += c.meshTag + c.stringValue + ",";
    for (auto& f : d.FloatProperties) out += fmt::format("{}{:.3f},", f.propertyName, f.floatValue);
    for (auto& b : d.Blendshapes) out += fmt::format("{}{:.3f},", b.propertyName, b.floatValue);
    return out;
}

std::string savedLook() {
    auto r = savedRecord("SavedCharacter");
    if (!r) throw ScenarioFailure("no saved character in the save file");
    return essentials(*r);
}

/// The driver standing in the menu wears the saved look, hair and clothes made.
void checkMenuDriver(Autopilot& ap) {
    const std::string saved = savedLook();
    ap.waitFor(
        [&] {
            auto c = shown();
            return c && c->object().name == "SavedCharacter" && essentials(c->StoredCharacterData) == saved &&
                   c->HairObjects.count() > 0 && c->HairObjects[0];
        },
        10, "the saved driver in the menu");
    ap.shot("menu-driver");
}

bool levelReady() {
    auto m = LevelManager::instance;
    auto l = LevelData::instance;
    auto lt = keepWhileTransitioning::instance;
    return m && l && l->object().activeInHierarchy() && lt &&
           !(lt->selectedLoadingScreen && lt->selectedLoadingScreen->activeInHierarchy());
}

std::string describe(Vec3 v) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z); }

/// Forward on the controls is away from the camera, which starts behind the driver; a drag across the
/// screen looks round.
void checkWalking(Autopilot& ap) {
    auto gm = GameManager::instance;
    Ref<Object> who = gm->character;
    auto follow = gm->charCamera ? gm->charCamera->get<walker::FollowCamera>() : Ref<walker::FollowCamera>();
    if (!who || !follow) throw ScenarioFailure("no on-foot driver with a follow camera");
    auto flat = [](Vec3 v) {
        v.y = 0;
        return glm::length(v) > 1e-4f ? glm::normalize(v) : v;
    };
    if (glm::dot(flat(who->transform().forward()), flat(follow->transform().forward())) < 0.9f)
        throw ScenarioFailure("the camera does not start behind the driver");
    for (auto [key, name] : {std::pair{input::Key::W, "forward"}, std::pair{input::Key::D, "right"}}) {
        const Vec3 want = flat(key == input::Key::W ? follow->transform().forward() : follow->transform().right());
        const Vec3 from = who->transform().position();
        ap.holdKey(key, 0.8);
        const Vec3 moved = who->transform().position() - from;
        if (glm::length(flat(moved)) < 0.3f || glm::dot(flat(moved), want) < 0.8f)
            throw ScenarioFailure(
                fmt::format("walking {} went {} rather than {}", name, describe(moved), describe(want)));
    }
    ap.shot("level-walked");
    const float yaw = follow->yaw;
    ap.drag({520, 420}, {760, 420}, 0.4);
    if (std::abs(follow->yaw - yaw) < 10) throw ScenarioFailure("a drag across the screen did not turn the view");
    ap.wait(0.3);
    ap.shot("level-looked-round");
}

/// The first cargo level: the on-foot driver wears the saved look.
void checkLevelDriver(Autopilot& ap) {
    const std::string saved = savedLook();
    playtest::openCargoGarage(ap, 1);
    ap.tapName("DriveNow");
    ap.waitFor(levelReady, 90, "the level behind the loading screen");
    std::string got;
    try {
        ap.waitFor(
            [&] {
                auto gm = GameManager::instance;
                if (!gm || !gm->character) return false;
                auto c = gm->character->getInChildren<Garbel::CharacterCustomization>(true);
                got = c ? essentials(c->StoredCharacterData) : "no customisable body";
                return gm->character->activeInHierarchy() && c && got == saved && c->HairObjects.count() > 0 &&
                       c->HairObjects[0];
            },
            20, "the saved driver on foot in the level");
    } catch (const ScenarioFailure&) {
        auto gm = GameManager::instance;
        throw ScenarioFailure(fmt::format("the level's driver (shown {}) wears {} rather than {}",
                                          gm && gm->character && gm->character->activeInHierarchy(), got, saved));
    }
    if (got != saved) throw ScenarioFailure("the level's driver differs: " + got + " / " + saved);
    ap.shot("level-driver");
    checkWalking(ap);
    // The driver throws a punch and a kick, and walks on after each.
    auto anim = GameManager::instance->character->get<Animator>();
    for (const char* move : {"Punch", "Kick"}) {
        ap.tapName(move);
        ap.waitFor([&] { return anim && anim->currentStateInfo().name == move; }, 2, move);
        ap.wait(0.35);
        ap.shot(std::string("level-") + move);
        ap.waitFor([&] { return anim->currentStateInfo().name == "Locomotion"; }, 3, "walking again");
    }
}

}  // namespace

/// The name step at a wide, an ordinary and a narrow window: the driver's body, shoulders and arms stay clear
/// of the name box and the buttons, and the body and shoulders on the screen.
void driverBesideTheNameBox(Autopilot& ap) {
    const std::pair<int, int> sizes[] = {{1280, 720}, {960, 720}, {1680, 720}, {2400, 1080}};
    for (auto [w, h] : sizes) {
        ap.resizeWindow(w, h);
        ap.wait(1.5);
        auto c = shown();
        Ref<Camera> cam = Camera::main();
        if (!c || !cam) throw ScenarioFailure("no driver or camera at the name step");
        auto at = [&](const char* bone) {
            Ref<Object> b = c->object().findDeep(bone);
            if (!b) throw ScenarioFailure(fmt::format("the driver has no {}", bone));
            return b->transform().position();
        };
        // Up the body from the hips to the head, then out along the arms.
        std::vector<std::pair<std::string, Vec3>> points;
        for (int i = 0; i <= 8; ++i)
            points.emplace_back(fmt::format("body ({}% up)", i * 100 / 8), glm::mix(at("Hips"), at("Head"), i / 8.f));
        for (const char* bone : {"LeftUpperArm", "RightUpperArm", "LeftLowerArm", "RightLowerArm"})
            points.emplace_back(bone, at(bone));
        // The hints window is looked at as it is shown, and where the screen is wide (where it is not, the
        // step folds it) the other way too, folded or open.
        Ref<Object> hints = shownObject(ap, "Hints");
        const bool wide = w * 720 >= 1180 * h;
        for (int state = 0; state < (wide ? 2 : 1); ++state) {
            if (state == 1) {
                ap.tapName("HintsFold");
                ap.wait(1.5);
            }
            for (auto& [what, world] : points) {
                const Vec3 p = cam->worldToScreenPoint(world);
                const Vec2 on{p.x, p.y};
                const bool onScreen = p.z > 0 && on.x >= 0 && on.y >= 0 && on.x <= float(graphics::screenWidth()) &&
                                      on.y <= float(graphics::screenHeight());
                if (!onScreen && what.find("Lower") == std::string::npos)
                    throw ScenarioFailure(fmt::format("at {} x {} the driver's {} is off the screen", w, h, what));
                for (const char* control : {"NameField", "Done", "BackToClothes"})
                    if (onScreen && ui::rectOf(*need(ap, control)).screenRect().contains(on))
                        throw ScenarioFailure(
                            fmt::format("at {} x {} the driver's {} is behind the {}", w, h, what, control));
                if (onScreen && ui::rectOf(*hints).screenRect().contains(on))
                    throw ScenarioFailure(fmt::format("at {} x {} the driver's {} is behind the hints window{}", w, h,
                                                      what, state == 1 ? " opened the other way" : ""));
            }
            ap.shot(fmt::format("name-step-{}x{}{}", w, h, state == 1 ? "-hints-other-way" : ""));
        }
        if (wide) {
            ap.tapName("HintsFold");
            ap.wait(1.5);
        }
    }
    ap.resizeWindow(1280, 720);
    ap.wait(0.5);
}

/// The hair page shows the hair under a hard hat: the preview takes the hat off while the page is open, the
/// look keeps it, and the hat is back on once another page opens.
void hairUnderTheHat(Autopilot& ap) {
    if (!ap.findObject("PresetsPage")) openTab(ap, "LOOK");
    ap.tapName("PresetFOREMAN");
    ap.wait(0.5);
    if (!headwearDrawn()) throw ScenarioFailure("the foreman wears no hard hat to look under");
    openTab(ap, "HAIR");
    if (headwearDrawn()) throw ScenarioFailure("the hair page shows the hairstyles under the foreman's hard hat");
    ap.shot("hair-under-the-hat");
    const auto& worn = shown()->StoredCharacterData.ApparelNames;
    if (std::find(worn.begin(), worn.end(), "HardHat") == worn.end())
        throw ScenarioFailure("the hair page took the hard hat out of the look");
    openTab(ap, "LOOK");
    if (!headwearDrawn()) throw ScenarioFailure("the hard hat is not back on after the hair page");
}

/// The stage: a swipe turns the driver; the hints window folds, unfolds and is dragged by its bar.
void stage(Autopilot& ap) {
    auto c = shown();
    if (!c) throw ScenarioFailure("no driver on the stage");
    const float yaw = c->transform().eulerAngles().y;
    ap.drag({260, 560}, {480, 560}, 0.5);
    if (std::abs(c->transform().eulerAngles().y - yaw) < 5) throw ScenarioFailure("a swipe did not turn the driver");
    // The hints window folds and unfolds (it starts folded where the screen is narrow).
    Ref<Object> hints = shownObject(ap, "Hints");
    const float before = ui::rectOf(*hints).rect().height;
    ap.tapName("HintsFold");
    ap.wait(1.5);
    const float after = ui::rectOf(*hints).rect().height;
    if (std::max(before, after) < 2 * std::min(before, after))
        throw ScenarioFailure("the hints window did not fold or unfold");
    ap.shot("hints-folded");
    ap.tapName("HintsFold");
    ap.wait(1.5);
    if (std::abs(ui::rectOf(*hints).rect().height - before) > 2)
        throw ScenarioFailure("the hints window did not go back as it was");
    const Vec2 at = ui::rectOf(*hints).screenRect().min();
    Rect bar = ui::rectOf(*need(ap, "HintsBar")).screenRect();
    ap.drag(bar.min() + Vec2(60, 20), bar.min() + Vec2(110, 0), 0.4);
    if (glm::length(ui::rectOf(*hints).screenRect().min() - at) < 20)
        throw ScenarioFailure("the hints window did not follow its bar");
    ap.shot("stage");
}

static playtest::Scenario character("character", [](Autopilot& ap) {
    ap.waitForTappable("ClicktoContinue", 40);
    ap.tapName("ClicktoContinue");
    ap.waitForText("CHOOSE YOUR DRIVER", 30);
    ap.levelStarted();
    ap.tapName("Man");
    ap.wait(0.5);
    expectChosenDriver(ap, true);
    stage(ap);
    hairUnderTheHat(ap);
    customise(ap, true);
    ap.tapName("Woman");
    ap.wait(0.5);
    expectChosenDriver(ap, false);
    customise(ap, false);
    // On through the first visit's steps, and back from each to the one before.
    const std::pair<const char*, const char*> steps[] = {
        {"Continue", "DRESS FOR WORK"},      {"BackToDriver", "CHOOSE YOUR DRIVER"},
        {"Continue", "DRESS FOR WORK"},      {"NextToName", "WHAT SHALL WE CALL YOU?"},
        {"BackToClothes", "DRESS FOR WORK"}, {"NextToName", "WHAT SHALL WE CALL YOU?"}};
    for (auto [button, shows] : steps) {
        ap.tapName(button);
        ap.waitForText(shows, 10);
        ap.expectUncrowded(shows);
        if (std::string_view(shows) == "DRESS FOR WORK" && !ap.findObject("ClothesPage"))
            throw ScenarioFailure("the clothes step does not open the clothes page");
    }
    driverBesideTheNameBox(ap);
    // The man too, broader in the shoulders and made taller above; then back to the woman.
    const std::pair<const char*, const char*> toMan[] = {{"BackToClothes", "DRESS FOR WORK"},
                                                         {"BackToDriver", "CHOOSE YOUR DRIVER"},
                                                         {"Man", "CHOOSE YOUR DRIVER"},
                                                         {"Continue", "DRESS FOR WORK"},
                                                         {"NextToName", "WHAT SHALL WE CALL YOU?"}};
    for (auto [button, shows] : toMan) {
        ap.tapName(button);
        ap.waitForText(shows, 10);
    }
    driverBesideTheNameBox(ap);
    for (auto [button, shows] : toMan) {
        ap.tapName(std::string_view(button) == "Man" ? "Woman" : button);
        ap.waitForText(shows, 10);
    }
    ap.tap(need(ap, "NameField"));
    ap.type("Robin");
    ap.tapName("Done");
    ap.waitForText("PLAY", 30);
    // The made-up name was only offered: the typed one replaces it.
    if (prefs::getString("UserName") != "Robin")
        throw ScenarioFailure(fmt::format("the name typed was Robin, the name kept {}", prefs::getString("UserName")));
    if (prefs::getInt("GenderSelected") != 2) throw ScenarioFailure("the woman was not saved as the driver");
    checkMenuDriver(ap);
    checkLevelDriver(ap);
});

// The start after the customiser's run on the same data folder: the same driver in the menu and a level.
static playtest::Scenario characterAgain("character-again", [](Autopilot& ap) {
    if (prefs::getInt("GenderSelected") != 2) throw ScenarioFailure("no driver saved by the customiser's run");
    ap.waitForTappable("ClicktoContinue", 40);
    ap.tapName("ClicktoContinue");
    ap.levelStarted();
    ap.waitForText("PLAY", 30);
    checkMenuDriver(ap);
    // The customiser opened again from the profile shows the saved driver, and its name box invites a name.
    ap.tapName("Player");
    ap.tapName("ChangeLook");
    ap.waitForTappable("Save", 20);
    const std::string saved = savedLook();
    ap.waitFor(
        [&] {
            auto c = shown();
            return c && essentials(c->StoredCharacterData) == saved;
        },
        10, "the saved driver in the customiser");
    if (!shownObject(ap, "LookNameField")->get<InputField>()->text().empty())
        throw ScenarioFailure("the look's name box shows a record name of the game's own");
    ap.shot("customiser-again");
    // Its tabs work on the saved driver: the hairstyles are there, and another one tapped changes the look.
    openTab(ap, "HAIR");
    Ref<Object> grid = shownObject(ap, "HairStyles");
    Ref<Object> other;
    for (int i = 0; i < grid->childCount() && !other; ++i)
        if (Ref<Object> icon = grid->child(i); icon->name != "Blank" && ui::isTappable(*icon)) {
            const auto& worn = shown()->StoredCharacterData.HairNames;
            if (std::find(worn.begin(), worn.end(), icon->name) == worn.end()) other = icon;
        }
    if (!other) throw ScenarioFailure("the customiser opened again shows no hairstyle to choose");
    const std::string before = look();
    ap.tap(other);
    ap.wait(0.3);
    changed(before, "a hairstyle icon in the customiser opened again");
    ap.shot("customiser-again-hair");
    ap.tapName("Back");
    ap.waitForText("PLAY", 30);
    checkLevelDriver(ap);
});
