/*
 * Builds the main menu's settings, profile, free coins and exit dialogues as object trees and
 * connects their buttons to the components that do the work. Its four public functions start from
 * dialogue(), which returns a hidden root and hands back the inner panel to fill. Settings puts
 * five tab pages on that panel and passes the value entries of its steppers to the component on
 * the page. Profile and exitQuestion store their root in the MenuManager and freeCoins stores its
 * own in FreeCoinsUI, while settings leaves that to its caller. Position in a list is what links a
 * tab to its page and a language button to its language.
 */
#include "content/scenes/MainMenuScreens.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "content/screens/Theme.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/menu/CoinsAnim.h"
#include "game/menu/MenuManager.h"
#include "game/menu/freecoins/FreeCoinsEffects.h"
#include "game/menu/freecoins/FreeCoinsScript.h"
#include "game/menu/freecoins/FreeCoinsUI.h"
#include "game/menu/language/LanguageLabel.h"
#include "game/menu/language/Translations.h"
#include "game/menu/settings/ControlSelection.h"
#include "game/menu/settings/OtherSettings.h"
#include "game/menu/settings/SelectedSettings.h"
#include "game/menu/settings/SettingsPanel.h"
#include "game/menu/settings/performancePanel.h"

namespace hy::content::scenes::menuscreens {

namespace {

using theme::ButtonStyle;
using theme::quiet;

/// A dialogue: a dimmer over everything and a paper panel in the middle, with a title and a close button.
Object& dialogue(Object& safe, const std::string& name, const std::string& title, Vec2 size,
                 std::function<void()> close, Object** body) {
    // The root covers the whole parent so that the dimmer does too; the panel is its centred
    // child. Callers get both: the root, to show or hide the dialogue, and the panel through body,
    // to put content on. body is written unconditionally, so it must not be null.
    Object& root = ui::node(name, safe);
    ui::rectOf(root).stretch();
    theme::dimmer(root, "Dim");
    auto& p = theme::panel(root, "Panel", {0.5f, 0.5f}, size, {0, -10});
    theme::popIn(p.object());
    auto& t =
        theme::label(p.object(), "Title", title, theme::type::title, theme::color::ink, TextAnchor::MiddleLeft, true);
    // The title starts 36 from the left and is 200 narrower than the card, which leaves room for
    // the close button. On the 1000 wide settings card it ends at 836, and the button begins at
    // 1000 - 18 - 64 = 918.
    ui::rectOf(t.object()).setAnchor({0, 1}, {size.x - 200, 60}, {36, -18});
    auto& x = theme::button(p.object(), "Close", "✕", {1, 1}, {64, 64}, {-18, -16}, ButtonStyle::Ghost);
    // Escape is tied to the close button, so it runs the same close callback as a click and
    // callers need no key handling of their own.
    x.key = input::Key::Escape;
    quiet(x);
    x.onClick.add(std::move(close));
    *body = &p.object();
    // Dialogues start hidden. Content that the callers add afterwards goes under an inactive root
    // and shows once the root is activated.
    root.setActive(false);
    return root;
}

/// A row of a settings page: its caption on the left, then previous, the shown value and next.
/// `values` are the texts of the value entries, one of which shows at a time.
struct Stepper {
    // Same order as the values passed in, so entry i shows values[i]. They are built hidden, and
    // the component that receives the list has to activate one.
    List<Ref<Object>> entries;
    // Plain pointers into the object tree, which owns the buttons and the row. The builders use
    // them straight away to attach listeners and badges; they are not meant to be kept.
    Button* previous = nullptr;
    Button* next = nullptr;
    Object* row = nullptr;
};
// Lays the row out from its left edge: caption 0 to 280, previous 290 to 354, value 362 to 602,
// next 610 to 674. The space from 684 to the row's end at 860 stays free for a badge, a default
// button or the gear pads. y counts from the page's top, so lower rows have more negative values.
Stepper stepper(Object& page, const std::string& name, const std::string& caption,
                const std::vector<std::string>& values, float y) {
    Stepper s;
    Object& row = ui::node(name, page);
    ui::rectOf(row).setAnchor({0.5f, 1}, {860, 72}, {0, y});
    s.row = &row;
    auto& cap =
        theme::label(row, "Caption", caption, theme::type::body, theme::color::ink, TextAnchor::MiddleLeft, true);
    ui::rectOf(cap.object()).setAnchor({0, 0.5f}, {280, 56}, {0, 0});
    auto& prev = theme::button(row, name + "Previous", "‹", {0, 0.5f}, {64, 64}, {290, 0}, ButtonStyle::Secondary);
    auto& box = theme::panel(row, "Value", {0, 0.5f}, {240, 64}, {362, 0}, Color::hex(0xffffff));
    box.raycastTarget = false;
    for (size_t i = 0; i < values.size(); ++i) {
        auto& v = theme::label(box.object(), "Entry" + std::to_string(i), values[i], theme::type::body,
                               theme::color::ink, TextAnchor::MiddleCenter, true);
        // The entries lie on top of each other, each filling the same box, so two active at once
        // would overprint.
        ui::rectOf(v.object()).stretch(10, 4, 10, 4);
        v.object().setActive(false);
        s.entries.push_back(v.objectRef());
    }
    auto& nxt = theme::button(row, name + "Next", "›", {0, 0.5f}, {64, 64}, {610, 0}, ButtonStyle::Secondary);
    s.previous = &prev;
    s.next = &nxt;
    // The arrows point the way they step in every language.
    for (Button* b : {&prev, &nxt})
        if (auto t = b->object().getInChildren<Text>()) t->language = "en";
    return s;
}

/// The "RECOMMENDED" badge beside a stepper.
Object& badge(Object& row) {
    // Fills the free space right of the next button: 684 + 170 = 854, inside the row's 860. The
    // corner radius is half the height of 34, which rounds the ends fully. It starts hidden, and
    // the caller passes it to the page's component.
    auto& b = theme::panel(row, "Recommended", {0, 0.5f}, {170, 34}, {684, 0}, theme::color::go);
    b.outlineWidth = 0;
    b.cornerRadius = 17;
    b.raycastTarget = false;
    theme::label(b.object(), "Text", "RECOMMENDED", theme::type::caption, theme::color::white, TextAnchor::MiddleCenter,
                 true);
    b.object().setActive(false);
    return b.object();
}

// x is measured from the row's left edge, and the button is centred on the row's height. Callers
// that want it elsewhere move it through its rect afterwards.
Button& defaultButton(Object& row, const std::string& name, float x) {
    return quiet(theme::button(row, name, "DEFAULT", {0, 0.5f}, {150, 52}, {x, 0}, ButtonStyle::Ghost));
}

/// Where a settings page starts below the card's top (under the title and the tabs) and the margin it
/// keeps above the card's bottom.
constexpr float kPageTop = 170, kPageBottom = 36;

// Pages stretch with the card, keeping 24 at the sides and the two constants at top and bottom, so
// a change of the card's height carries over to them. They start hidden; the tabs component gets
// them in its panels list.
Object& page(Object& body, const std::string& name) {
    Object& p = ui::node(name, body);
    ui::rectOf(p).stretch(24, kPageBottom, 24, kPageTop);
    p.setActive(false);
    return p;
}

/// Makes the settings card as tall as the open page's content, so that no page stands over an empty half.
/// Its top stays where the tallest page's card has it, so that the title and the tabs stay put from tab to
/// tab.
class CardFitsPage : public Component {
public:
    // The panel to resize. While it is unset or gone, the component does nothing.
    Ref<Object> card;
    /// Each page, and how far its content reaches below the page's top.
    std::vector<std::pair<Ref<Object>, float>> pages;
    /// Where the card's centre stands above the screen's centre at the tallest page's height.
    float centreY = 0;

protected:
    // Sizes the card for the first page whose own active flag is set. With no page active the card
    // keeps its last size. This runs late in the frame, so a tab switched during the frame's
    // updates is already taken into account.
    void onLateUpdate() override {
        if (!card) return;
        // The deepest page is sought among all pages, hidden ones included, because it fixes where
        // the card's top belongs whichever tab is open.
        float deepest = 0;
        for (auto& [p, depth] : pages) deepest = std::max(deepest, depth);
        for (auto& [p, depth] : pages)
            if (p && p->activeSelf()) {
                auto& r = ui::rectOf(*card);
                // Depth counts from the page's top, so the strip above it and the margin below are
                // added back. A page 222 deep gives a card of 170 + 222 + 36 = 428.
                const float height = kPageTop + depth + kPageBottom;
                // The card is placed by its centre, so raising it by half the lost height keeps
                // the top still. If the deepest page were 330, its card would be 536 tall with the
                // top 268 above centreY; a 222 page gives 428 tall, raised by 54, and 214 + 54 is
                // 268 again.
                const float y = centreY + (deepest - depth) / 2;
                // An exact float comparison is enough here: the same inputs give the same result,
                // so the rect is written just when the page or its depth changes.
                if (r.sizeDelta.y != height) r.sizeDelta.y = height;
                if (r.anchoredPosition.y != y) r.anchoredPosition.y = y;
                return;
            }
    }
};

}  // namespace

// Builds the dialogue first, then the tabs, then the five pages, and joins tabs and pages at the
// end through tabs.panels. Each page's depth constant is the offset plus height of its lowest
// item, so moving or adding a row there means updating that constant, or the card will be cut to
// the wrong height.
Object& settings(Object& safe, MenuManager& menu) {
    Object* body = nullptr;
    Ref<MenuManager> m(menu);
    Object& root = dialogue(
        safe, "SettingsPanel", "SETTINGS", {1000, 620},
        [m] {
            // The panel is looked up in the manager when the button is clicked. This function does
            // not store its root there, so the close hides the dialogue only once
            // mm->SettingsPanel refers to it.
            if (auto* mm = m.tryGet()) {
                if (mm->SettingsPanel) mm->SettingsPanel->setActive(false);
                if (mm->MainMenuPanel) mm->MainMenuPanel->setActive(true);
                mm->PositiveBtnClick();
            }
        },
        &body);
    Object& holder = ui::node("Pages", *body);
    ui::rectOf(holder).stretch();
    auto& tabs = holder.add<SelectedSettings>();
    // The order here is the tab index used throughout: for SelectPanel(i), for the two tab object
    // lists, for tabs.panels below, and for the fixed 4 in the language buttons. Reordering the
    // names means changing those too.
    const char* names[] = {"GRAPHICS", "TRAFFIC", "CONTROLS", "OTHER", "LANGUAGE"};
    for (int i = 0; i < 5; ++i) {
        // Tabs are 176 wide with a gap of 10. The fifth starts at 36 + 4 * 186 = 780 and ends at
        // 956, inside the card's 1000; a sixth would not fit at this width.
        float x = 36 + float(i) * 186;
        auto& normal = quiet(theme::button(holder, std::string("Tab") + names[i], names[i], {0, 1}, {176, 56}, {x, -92},
                                           ButtonStyle::Ghost));
        Ref<SelectedSettings> tr(tabs);
        normal.onClick.add([tr, i] {
            if (auto* t = tr.tryGet()) t->SelectPanel(i);
        });
        auto& sel = theme::panel(holder, std::string("Tab") + names[i] + "Selected", {0, 1}, {176, 56}, {x, -92},
                                 theme::color::accent);
        sel.outlineColor = theme::color::accentDark;
        // The selected look covers the same rectangle as its tab button and is only a picture, so
        // it must not catch clicks itself.
        sel.raycastTarget = false;
        theme::label(sel.object(), "Text", names[i], theme::type::body, theme::color::ink, TextAnchor::MiddleCenter,
                     true);
        sel.object().setActive(false);
        // Both lists grow together, so entry i of each belongs to tab i.
        tabs.unselectedObjects.push_back(normal.objectRef());
        tabs.selectedObjects.push_back(sel.objectRef());
    }

    // Graphics.
    Object& gfx = page(holder, "GraphicsPage");
    auto& gp = gfx.add<SettingsPanel>();
    auto g = stepper(gfx, "Quality", "GRAPHICS", {"LOW", "MEDIUM", "HIGH", "ULTRA"}, -20);
    // The component works on positions in this list: 0 is LOW and 3 is ULTRA. Adding or moving a
    // level in the stepper changes what an index means to it.
    gp.graphicsLevel = g.entries;
    gp.recommended = badge(*g.row).ref();
    g.previous->onClick.add(&gp, &SettingsPanel::PreviousGraphicsbtn);
    g.next->onClick.add(&gp, &SettingsPanel::NextGraphicsbtn);
    auto& gd = defaultButton(*g.row, "GraphicsDefault", 684);
    // The badge already takes x = 684 on this row, so the default button is moved down by 70 to
    // sit beneath it.
    ui::rectOf(gd.object()).anchoredPosition = {684, -70};
    gd.onClick.add(&gp, &SettingsPanel::Default);
    auto& memCap = theme::label(gfx, "MemoryCaption", "DEVICE MEMORY", theme::type::caption, theme::color::inkSoft,
                                TextAnchor::MiddleLeft, true);
    ui::rectOf(memCap.object()).setAnchor({0.5f, 1}, {860, 30}, {0, -190});
    auto& mem = theme::label(gfx, "Memory", "", theme::type::body, theme::color::ink, TextAnchor::MiddleLeft);
    ui::rectOf(mem.object()).setAnchor({0.5f, 1}, {860, 36}, {0, -224});
    // The label is built empty and handed to the component, which has the reference it needs to
    // fill it in.
    gp.Ramsize = Ref<Text>(mem);
    auto& gHint = theme::label(gfx, "Hint",
                               "Higher levels draw shadows farther and sharper, and keep more detail in the distance.",
                               theme::type::caption, theme::color::inkSoft, TextAnchor::UpperLeft);
    ui::rectOf(gHint.object()).setAnchor({0.5f, 1}, {860, 60}, {0, -270});
    // The hint is the lowest item, 270 below the page's top and 60 tall, so the page is 330 deep.
    const float gfxDepth = 270 + 60;

    // Traffic and draw distance.
    Object& perf = page(holder, "TrafficPage");
    // One component serves both steppers of this page, with separate lists, badges and handlers
    // for traffic (TD) and for draw distance (DD).
    auto& pp = perf.add<performancePanel>();
    auto td = stepper(perf, "Traffic", "TRAFFIC", {"QUIET", "LIGHT", "BUSY", "HEAVY"}, -20);
    pp.trafficLevel = td.entries;
    pp.recommendedTD = badge(*td.row).ref();
    td.previous->onClick.add(&pp, &performancePanel::PreviousTDbtn);
    td.next->onClick.add(&pp, &performancePanel::NextTDbtn);
    auto dd = stepper(perf, "DrawDistance", "DRAW DISTANCE", {"NEAR", "MIDDLE", "FAR", "FARTHEST"}, -150);
    pp.drawLevel = dd.entries;
    pp.recommendedDD = badge(*dd.row).ref();
    dd.previous->onClick.add(&pp, &performancePanel::PreviousDLbtn);
    dd.next->onClick.add(&pp, &performancePanel::NextDLbtn);
    auto& tdd = defaultButton(perf, "TrafficDefault", 0);
    // Replaces the anchor, size and position that defaultButton set, which is why 0 was good
    // enough for x above. The button belongs to the page and not to a row, as it serves both
    // steppers.
    ui::rectOf(tdd.object()).setAnchor({0.5f, 1}, {220, 52}, {-110, -270});
    const float trafficDepth = 270 + 52;
    if (auto t = tdd.object().getInChildren<Text>()) t->text = "DEFAULT";
    // Two listeners on one button: a single click resets the traffic level and the draw distance
    // together.
    tdd.onClick.add(&pp, &performancePanel::DefaultTD);
    tdd.onClick.add(&pp, &performancePanel::DefaultDD);

    // Controls.
    Object& ctl = page(holder, "ControlsPage");
    auto& cs = ctl.add<ControlSelection>();
    auto st = stepper(ctl, "Steering", "STEERING", {"BUTTONS", "STEERING WHEEL", "TILT"}, -20);
    cs.Controls = st.entries;
    st.previous->onClick.add(&cs, &ControlSelection::previousPressedHandling);
    st.next->onClick.add(&cs, &ControlSelection::nextPressedHandling);
    auto gb = stepper(ctl, "Gearbox", "GEARBOX", {"AUTOMATIC", "MANUAL"}, -150);
    cs.transmission = gb.entries;
    gb.previous->onClick.add(&cs, &ControlSelection::previousPressedTransmission);
    gb.next->onClick.add(&cs, &ControlSelection::nextPressedTransmission);
    // The manual gearbox's pads, as the driving screen shows them.
    Object& gear = ui::node("Gear", *gb.row);
    // The gearbox row has no badge, so the pads can use the space at 684. Three pads of 50 at
    // steps of 58 end at 166, within the holder's 170.
    ui::rectOf(gear).setAnchor({0, 0.5f}, {170, 56}, {684, 0});
    for (int i = 0; i < 3; ++i) {
        const char* g3[] = {"D", "N", "R"};
        auto& pad = theme::panel(gear, std::string("Pad") + g3[i], {0, 0.5f}, {50, 50}, {float(i) * 58, 0},
                                 i == 0   ? theme::color::go
                                 : i == 1 ? theme::color::sky
                                          : theme::color::stop);
        pad.outlineWidth = 0;
        pad.cornerRadius = 12;
        pad.raycastTarget = false;
        theme::label(pad.object(), "Text", g3[i], theme::type::body, theme::color::white, TextAnchor::MiddleCenter,
                     true);
    }
    // Hidden as built; ControlSelection gets the reference along with the transmission entries, so
    // it can show the pads to suit the gearbox.
    gear.setActive(false);
    cs.Gear = gear.ref();
    auto& cHint =
        theme::label(ctl, "Hint", "The manual gearbox adds drive, neutral and reverse buttons to the driving screen.",
                     theme::type::caption, theme::color::inkSoft, TextAnchor::UpperLeft);
    ui::rectOf(cHint.object()).setAnchor({0.5f, 1}, {860, 60}, {0, -250});
    const float controlsDepth = 250 + 60;

    // Other options.
    Object& oth = page(holder, "OtherPage");
    auto& os = oth.add<OtherSettings>();
    auto ads = stepper(oth, "Ads", "PERSONALISED ADS", {"ON", "OFF"}, -20);
    os.showPersAds = ads.entries;
    os.recommended = badge(*ads.row).ref();
    ads.previous->onClick.add(&os, &OtherSettings::PreviousPAbtn);
    ads.next->onClick.add(&os, &OtherSettings::NextPAbtn);
    Object& fpsRow = ui::node("Fps", oth);
    ui::rectOf(fpsRow).setAnchor({0.5f, 1}, {860, 72}, {0, -150});
    // The frame rate row is the lowest item here: 150 down and 72 tall makes 222.
    const float otherDepth = 150 + 72;
    auto& fcap = theme::label(fpsRow, "Caption", "FRAME RATE", theme::type::body, theme::color::ink,
                              TextAnchor::MiddleLeft, true);
    ui::rectOf(fcap.object()).setAnchor({0, 0.5f}, {280, 56}, {0, 0});
    Ref<OtherSettings> osr(os);
    // v is both the loop counter and the value passed to FpsClick: 1 for SHOW at x = 290, then 0
    // for HIDE at x = 460. The same v decides whether the Chosen panel goes to os.Yes or os.No, so
    // the three have to stay in agreement.
    for (int v = 1; v >= 0; --v) {
        float x = v ? 290 : 460;
        auto& b = quiet(theme::button(fpsRow, v ? "FpsShow" : "FpsHide", v ? "SHOW" : "HIDE", {0, 0.5f}, {160, 60},
                                      {x, 0}, ButtonStyle::Ghost));
        b.onClick.add([osr, v] {
            if (auto* o = osr.tryGet()) o->FpsClick(v);
        });
        auto& on = theme::panel(b.object(), "Chosen", {0.5f, 0.5f}, {160, 60}, {0, 0}, theme::color::accent);
        on.outlineColor = theme::color::accentDark;
        // The Chosen panel covers its whole button, so it has to let the pointer through for the
        // button to stay clickable.
        on.raycastTarget = false;
        theme::label(on.object(), "Text", v ? "SHOW" : "HIDE", theme::type::body, theme::color::ink,
                     TextAnchor::MiddleCenter, true);
        (v ? os.Yes : os.No) = on.objectRef();
    }

    // Language.
    Object& lang = page(holder, "LanguagePage");
    auto& lm = lang.add<LanguageManager>();
    Object& flags = ui::node("Languages", lang);
    ui::rectOf(flags).stretch(20, 0, 20, 0);
    theme::columns(flags, 4, {220, 64}, 14);
    // Rounds up to whole rows of four: 20 languages make 5 rows and 21 make 6. Five rows are 5 *
    // 64 + 4 * 14 = 376 deep, plus 6 for the selector's overhang, 382 in all. The 4, 64 and 14
    // repeat the grid's own settings above and must follow them.
    const int languageRows = (i18n::languageCount + 3) / 4;
    const float languageDepth = float(languageRows) * 64 + float(languageRows - 1) * 14 + 6;  // and the selector
    // Button i stands for language i of the i18n tables, and its image is added to countryflag at
    // the same position, so the loop must run in table order without skipping any.
    for (int i = 0; i < i18n::languageCount; ++i) {
        auto& b = quiet(theme::button(flags, std::string("Language_") + i18n::codes[size_t(i)], "", {0.5f, 0.5f},
                                      {220, 64}, {0, 0}, ButtonStyle::Ghost));
        auto& t = theme::label(b.object(), "Name", i18n::nativeNames[size_t(i)], theme::type::body, theme::color::ink,
                               TextAnchor::MiddleCenter, true);
        // Each name is written in its own language, so the label carries that language's shaping
        // tag instead of following the one chosen for the menu.
        t.language = i18n::shapingTags[size_t(i)];
        // The label's font is replaced just for languages whose script needs another one; the rest
        // keep what the theme gave them.
        if (i18n::scriptFont(i, true) != "Noto Sans Bold") t.font = i18n::scriptFont(i, true);
        ui::rectOf(t.object()).stretch(10, 4, 10, 4);
        Ref<LanguageManager> lr(lm);
        Ref<SelectedSettings> tr(tabs);
        // The language is selected first and the tab second, because the first step puts the tabs
        // back to the start. The 4 is LANGUAGE's position in the tab names. Both references are
        // checked when clicked, so a component that is gone is skipped.
        b.onClick.add([lr, tr, i] {
            if (auto* l = lr.tryGet()) l->SelectLanguage(i);
            // The canvas comes back on its first tab: stay on the language page.
            if (auto* t = tr.tryGet()) t->SelectPanel(4);
        });
        lm.countryflag.push_back(Ref<Image>(*b.object().get<Image>()));
    }
    // A frame without a fill: the colour is fully transparent and just the outline shows. At 232
    // by 76 it reaches 6 beyond a 220 by 64 button on every side, the same as the outline's width.
    auto& selector = theme::panel(flags, "Selector", {0.5f, 0.5f}, {232, 76}, {0, 0}, Color(1, 1, 1, 0));
    selector.outlineColor = theme::color::accent;
    selector.outlineWidth = 6;
    selector.raycastTarget = false;
    // The selector is a child of the grid, so without this the layout would give it a cell of its
    // own and shift it away from the button it should surround.
    selector.object().add<LayoutElement>().ignoreLayout = true;
    lm.selectorSprite = Ref<Image>(selector);

    // Must be in the order of the tab names, since SelectPanel is called with an index into them.
    tabs.panels = {gfx.ref(), perf.ref(), ctl.ref(), oth.ref(), lang.ref()};
    // Sits on the card itself, which stays active whichever page is open; on a page it would stop
    // running as soon as another tab was chosen.
    auto& fit = body->add<CardFitsPage>();
    fit.card = body->ref();
    // Read once, before the component first moves the card: dialogue() placed it at -10. The
    // height of 620 given at the top is just a starting value, replaced as soon as a page is open.
    fit.centreY = ui::rectOf(*body).anchoredPosition.y;
    fit.pages = {{gfx.ref(), gfxDepth},
                 {perf.ref(), trafficDepth},
                 {ctl.ref(), controlsDepth},
                 {oth.ref(), otherDepth},
                 {lang.ref(), languageDepth}};
    return root;
}

// Besides building the dialogue this registers it with the manager: the close callback hides
// whatever characterSelection refers to, which is set at the end of this function.
Object& profile(Object& safe, MenuManager& menu) {
    Object* body = nullptr;
    Ref<MenuManager> m(menu);
    Object& root = dialogue(
        safe, "ProfilePanel", "PROFILE", {720, 400},
        [m] {
            if (auto* mm = m.tryGet()) {
                if (mm->characterSelection) mm->characterSelection->setActive(false);
                mm->PositiveBtnClick();
            }
        },
        &body);
    auto& cap = theme::label(*body, "Caption", "YOUR NAME", theme::type::caption, theme::color::inkSoft,
                             TextAnchor::MiddleLeft, true);
    ui::rectOf(cap.object()).setAnchor({0, 1}, {400, 30}, {40, -100});
    auto& box = theme::panel(*body, "NameField", {0.5f, 1}, {640, 72}, {0, -136}, theme::color::white);
    auto& field = box.object().add<InputField>();
    field.targetGraphic = Ref<Graphic>(box);
    // The limit comes from the manager, so the box cannot take a longer name than the manager's
    // own maximum.
    field.characterLimit = MenuManager::maxNameLength;
    // Any text: the made-up name has digits and an underscore, and the store drops control characters.
    field.contentType = InputField::ContentType::Standard;
    auto& text =
        theme::label(box.object(), "Text", "", theme::type::heading, theme::color::ink, TextAnchor::MiddleLeft);
    ui::rectOf(text.object()).stretch(20, 6, 20, 6);
    field.textComponent = Ref<Text>(text);
    theme::fieldAids(field, text);
    auto& hint = theme::label(*body, "Hint", "Tap the box to type a new name, then save it.", theme::type::caption,
                              theme::color::inkSoft, TextAnchor::MiddleLeft);
    ui::rectOf(hint.object()).setAnchor({0, 1}, {640, 30}, {40, -220});
    auto& save = theme::button(*body, "SaveName", "SAVE", {1, 0}, {220, 72}, {-36, 32}, ButtonStyle::Confirm);
    // Listeners are added in the order they matter: the name is changed first, then the common
    // button click follows. Neither one closes the dialogue here.
    save.onClick.add(&menu, &MenuManager::ChangeCharacterName);
    save.onClick.add(&menu, &MenuManager::PositiveBtnClick);
    auto& look = theme::button(*body, "ChangeLook", "CHANGE LOOK", {0, 0}, {260, 72}, {36, 32}, ButtonStyle::Secondary);
    look.onClick.add(&menu, &MenuManager::showCharacterCustomizationPanel);
    menu.characterSelection = root.ref();
    // The manager gets the box, the object that carries the InputField, and not the text label
    // inside it.
    menu.characterNameField = box.objectRef();
    return root;
}

// Returns the holder and not the dialogue. The holder stays active while the dialogue inside it is
// hidden, so the two components on it and the notice are not switched off with the dialogue.
// Showing and hiding goes through FreeCoinsUI.
Object& freeCoins(Object& safe, MenuManager& menu, Object& opener) {
    Object* body = nullptr;
    Object& holder = ui::node("FreeCoins", safe);
    ui::rectOf(holder).stretch();
    // This variable has the name of the ui namespace. Calls such as ui::rectOf still work below,
    // because C++ ignores variables when it looks up a name before "::".
    auto& ui = holder.add<FreeCoinsUI>();
    auto& script = holder.add<FreeCoinsScript>();
    ui.FreeCoinsssScript = Ref<FreeCoinsScript>(script);
    // Taken from the manager once, at build time, so the manager's own must be set before this
    // function is called.
    ui._CoinsAnim = menu._CoinsAnim;
    Ref<FreeCoinsUI> uir(ui);
    Object& root = dialogue(
        holder, "FreeCoinsDialogue", "FREE COINS", {900, 440},
        [uir] {
            if (auto* u = uir.tryGet()) u->FreeCoins_CrossBtn_Click();
        },
        &body);
    ui.FreeCoinsDialogue = root.ref();
    // Three offers side by side: the hourly coins and the two videos.
    struct Offer {
        const char* name;
        // Just the text on the card. The amount is not passed to any component, and the "+100",
        // "+500" and "+1000" labels further down are written out separately, so a changed reward
        // has to be changed in those places as well.
        const char* amount;
        const char* caption;
    };
    Offer offers[] = {
        {"Hourly", "100", "EVERY HOUR"}, {"Video1", "500", "WATCH A VIDEO"}, {"Video2", "1000", "SECOND VIDEO"}};
    for (int i = 0; i < 3; ++i) {
        // The factor i - 1 puts the cards at -280, 0 and 280 around the middle. At 260 wide they
        // have gaps of 20 and span 820 of the dialogue's 900.
        auto& card = theme::panel(*body, offers[i].name, {0.5f, 0.5f}, {260, 280}, {float(i - 1) * 280.f, -30},
                                  theme::color::white);
        auto& coin = theme::panel(card.object(), "Coin", {0.5f, 1}, {72, 72}, {0, -22}, theme::color::accent);
        coin.cornerRadius = 36;
        coin.outlineColor = theme::color::accentDark;
        coin.outlineWidth = 5;
        coin.raycastTarget = false;
        auto& amount = theme::label(card.object(), "Amount", offers[i].amount, theme::type::title, theme::color::ink,
                                    TextAnchor::MiddleCenter, true);
        ui::rectOf(amount.object()).setAnchor({0.5f, 1}, {240, 52}, {0, -104});
        auto& cap = theme::label(card.object(), "Caption", offers[i].caption, theme::type::caption,
                                 theme::color::inkSoft, TextAnchor::MiddleCenter, true);
        ui::rectOf(cap.object()).setAnchor({0.5f, 1}, {240, 28}, {0, -156});
        // Makes a video card's hidden COLLECTED panel in the place of its watch button. It
        // captures the current card by reference, so it must be used within the same pass of the
        // loop.
        auto done = [&](const char* nm) -> Object& {
            auto& d = theme::panel(card.object(), nm, {0.5f, 0}, {220, 64}, {0, 18}, Color::hex(0xdfe7dc));
            d.outlineColor = theme::color::go;
            d.raycastTarget = false;
            theme::label(d.object(), "Text", "COLLECTED", theme::type::body, theme::color::go, TextAnchor::MiddleCenter,
                         true);
            d.object().setActive(false);
            return d.object();
        };
        if (i == 0) {
            auto& collect = theme::button(card.object(), "CollectFreeCoins", "COLLECT", {0.5f, 0}, {220, 64}, {0, 18},
                                          ButtonStyle::Confirm);
            collect.onClick.add(&ui, &FreeCoinsUI::GetFreeCoinsRewards);
            ui.CollectFreeCoinBtn = collect.objectRef();
            // Has the same size and place as the collect button and starts hidden, so the two are
            // meant to be swapped and not shown together. The time label is its child and appears
            // with it.
            auto& wait =
                theme::panel(card.object(), "CollectWaiting", {0.5f, 0}, {220, 64}, {0, 18}, Color::hex(0xe6e2d8));
            wait.raycastTarget = false;
            auto& tt = theme::label(wait.object(), "Time", "", theme::type::body, theme::color::inkSoft,
                                    TextAnchor::MiddleCenter, true);
            ui.TimeShow = Ref<Text>(tt);
            wait.object().setActive(false);
            ui.CollectFreeCoinWaitingBtn = wait.objectRef();
            // The coins that fly in when collected.
            auto& fx = theme::label(card.object(), "CoinsAdded", "+100", theme::type::title, theme::color::go,
                                    TextAnchor::MiddleCenter, true);
            ui::rectOf(fx.object()).setAnchor({0.5f, 1}, {110, 44}, {78, -34});
            fx.object().add<DisableObjecta>();
            theme::popIn(fx.object());
            fx.object().setActive(false);
            ui.CoinsMoveAnimFreeCoins = fx.objectRef();
        } else {
            auto& watch = theme::button(card.object(), i == 1 ? "WatchVideo1" : "WatchVideo2", "WATCH", {0.5f, 0},
                                        {220, 64}, {0, 18}, ButtonStyle::Secondary);
            // Copied into the click handler, as this local is gone by the time of a click. The two
            // watch buttons run the same method and differ in this number alone.
            int id = i == 1 ? 19 : 20;
            watch.onClick.add([uir, id] {
                if (auto* u = uir.tryGet()) u->RewardedAdShow_1(id);
            });
            (i == 1 ? ui.WatchVideoCoinBtn1 : ui.WatchVideoCoinBtn2) = watch.objectRef();
            (i == 1 ? ui.WatchVideoCoincollected1 : ui.WatchVideoCoincollected2) =
                done(i == 1 ? "Collected1" : "Collected2").ref();
            auto& fx = theme::label(card.object(), "CoinsAdded", i == 1 ? "+500" : "+1000", theme::type::title,
                                    theme::color::go, TextAnchor::MiddleCenter, true);
            ui::rectOf(fx.object()).setAnchor({0.5f, 1}, {110, 44}, {78, -34});
            fx.object().add<DisableObjecta>();
            theme::popIn(fx.object());
            fx.object().setActive(false);
            (i == 1 ? ui.CoinsMoveAnimVideo1 : ui.CoinsMoveAnimVideo2) = fx.objectRef();
            // The second video starts locked: this panel is visible from the start and the watch
            // button beneath it is hidden, the reverse of the first video's card. FreeCoinsUI
            // holds references to both and can swap them.
            if (i == 2) {
                auto& locked =
                    theme::panel(card.object(), "Video2Locked", {0.5f, 0}, {220, 64}, {0, 18}, Color::hex(0xe6e2d8));
                locked.raycastTarget = false;
                theme::label(locked.object(), "Text", "AFTER THE FIRST", theme::type::caption, theme::color::inkSoft,
                             TextAnchor::MiddleCenter, true);
                ui.WatchVideoCoinWaitingBtn2 = locked.objectRef();
                watch.object().setActive(false);
            }
        }
    }
    auto& vt =
        theme::label(*body, "VideoTime", "", theme::type::caption, theme::color::inkSoft, TextAnchor::MiddleCenter);
    ui::rectOf(vt.object()).setAnchor({0.5f, 0}, {600, 28}, {0, 10});
    ui.VideoTimeShow = Ref<Text>(vt);
    // The message shown when no video can be had.
    ui.VideoNotAvailbleMSG =
        theme::notice(holder, "VideoNotAvailable", "No video is available right now.", {0.5f, 0}, {560, 70}, {0, 60})
            .ref();
    // The badge on the top bar's button while the hourly coins wait to be collected.
    auto& dot = theme::panel(opener, "Badge", {1, 1}, {22, 22}, {4, 4}, theme::color::stop);
    // Half of the 22 by 22 size, which makes the badge a circle. It is a child of the opener, so
    // it moves and hides with that button and not with the dialogue.
    dot.cornerRadius = 11;
    dot.outlineColor = theme::color::white;
    dot.outlineWidth = 3;
    dot.raycastTarget = false;
    dot.object().setActive(false);
    ui.NotificatoionVec = dot.objectRef();
    // An opener without a Button still gets the badge, but then nothing here opens the dialogue
    // from it.
    if (auto b = opener.get<Button>()) b->onClick.add(&ui, &FreeCoinsUI::FreeCoinsBtn_Click);
    return holder;
}

Object& exitQuestion(Object& safe, MenuManager& menu) {
    Object* body = nullptr;
    Ref<MenuManager> m(menu);
    Object& root = dialogue(
        safe, "ExitMenu", "LEAVE THE GAME?", {640, 300},
        [m] {
            // exitPanel takes 1 for staying and 0 for leaving. Closing the question, by its button
            // or by Escape, therefore counts as the same answer as STAY.
            if (auto* mm = m.tryGet()) mm->exitPanel(1);
        },
        &body);
    // Between the question and its answers, what leaving keeps.
    auto& kept = theme::label(*body, "Kept", "Your coins and progress are saved.", theme::type::body,
                              theme::color::inkSoft, TextAnchor::MiddleLeft);
    ui::rectOf(kept.object()).setAnchor({0, 1}, {568, 56}, {36, -96});
    auto& stay = theme::button(*body, "Stay", "STAY", {0, 0}, {240, 72}, {40, 36}, ButtonStyle::Secondary);
    stay.onClick.add([m] {
        if (auto* mm = m.tryGet()) mm->exitPanel(1);
    });
    auto& leave = theme::button(*body, "Quit", "QUIT", {1, 0}, {240, 72}, {-40, 36}, ButtonStyle::Danger);
    leave.onClick.add([m] {
        if (auto* mm = m.tryGet()) mm->exitPanel(0);
    });
    // Gives the manager the whole dialogue with its dimmer, so hiding this object takes away
    // everything built here.
    menu.exitmenu = root.ref();
    return root;
}

}  // namespace hy::content::scenes::menuscreens
