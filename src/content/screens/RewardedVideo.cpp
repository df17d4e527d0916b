/*
 * Plays a timed clip and reports whether it ran to its end. The presenter given to the services
 * switches the canvas on and calls play; updates then advance the clock and the picture, and
 * finish ends the run from either the clock or the close button. The result travels back through
 * the presenter's own callback, which hides the canvas before passing it on. Screen and canvas are
 * held by Refs, so a request made after they are gone is answered with false.
 */
#include "content/screens/RewardedVideo.h"

#include <cmath>

#include "content/screens/Theme.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/menu/language/Translations.h"
#include "services/Rewarded.h"

namespace hy::content {

void RewardedVideoScreen::play(float seconds, std::function<void(bool)> done) {
    // A clip still running is ended first, so its callback hears false before the fields below are
    // overwritten.
    if (playing_) finish(false);
    length_ = seconds;
    elapsed_ = 0;
    playing_ = true;
    done_ = std::move(done);
    object().setActive(true);
    if (rewardEarned) rewardEarned->setActive(false);
    audio::setPaused(true);
    // Draws the first state now; otherwise the countdown and bar would show what the last clip
    // left until the next update.
    onUpdate();
}

void RewardedVideoScreen::Close() {
    if (playing_) finish(false);
}

void RewardedVideoScreen::onUpdate() {
    if (!playing_) return;
    elapsed_ += time::unscaledDeltaTime();
    const float t = float(std::min(elapsed_ / double(length_), 1.0));
    // Rounded up, so the count reaches 0 only at the end: with a length of 5, 0.1 s elapsed leaves
    // 4.9 and shows 5, and 4.2 s elapsed leaves 0.8 and shows 1.
    const int left = int(std::ceil(double(length_) - elapsed_));
    if (countdown)
        countdown->text = left > 0 ? i18n::trf("Reward in {} s", std::to_string(left)) : i18n::tr("Reward earned");
    if (progress) progress->fillAmount = t;
    if (truck) {
        // The truck drives in from the left and across the town; the road bobs it a little.
        auto& rt = ui::rectOf(*truck);
        // Both anchors move together, from a quarter of the parent's width beyond its left edge to
        // a quarter beyond its right: t = 0 gives -0.25, 0.5 gives 0.5 and 1 gives 1.25.
        rt.anchorMin.x = rt.anchorMax.x = -0.25f + 1.5f * t;
        rt.anchoredPosition.y = 52 + 2 * std::sin(float(elapsed_) * 20);
    }
    if (elapsed_ >= double(length_)) finish(true);
}

// Clears the state and hides the clip before calling back, because the callback may start the next
// clip, and hiding or clearing afterwards would stop that one.
void RewardedVideoScreen::finish(bool watched) {
    playing_ = false;
    auto done = std::move(done_);
    done_ = {};
    object().setActive(false);
    if (done) done(watched);
}

Object& makeAdsCanvas(Object& clipPicture) {
    Object& canvas = theme::canvas("AdsCanvas", 300);
    canvas.dontDestroyOnLoad();
    theme::dimmer(canvas, "Dimmer");

    // The video: the clip's picture, the countdown, a progress line and the close button.
    Object& video = ui::node("RewardedVideo", canvas);
    ui::rectOf(video).stretch();
    auto& screen = video.add<RewardedVideoScreen>();
    // The picture joins first, so the labels, bar and button added after it are drawn on top. It
    // is switched on here because from now on the video's own state decides whether it shows.
    clipPicture.setParent(&video, false);
    ui::rectOf(clipPicture).stretch();
    clipPicture.setActive(true);
    // Found by name; a picture without such a child leaves the reference empty, and the update
    // then skips the drive.
    screen.truck = clipPicture.findChild("Truck");
    auto& tag = theme::panel(video, "Countdown", {0, 1}, {260, 56}, {160, -44}, Color(0.05f, 0.07f, 0.12f, 0.72f));
    tag.outlineWidth = 0;
    auto& countdown = theme::label(tag.object(), "Text", "Reward in 5 s", theme::type::body, theme::color::white);
    screen.countdown = Ref<Text>(countdown);
    auto& name = theme::label(video, "Title", "HAULYARD", theme::type::title, theme::color::white,
                              TextAnchor::MiddleCenter, true);
    ui::rectOf(name.object()).setAnchor({0.5f, 0.78f}, {800, 90});
    name.shadowColor = Color(0, 0, 0, 0.4f);
    auto& line = theme::label(video, "Line", "Every load, on time.", theme::type::heading, theme::color::white);
    ui::rectOf(line.object()).setAnchor({0.5f, 0.68f}, {800, 60});
    line.shadowColor = Color(0, 0, 0, 0.4f);
    auto& bar = theme::panel(video, "Progress", {0.5f, 0}, {1280, 8}, {0, 4}, theme::color::accent);
    ui::rectOf(bar.object()).anchorMin = {0, 0};
    ui::rectOf(bar.object()).anchorMax = {1, 0};
    bar.outlineWidth = 0;
    bar.cornerRadius = 0;
    bar.type = Image::Type::Filled;
    bar.fillAmount = 0;
    screen.progress = Ref<Image>(bar);
    auto& close = theme::button(video, "CloseVideo", "✕", {1, 1}, {64, 64}, {-40, -40}, theme::ButtonStyle::Ghost);
    close.key = input::Key::Escape;
    close.onClick.add(&screen, &RewardedVideoScreen::Close);
    screen.closeButton = close.objectRef();
    video.setActive(false);

    // The panel shown when no video can be shown.
    auto& na = theme::panel(canvas, "VideoNotAvailable", {0.5f, 0.5f}, {560, 200});
    auto& text = theme::label(na.object(), "Text", "No video is available right now.", theme::type::heading);
    ui::rectOf(text.object()).stretch(20, 60, 20, 20);
    auto& later =
        theme::label(na.object(), "Later", "Try again in a little while.", theme::type::body, theme::color::inkSoft);
    ui::rectOf(later.object()).setAnchor({0.5f, 0}, {500, 40}, {0, 36});
    na.object().setActive(false);
    canvas.setActive(false);

    Ref<RewardedVideoScreen> ref(screen);
    Ref<Object> canvasRef = canvas.ref();
    services::setVideoPresenter([ref, canvasRef](float seconds, std::function<void(bool)> done) {
        auto* s = ref.tryGet();
        if (!s || !canvasRef) {
            if (done) done(false);
            return;
        }
        // The canvas goes on before the clip, which cannot show under a parent that is switched
        // off.
        canvasRef->setActive(true);
        s->play(seconds, [canvasRef, done](bool watched) {
            if (canvasRef) canvasRef->setActive(false);
            if (done) done(watched);
        });
    });
    return canvas;
}

}  // namespace hy::content
