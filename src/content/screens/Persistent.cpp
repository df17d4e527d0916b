#include "content/screens/Persistent.h"

#include "content/screens/SaveNotice.h"
#include "content/screens/Theme.h"
#include "content/sounds/Sounds.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/levels/AudioManager.h"
#include "game/levels/keepWhileTransitioning.h"
#include "game/startup/AdsCallerManager.h"

namespace hy::content {

namespace {
const char* kHints[] = {
    "Reverse slowly: the trailer turns the other way to the wheel.",
    "Brake early with a loaded trailer: it pushes.",
    "Follow the arrow on the road and the line on the map.",
    "Park inside the marked bay, straight, to finish a level.",
    "Fuel and repair stations cost coins; a careful driver needs fewer stops.",
};

/// A loading picture: a dusk gradient with a road and a truck silhouette crossing it.
Object& loadingPicture(Object& parent, int n) {
    Color tops[] = {Color::hex(0x1f3b66), Color::hex(0x3a2f5c), Color::hex(0x24534f)};
    Color bottoms[] = {Color::hex(0xf0a35e), Color::hex(0xe07a5f), Color::hex(0xe9c46a)};
    Object& pic = ui::node("LoadingScreen" + std::to_string(n), parent);
    ui::rectOf(pic).stretch();
    auto& bg = pic.add<Image>();
    bg.texture = theme::gradient(tops[n % 3], bottoms[n % 3]);
    bg.raycastTarget = true;  // the picture swallows taps
    Object& road = ui::node("Road", pic);
    ui::rectOf(road).anchorMin = {0, 0};
    ui::rectOf(road).anchorMax = {1, 0.22f};
    ui::rectOf(road).sizeDelta = {0, 0};
    road.add<Image>().color = Color::hex(0x23262e);
    Object& line = ui::node("Line", road);
    ui::rectOf(line).anchorMin = {0, 0.55f};
    ui::rectOf(line).anchorMax = {1, 0.6f};
    ui::rectOf(line).sizeDelta = {0, 0};
    line.add<Image>().color = Color(0.95f, 0.85f, 0.4f, 0.8f);
    // Truck: trailer, cab, wheels.
    float x = 0.3f + 0.2f * float(n);
    auto block = [&](const char* name, Vec2 anchor, Vec2 size, Color c, float r) {
        auto& img = theme::panel(pic, name, anchor, size, {0, 0}, c);
        img.cornerRadius = r;
        img.outlineWidth = 0;
        img.raycastTarget = false;
        return &img;
    };
    block("Trailer", {x, 0.33f}, {330, 120}, Color::hex(0x14171f), 8);
    block("Cab", {x + 0.16f, 0.31f}, {110, 104}, Color::hex(0x14171f), 16);
    for (float wx : {-0.1f, -0.04f, 0.08f, 0.19f}) block("Wheel", {x + wx, 0.22f}, {46, 46}, Color::hex(0x0b0c10), 23);
    return pic;
}
}  // namespace

Object& makePersistentObjects() {
    static Ref<Object> made;
    if (made) return *made;

    Object& sound = Object::create("AudioManager");
    sound.dontDestroyOnLoad();
    sound.addWith<AudioManager>([](AudioManager& a) {
        auto table = sounds::soundTable();
        a.sounds.assign(table.begin(), table.end());
    });

    Object& cover = theme::canvas("LoadingScreenCanvas", 100);
    cover.dontDestroyOnLoad();
    auto& k = cover.add<keepWhileTransitioning>();
    for (int i = 0; i < 3; ++i) {
        Object& p = loadingPicture(cover, i);
        p.setActive(false);
        k.loadingScreen.push_back(p.ref());
    }
    Object& others = ui::node("OtherObjects", cover);
    ui::rectOf(others).stretch();
    k.OtherObjects = others.ref();
    auto& title = theme::label(others, "Loading", "LOADING", theme::type::title, theme::color::white,
                               TextAnchor::UpperLeft, true);
    ui::rectOf(title.object()).stretch(48, 0, 48, 40);
    title.shadowColor = Color(0, 0, 0, 0.4f);
    for (size_t i = 0; i < std::size(kHints); ++i) {
        auto& h = theme::panel(others, "Hint" + std::to_string(i), {0.5f, 0.08f}, {900, 64}, {0, 0},
                               Color(0.06f, 0.08f, 0.12f, 0.72f));
        h.outlineWidth = 0;
        theme::label(h.object(), "Text", kHints[i], theme::type::body, theme::color::white);
        h.object().setActive(false);
        k.hint.push_back(h.objectRef());
    }
    auto& tap = theme::button(cover, "TapToContinue", "TAP TO CONTINUE", {0.5f, 0.5f}, {380, 80});
    tap.key = input::Key::Space;
    tap.onClick.add(&k, &keepWhileTransitioning::TapToContinueFunction);
    tap.object().setActive(false);
    k.TapToContinue = tap.objectRef();
    Object& black = ui::node("quickBlackScreen", cover);
    ui::rectOf(black).stretch();
    black.add<Image>().color = Color(0, 0, 0, 1);
    black.setActive(false);
    k.quickBlackScreen = black.ref();
    auto& job = theme::panel(cover, "OWLoadingPanel", {0.5f, 0.5f}, {520, 120});
    theme::label(job.object(), "Text", "Starting the job…", theme::type::heading);
    job.object().setActive(false);
    k.OWLoadingPanel = job.objectRef();

    // A notice over everything while progress cannot be saved.
    Object& noticeCanvas = theme::canvas("NoticeCanvas", 200);
    noticeCanvas.dontDestroyOnLoad();
    auto& notice = noticeCanvas.add<SaveNotice>();
    auto& bar = theme::panel(noticeCanvas, "SaveProblem", {0.5f, 1}, {980, 54}, {0, -12}, theme::color::stop);
    bar.outlineWidth = 0;
    bar.raycastTarget = false;
    auto& barText = theme::label(bar.object(), "Text", "", theme::type::body, theme::color::white);
    notice.panel = bar.objectRef();
    notice.label = Ref<Text>(barText);
    bar.object().setActive(false);

    Object& ads = Object::create("AdsCallerManager");
    ads.dontDestroyOnLoad();
    ads.setActive(false);
    auto& a = ads.add<AdsCallerManager>();
    auto& na = theme::panel(cover, "VideoNotAvailable", {0.5f, 0.5f}, {560, 220});
    theme::label(na.object(), "Text", "No video is available right now.", theme::type::heading);
    ui::rectOf(na.object().findChild("Text")->get<Text>()->object()).stretch(20, 70, 20, 20);
    auto& ok = theme::button(na.object(), "Ok", "OK", {0.5f, 0.0f}, {160, 56}, {0, 24}, theme::ButtonStyle::Confirm);
    Ref<Object> naRef = na.objectRef();
    ok.onClick.add([naRef] {
        if (naRef) naRef->setActive(false);
    });
    na.object().setActive(false);
    a.VideoNotAvailblePanel = na.objectRef();
    made = ads.ref();
    return ads;
}

}  // namespace hy::content
