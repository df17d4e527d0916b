// The first scene: device check, consent, intro clips and the continue button.
#include "content/scenes/ClipAnimation.h"
#include "content/scenes/Scenes.h"
#include "content/screens/Persistent.h"
#include "content/screens/Theme.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/VideoPlayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/startup/ConsentForm.h"
#include "game/startup/ConsentManager.h"
#include "game/startup/CountrySpecificConditions.h"
#include "game/startup/DeviceChecker.h"
#include "game/startup/MyLumetraScript.h"
#include "game/startup/QuorraInitial.h"
#include "game/startup/SplashScript.h"
#include "game/startup/onEndVideo.h"
#include "services/Settings.h"

namespace hy::content::scenes {

namespace {

/// The game's mark: a yellow rounded badge with the name under it.
Object& gameMark(Object& parent, float scale) {
    Object& mark = ui::node("GameMark", parent);
    ui::rectOf(mark).setAnchor({0.5f, 0.58f}, Vec2(520, 260) * scale);
    auto& badge = theme::panel(mark, "Badge", {0.5f, 0.72f}, Vec2(150, 110) * scale, {0, 0}, theme::color::accent);
    badge.outlineColor = theme::color::accentDark;
    badge.outlineWidth = 4 * scale;
    // A truck in side view, from rounded blocks: trailer, cab, two wheels.
    auto& trailer =
        theme::panel(badge.object(), "Trailer", {0.38f, 0.58f}, Vec2(78, 34) * scale, {0, 0}, theme::color::night);
    trailer.cornerRadius = 5 * scale;
    trailer.outlineWidth = 0;
    auto& cab = theme::panel(badge.object(), "Cab", {0.8f, 0.56f}, Vec2(30, 28) * scale, {0, 0}, theme::color::night);
    cab.cornerRadius = 6 * scale;
    cab.outlineWidth = 0;
    for (float x : {0.27f, 0.52f, 0.82f}) {
        auto& w = theme::panel(badge.object(), "Wheel", {x, 0.3f}, Vec2(18, 18) * scale, {0, 0}, theme::color::ink);
        w.cornerRadius = 9 * scale;
        w.outlineWidth = 3 * scale;
        w.outlineColor = theme::color::paper;
    }
    auto& name = theme::label(mark, "Name", "HAULYARD", theme::type::display * scale, theme::color::white,
                              TextAnchor::MiddleCenter, true);
    ui::rectOf(name.object()).setAnchor({0.5f, 0.18f}, Vec2(520, 80) * scale);
    name.shadowColor = Color(0, 0, 0, 0.35f);
    return mark;
}

void build(SceneBuild&) {
    Object& root = Object::create("FirstScene");

    Object& ui = theme::canvas("SplashCanvas", 0, &root);
    Object& safe = ui::node("Safe", ui);
    ui::rectOf(safe).stretch();
    safe.add<SafeArea>();
    theme::backdrop(ui, "Backdrop");
    ui.child(1)->setSiblingIndex(0);  // the backdrop draws first

    Object& gameIcon = gameMark(safe, 1);
    auto& loading = theme::label(safe, "LoadingText", "Loading…", theme::type::body, Color(1, 1, 1, 0.8f));
    ui::rectOf(loading.object()).setAnchor({0.5f, 0.2f}, {400, 40});

    auto& cont = theme::button(safe, "ClicktoContinue", "TAP TO CONTINUE", {0.5f, 0.2f}, {360, 72});
    cont.key = input::Key::Space;
    cont.object().setActive(false);

    // The longer wait on later starts; a tap on it continues at once.
    auto& waiting =
        theme::panel(safe, "WaitingForAppOpenPanel", {0.5f, 0.2f}, {420, 64}, {0, 0}, Color(1, 1, 1, 0.12f));
    waiting.outlineWidth = 0;
    theme::label(waiting.object(), "Text", "Getting the yard ready…", theme::type::body, theme::color::white);
    auto& waitTap = waiting.object().add<EventTrigger>();
    waiting.object().setActive(false);

    // Privacy and terms, small at the foot.
    auto& privacy =
        theme::button(safe, "Privacy", "Privacy", {0.0f, 0.0f}, {150, 40}, {24, 20}, theme::ButtonStyle::Ghost);
    auto& terms =
        theme::button(safe, "Terms", "Terms of use", {1.0f, 0.0f}, {180, 40}, {-24, 20}, theme::ButtonStyle::Ghost);
    // The pages are the maker's web site's; without one set there is nothing to open.
    privacy.object().setActive(!services::settings().siteAddress.empty());
    terms.object().setActive(!services::settings().siteAddress.empty());

    // The built-in consent form: asked only when some service is set to contact a host.
    Object& formHolder = ui::node("ConsentForm", ui);
    ui::rectOf(formHolder).stretch();
    auto& form = formHolder.add<ConsentForm>();
    Object& formPanel = ui::node("ConsentPanel", formHolder);
    ui::rectOf(formPanel).stretch();
    theme::dimmer(formPanel, "Dim");
    auto& card = theme::panel(formPanel, "Card", {0.5f, 0.56f}, {720, 340});
    theme::popIn(card.object());
    auto& formTitle = theme::label(card.object(), "Title", "BEFORE YOU PLAY", theme::type::heading, theme::color::ink,
                                   TextAnchor::MiddleCenter, true);
    ui::rectOf(formTitle.object()).setAnchor({0.5f, 1}, {660, 56}, {0, -44});
    // What would be sent, and where: one entry for each service that has a host.
    std::string uses;
    const auto& cfg = services::settings();
    auto use = [&](const std::string& host, const char* what) {
        if (host.empty()) return;
        uses += (uses.empty() ? "" : "; ") + std::string(what) + " to " + host;
    };
    use(cfg.ads.mediationHost, "ad requests");
    use(cfg.ads.primaryHost, "ad requests");
    use(cfg.analytics.host, "play statistics");
    use(cfg.attribution.host, "install and ad reports");
    use(cfg.consentHost, "this choice");
    use(cfg.countryHost, "a look-up of your country");
    auto& formText = theme::label(card.object(), "Text",
                                  "This copy of the game is set up to send " + uses +
                                      ". Nothing is sent unless you allow it, and you can play either way.",
                                  theme::type::body, theme::color::inkSoft, TextAnchor::UpperCenter);
    ui::rectOf(formText.object()).stretch(40, 110, 40, 96);
    auto& allow =
        theme::button(card.object(), "Allow", "ALLOW", {0.5f, 0}, {240, 64}, {130, 32}, theme::ButtonStyle::Confirm);
    auto& decline = theme::button(card.object(), "Decline", "NO, THANKS", {0.5f, 0}, {240, 64}, {-130, 32},
                                  theme::ButtonStyle::Secondary);
    allow.onClick.add(&form, &ConsentForm::Allow);
    decline.onClick.add(&form, &ConsentForm::Decline);
    form.Panel = formPanel.ref();
    formPanel.setActive(false);

    // The consent step's own continue button, shown only while a consent form is required.
    auto& consentBtn = theme::button(safe, "ConsentContinue", "CONTINUE", {0.5f, 0.1f}, {260, 60});
    consentBtn.object().setActive(false);

    // Intro clips over everything.
    Object& clips = theme::canvas("IntroCanvas", 10, &root);
    auto makeClip = [&](const std::string& name, float length, bool last) -> Object& {
        Object& c = ui::node(name, clips);
        ui::rectOf(c).stretch();
        theme::backdrop(c, "Backdrop", Color::hex(0x0b1222), Color::hex(0x1b2b4a));
        c.add<CanvasGroup>();
        auto& v = c.add<VideoPlayer>();
        v.length = length;
        auto& e = c.add<onEndVideo>();
        e.video = Ref<VideoPlayer>(v);
        e.isLastVideo = last;
        auto& anim = c.add<ClipAnimation>();
        anim.player = Ref<VideoPlayer>(v);
        c.setActive(false);
        return c;
    };
    Object& company = makeClip("CompanyIcon", 1.6f, false);
    {
        auto& t = theme::label(company, "Maker", "a yard of our own", theme::type::title, theme::color::white,
                               TextAnchor::MiddleCenter, true);
        company.get<content::ClipAnimation>()->logo = t.objectRef();
    }
    Object& intro = makeClip("GameIntro", 2.2f, true);
    // At the size and place of the first screen's own mark, so that the hand-over does not jump.
    intro.get<content::ClipAnimation>()->logo = gameMark(intro, 1).ref();
    company.get<onEndVideo>()->nextVideo = intro.ref();

    // Controllers. The ad manager, the sound player and the loading screen live for the whole run.
    Object& ads = content::makePersistentObjects();
    Object& country = Object::create("CountryCheck", &root);
    country.add<CountrySpecificConditions>();
    country.setActive(false);
    Object::create("Attribution", &root).add<MyLumetraScript>();

    Object& splashObj = Object::create("Splash", &root);
    splashObj.setActive(false);
    auto& splash = splashObj.add<SplashScript>();
    splash.siteAddress = services::settings().siteAddress;
    Object& analyticsObj = Object::create("AnalyticsStart", &splashObj);
    auto& qr = analyticsObj.add<QuorraInitial>();
    qr.setEnabled(false);
    splash.QRinit = Ref<Component>(qr);
    splash.CompanyIcon = company.ref();
    splash.GameIcon = gameIcon.ref();
    splash.LoadingText = loading.objectRef();
    splash.ClicktoContinue = cont.objectRef();
    splash.WaitingForAppOpenPanel = waiting.objectRef();
    splash.AdscallerManager = ads.ref();
    Object& consentObj = Object::create("Consent", &splashObj);
    auto& consent = consentObj.add<ConsentManager>();
    consent._SplashScript = Ref<SplashScript>(splash);
    consent.ClickToContinueBtn = consentBtn.objectRef();
    consentBtn.onClick.add(&consent, &ConsentManager::ContinueBtnClicked);

    cont.onClick.add(&splash, &SplashScript::MenuLoad);
    // A tap on the wait goes on into the game, as a tap on the button that takes its place would: it only put
    // the button there, under the finger, to be tapped a second time.
    waitTap.onPointerClickEvent.add(&splash, &SplashScript::Continue);
    waitTap.onPointerClickEvent.add(&splash, &SplashScript::MenuLoad);
    privacy.onClick.add(&splash, &SplashScript::PrivacyPolicyClick);
    terms.onClick.add(&splash, &SplashScript::TermsofUseClick);
    // When the intro has played it goes, so that nothing invisible lies over the buttons.
    intro.get<VideoPlayer>()->loopPointReached.add([s = Ref<SplashScript>(splash), clip = intro.ref()](VideoPlayer*) {
        if (clip) clip->setActive(false);
        if (auto* p = s.tryGet()) p->ShowAppopenAd();
    });

    Object& checkerObj = Object::create("DeviceChecker", &root);
    auto& checker = checkerObj.add<DeviceChecker>();
    checker.SplashScripts = splashObj.ref();
    checker.CountryDetection = country.ref();
}

}  // namespace

void registerSplash() { hy::scenes::add("Splash", index::Splash, build); }

}  // namespace hy::content::scenes
