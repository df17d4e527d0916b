#include "content/screens/Persistent.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/screens/ReviewCard.h"
#include "content/screens/RewardedVideo.h"
#include "content/screens/SaveNotice.h"
#include "content/screens/Theme.h"
#include "content/sounds/Sounds.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/levels/AudioManager.h"
#include "game/levels/keepWhileTransitioning.h"
#include "game/menu/language/RightToLeftLayout.h"
#include "game/startup/AdsCallerManager.h"
#include "game/startup/ShowReviewManager.h"

namespace hy::content {

namespace {
const char* kHints[] = {
    "Reverse slowly: the trailer turns the other way to the wheel.",
    "Brake early with a loaded trailer: it pushes.",
    "Follow the arrow on the road and the line on the map.",
    "Park inside the marked bay, straight, to finish a level.",
    "Fuel and repair stations cost coins; a careful driver needs fewer stops.",
};

/// A rounded block of a picture, `size` pixels, its `pivot` at `pos` pixels from the point `anchor` of the parent.
Image& pictureBlock(Object& parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size, Color c,
                    float r) {
    Object& o = ui::node(name, parent);
    auto& rt = ui::rectOf(o);
    rt.anchorMin = rt.anchorMax = anchor;
    rt.pivot = pivot;
    rt.sizeDelta = size;
    rt.anchoredPosition = pos;
    auto& img = o.add<Image>();
    img.color = c;
    img.cornerRadius = r;
    img.raycastTarget = false;
    return img;
}

/// A block placed by its bottom-left corner in pixels from the parent's.
Image& block(Object& parent, const std::string& name, Vec2 pos, Vec2 size, Color c, float r) {
    return pictureBlock(parent, name, {0, 0}, {0, 0}, pos, size, c, r);
}

/// A block standing at a fraction `fx` of the parent's width, on the line at fraction `fy` of its height.
Image& standing(Object& parent, const std::string& name, float fx, float fy, Vec2 size, Color c, float r) {
    return pictureBlock(parent, name, {fx, fy}, {0.5f, 0}, {0, 0}, size, c, r);
}

/// The loading screen's signs of life: a bar that fills as the loads behind the cover report progress and
/// a ring of dots that turns every frame drawn, whether or not a load has reported.
class LoadingProgress : public Component {
public:
    Ref<RectTransform> fill;
    std::vector<Ref<Image>> dots;
    /// Dots a second that the lit one steps on by.
    float speed = 10;

protected:
    void onUpdate() override {
        // The wall clock, as the game's time may stand still while the cover is up.
        const float dt = std::min(time::unscaledDeltaTime(), 0.25f);
        const auto k = keepWhileTransitioning::instance;
        if (auto* f = fill.tryGet()) f->anchorMax = {k ? k->progress() : 0.f, 1};
        turn_ = std::fmod(turn_ + dt * speed, float(dots.size()));
        for (size_t i = 0; i < dots.size(); ++i)
            if (auto* d = dots[i].tryGet()) {
                // Brightest at the lit dot, fading along the ones it has passed.
                const float behind = std::fmod(turn_ - float(i) + float(dots.size()), float(dots.size()));
                d->color.a = 0.2f + 0.8f * std::max(0.f, 1 - behind / 4);
            }
    }

private:
    float turn_ = 0;
};

/// A tractor with a box trailer, facing right, in silhouette against the evening sky; 560 by 200 pixels.
void truckSilhouette(Object& parent, float fx) {
    const Color body = Color::hex(0x12151c), wheel = Color::hex(0x07080b), hub = Color::hex(0x3a404c);
    const Color glass = Color(1.f, 0.82f, 0.52f, 0.85f);
    Object& truck = ui::node("Truck", parent);
    auto& rt = ui::rectOf(truck);
    rt.anchorMin = rt.anchorMax = {fx, 0};
    rt.pivot = {0.5f, 0};
    rt.sizeDelta = {560, 200};
    rt.anchoredPosition = {0, 52};  // on the near lane
    block(truck, "TrailerChassis", {20, 34}, {360, 14}, body, 4);
    block(truck, "Trailer", {0, 44}, {380, 150}, body, 8);
    block(truck, "TractorChassis", {360, 30}, {196, 16}, body, 4);
    block(truck, "Cab", {398, 34}, {104, 134}, body, 16);
    block(truck, "Hood", {490, 34}, {70, 78}, body, 14);
    block(truck, "Window", {440, 108}, {52, 48}, glass, 8);
    block(truck, "Stack", {404, 160}, {10, 40}, body, 4);
    block(truck, "Lamp", {552, 62}, {8, 14}, Color(1.f, 0.93f, 0.7f, 1), 3);
    for (float x : {70.f, 132.f, 404.f, 462.f, 526.f}) {
        block(truck, "Wheel", {x - 28, 0}, {56, 56}, wheel, 28);
        block(truck, "Hub", {x - 10, 18}, {20, 20}, hub, 10);
    }
}

}  // namespace

/// A loading picture: an evening sky over a town's skyline, a road with a dashed line and a truck on it.
Object& townPicture(Object& parent, int n) {
    Color tops[] = {Color::hex(0x1f3b66), Color::hex(0x3a2f5c), Color::hex(0x24534f)};
    Color bottoms[] = {Color::hex(0xf0a35e), Color::hex(0xe07a5f), Color::hex(0xe9c46a)};
    const float horizon = 0.22f;
    Object& pic = ui::node("LoadingScreen" + std::to_string(n), parent);
    ui::rectOf(pic).stretch();
    auto& bg = pic.add<Image>();
    bg.texture = theme::gradient(tops[n % 3], bottoms[n % 3]);
    bg.raycastTarget = true;  // the picture swallows taps

    standing(pic, "Sun", 0.72f - 0.2f * float(n), horizon - 0.08f, {190, 190}, Color(1.f, 0.9f, 0.68f, 0.9f), 95);
    // The skyline: a hazy far row, then a near row with a lit window here and there.
    const Color far = lerp(bottoms[n % 3], tops[n % 3], 0.55f).withAlpha(1);
    for (int i = 0; i < 14; ++i) {
        const int h = 120 + ((i * 53 + n * 7) % 5) * 30;
        standing(pic, "FarBuilding", (float(i) + 0.25f) / 14.f, horizon, {70, float(h)}, far, 4);
    }
    const Color town = Color::hex(0x191c27);
    for (int i = 0; i < 22; ++i) {
        const int h = 60 + ((i * 37 + n * 11) % 7) * 22;
        const float w = 44 + float((i * 13) % 3) * 18;
        auto& b = standing(pic, "Building", (float(i) + 0.5f) / 22.f, horizon, {w, float(h)}, town, 4);
        if ((i + n) % 3 == 0)
            block(b.object(), "Light", {w * 0.3f, float(h) * 0.6f}, {8, 10}, Color(1.f, 0.85f, 0.5f, 0.8f), 2);
    }
    Object& road = ui::node("Road", pic);
    ui::rectOf(road).anchorMin = {0, 0};
    ui::rectOf(road).anchorMax = {1, horizon};
    ui::rectOf(road).sizeDelta = {0, 0};
    road.add<Image>().color = Color::hex(0x23262e);
    Object& kerb = ui::node("Kerb", road);
    ui::rectOf(kerb).anchorMin = {0, 0.94f};
    ui::rectOf(kerb).anchorMax = {1, 1};
    ui::rectOf(kerb).sizeDelta = {0, 0};
    kerb.add<Image>().color = Color::hex(0x5a5f6b);
    for (int i = 0; i < 16; ++i) {
        Object& dash = ui::node("Dash", road);
        auto& rt = ui::rectOf(dash);
        rt.anchorMin = {float(i) / 16.f, 0.2f};
        rt.anchorMax = {float(i) / 16.f + 0.03f, 0.25f};
        rt.sizeDelta = {0, 0};
        dash.add<Image>().color = Color(0.95f, 0.85f, 0.4f, 0.85f);
    }
    truckSilhouette(pic, 0.35f + 0.15f * float(n));
    return pic;
}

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
        Object& p = townPicture(cover, i);
        p.setActive(false);
        k.loadingScreen.push_back(p.ref());
    }
    Object& others = ui::node("OtherObjects", cover);
    ui::rectOf(others).stretch();
    k.OtherObjects = others.ref();
    others.add<RightToLeftLayout>();
    auto& title = theme::label(others, "Loading", "LOADING", theme::type::title, theme::color::white,
                               TextAnchor::UpperLeft, true);
    ui::rectOf(title.object()).stretch(48, 0, 48, 40);
    title.shadowColor = Color(0, 0, 0, 0.4f);
    // Under the truck on the road: the bar, and the turning ring at its end.
    auto& progress = others.add<LoadingProgress>();
    auto& track = theme::flatPanel(others, "LoadingBar", {0.5f, 0}, {520, 10}, {0, 11}, Color(1, 1, 1, 0.18f), 5);
    auto& fill = theme::flatPanel(track.object(), "Fill", {0, 0}, {0, 0}, {0, 0}, theme::color::accent, 5);
    auto& fillRect = ui::rectOf(fill.object());
    fillRect.anchorMin = {0, 0};
    fillRect.anchorMax = {0, 1};
    fillRect.sizeDelta = {0, 0};
    fillRect.anchoredPosition = {0, 0};
    progress.fill = Ref<RectTransform>(fillRect);
    Object& ring = ui::node("LoadingMark", others);
    ui::rectOf(ring).setAnchor({0.5f, 0}, {32, 32}, {290, 0});
    constexpr int kDots = 8;
    for (int i = 0; i < kDots; ++i) {
        const float a = float(i) / kDots * 2 * 3.14159265f;
        auto& dot = pictureBlock(ring, "Dot", {0.5f, 0.5f}, {0.5f, 0.5f}, {std::sin(a) * 11, std::cos(a) * 11}, {6, 6},
                                 theme::color::accent, 3);
        progress.dots.push_back(Ref<Image>(dot));
    }
    for (size_t i = 0; i < std::size(kHints); ++i) {
        // In the open sky, clear of the skyline and the truck.
        auto& h = theme::panel(others, "Hint" + std::to_string(i), {0.5f, 0.8f}, {900, 64}, {0, 0},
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
    Object& adsCanvas = makeAdsCanvas(townPicture(cover, 1));
    a.adsCanvas = adsCanvas.ref();
    a.VideoNotAvailblePanel = adsCanvas.findChild("VideoNotAvailable");

    makeReviewCard();
    Object& review = Object::create("ShowReviewManager");
    review.dontDestroyOnLoad();
    review.add<ShowReviewManager>();
    made = ads.ref();
    return ads;
}

}  // namespace hy::content
