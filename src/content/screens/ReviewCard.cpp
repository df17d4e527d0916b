/*
 * Builds a hidden rating card once and then lets the review service drive it. The presenter handed
 * to that service stores the page address and the callback in a block shared with both buttons,
 * then switches the canvas on. Either button runs the same closing step, which hides the card and
 * reports back through the callback.
 */
#include "content/screens/ReviewCard.h"

#include <memory>

#include "content/screens/Theme.h"
#include "engine/scene/Application.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "services/Review.h"

namespace hy::content {

Object& makeReviewCard() {
    Object& canvas = theme::canvas("ReviewCanvas", 250);
    canvas.dontDestroyOnLoad();
    auto& card = theme::dimmedCard(canvas, {560, 300}, "ReviewCard");
    auto& title = theme::label(card.object(), "Title", "ENJOYING HAULYARD?", theme::type::heading, theme::color::ink,
                               TextAnchor::MiddleCenter, true);
    ui::rectOf(title.object()).setAnchor({0.5f, 1}, {520, 56}, {0, -44});
    auto& stars = theme::label(card.object(), "Stars", "★★★★★", theme::type::title, theme::color::accent);
    ui::rectOf(stars.object()).setAnchor({0.5f, 1}, {520, 60}, {0, -104});
    auto& text = theme::label(card.object(), "Text", "A rating helps other drivers find the yard.", theme::type::body,
                              theme::color::inkSoft);
    ui::rectOf(text.object()).setAnchor({0.5f, 1}, {520, 40}, {0, -156});
    auto& rate =
        theme::button(card.object(), "Rate", "RATE IT", {0.5f, 0}, {200, 60}, {110, 30}, theme::ButtonStyle::Confirm);
    auto& later = theme::button(card.object(), "NotNow", "NOT NOW", {0.5f, 0}, {200, 60}, {-110, 30},
                                theme::ButtonStyle::Secondary);
    canvas.setActive(false);

    // What the buttons do depends on the card being shown: the page to open and who to tell.
    struct Showing {
        std::string address;
        std::function<void()> done;
    };
    // Shared ownership keeps this block alive after the function returns: the button handlers and
    // the presenter hold copies of the pointer.
    auto showing = std::make_shared<Showing>();
    Ref<Object> canvasRef = canvas.ref();
    // Both buttons end here. An empty address opens nothing but still closes the card and calls
    // back.
    auto close = [showing, canvasRef](bool open) {
        if (open && !showing->address.empty()) application::openUrl(showing->address);
        if (canvasRef) canvasRef->setActive(false);
        // The callback is taken out and its slot emptied before the call, so a callback that shows
        // the card again can store a new one without this step wiping it.
        auto done = std::move(showing->done);
        showing->done = {};
        if (done) done();
    };
    rate.onClick.add([close] { close(true); });
    later.onClick.add([close] { close(false); });
    services::review::setPresenter([showing, canvasRef](const std::string& address, std::function<void()> done) {
        // With the canvas gone no button can be tapped, so the caller is answered at once.
        if (!canvasRef) {
            if (done) done();
            return;
        }
        showing->address = address;
        showing->done = std::move(done);
        canvasRef->setActive(true);
    });
    return canvas;
}

}  // namespace hy::content
