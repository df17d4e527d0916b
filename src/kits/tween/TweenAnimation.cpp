/*
 * Plays one tween described by a component's fields. Playing stops the previous tween, optionally
 * puts the target at its starting value, works out the end value and passes it to the maker for
 * the chosen kind. The returned handle is kept so that stopping can cancel it. Enabling the
 * component plays it when autoPlay is set, and disabling it stops the tween.
 */
#include "kits/tween/TweenAnimation.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace hy::tween {

namespace {
// The from and to values share one four-part form for every kind; positions, angles and scales
// ignore w, and alpha uses x alone.
Vec3 v3(Vec4 v) { return {v.x, v.y, v.z}; }
Color col(Vec4 v) { return {v.x, v.y, v.z, v.w}; }
}  // namespace

void TweenAnimation::play() {
    stop();
    Ref<Object> t = target ? target : objectRef();
    if (!t) return;
    Transform& tr = t->transform();
    // Written at once, not after the delay, so the target already waits at its starting value. The
    // tween itself reads its start from the target later.
    if (useFrom) {
        switch (kind) {
            case Kind::Move:
                tr.setPosition(v3(from));
                break;
            case Kind::LocalMove:
                tr.setLocalPosition(v3(from));
                break;
            case Kind::Rotate:
                tr.setEulerAngles(v3(from));
                break;
            case Kind::LocalRotate:
                tr.setLocalEulerAngles(v3(from));
                break;
            case Kind::Scale:
                tr.setLocalScale(v3(from));
                break;
            case Kind::Alpha:
                // The same order of components as the alpha tween uses, so the value set here is
                // the one it reads.
                if (auto g = t->get<CanvasGroup>())
                    g->alpha = from.x;
                else if (auto gr = t->get<Graphic>())
                    gr->color.a = from.x;
                else if (auto sp = t->get<SpriteRenderer>())
                    sp->color.a = from.x;
                break;
            case Kind::Color:
                if (auto gr = t->get<Graphic>())
                    gr->color = col(from);
                else if (auto sp = t->get<SpriteRenderer>())
                    sp->color = col(from);
                break;
            case Kind::AnchoredPosition:
                if (auto r = t->get<RectTransform>()) r->anchoredPosition = {from.x, from.y};
                break;
            case Kind::ShakePosition:
                break;
        }
    }
    Vec4 end = to;
    // Comes after the from value is applied, so the two add up: a move from x = 2 with to.x = 3
    // ends at 5. Alpha, colour and shake leave the base at zero, so this flag does not affect
    // them.
    if (relative) {
        Vec4 base{0};
        switch (kind) {
            case Kind::Move:
                base = Vec4(tr.position(), 0);
                break;
            case Kind::LocalMove:
                base = Vec4(tr.localPosition(), 0);
                break;
            case Kind::Rotate:
                base = Vec4(tr.eulerAngles(), 0);
                break;
            case Kind::LocalRotate:
                base = Vec4(tr.localEulerAngles(), 0);
                break;
            case Kind::Scale:
                base = Vec4(tr.localScale(), 0);
                break;
            case Kind::AnchoredPosition:
                if (auto r = t->get<RectTransform>()) base = Vec4(r->anchoredPosition, 0, 0);
                break;
            default:
                break;
        }
        end += base;
    }
    switch (kind) {
        case Kind::Move:
            tween_ = move(t, v3(end), duration);
            break;
        case Kind::LocalMove:
            tween_ = moveLocal(t, v3(end), duration);
            break;
        case Kind::Rotate:
            // The angles become a quaternion, so whole turns vanish: a relative 360 degrees about
            // one axis goes nowhere.
            tween_ = rotate(t, v3(end), duration);
            break;
        case Kind::LocalRotate:
            tween_ = rotateLocal(t, v3(end), duration);
            break;
        case Kind::Scale:
            tween_ = scale(t, v3(end), duration);
            break;
        case Kind::Alpha:
            tween_ = alpha(t, end.x, duration);
            break;
        case Kind::Color:
            tween_ = color(t, col(end), duration);
            break;
        case Kind::AnchoredPosition:
            tween_ = anchoredPosition(t, {end.x, end.y}, duration);
            break;
        case Kind::ShakePosition:
            tween_ = shakePosition(t, duration, shakeStrength, shakeVibrato, shakeRandomness, shakeFadeOut);
            break;
    }
    // A shake's progress decides which of its points it is between, so easing would space the
    // shakes unevenly; its fading is built into the points.
    tween_.setEase(kind == Kind::ShakePosition ? Ease::Linear : ease)
        .setDelay(delay)
        .setLoops(loops, loopType)
        .setUnscaled(unscaled);
    if (completed) tween_.onComplete(completed);
}

void TweenAnimation::stop(bool complete) {
    // Does nothing on an empty handle, so stopping before any play is fine.
    tween_.cancel(complete);
    tween_ = {};
}

void TweenAnimation::onEnable() {
    if (autoPlay) play();
}

// Stops without completion: the property stays where it is and the callback is not called.
void TweenAnimation::onDisable() { stop(); }

}  // namespace hy::tween
