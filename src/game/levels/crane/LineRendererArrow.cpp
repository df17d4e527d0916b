/*
 * Stores a target and its position, then on each frame with isToDraw set hands the hook's position
 * and the stored point to drawLine, which writes both ends into the renderer. Hiding the line
 * takes stopDrawing first, because disableLineRenderer does nothing while drawing is on.
 */
#include "game/levels/crane/LineRendererArrow.h"

#include "engine/render/LineRenderer.h"
#include "engine/scene/Object.h"

using namespace hy;

void LineRendererArrow::startDrawing(Transform& to) {
    ChangeTarget(to);
    toPoint = to.position();
    isToDraw = true;
    if (cachedLineRenderer) cachedLineRenderer->setEnabled(true);
}

void LineRendererArrow::ChangeTarget(Transform& toChangeTo) {
    objectToPick = toChangeTo.object().ref();
    toPoint = toChangeTo.position();
    if (cachedLineRenderer) cachedLineRenderer->setEnabled(true);
}

void LineRendererArrow::disableLineRenderer() {
    if (!isToDraw && cachedLineRenderer) cachedLineRenderer->setEnabled(false);
}

void LineRendererArrow::drawLine(Vec3 from, Vec3 to) {
    if (!cachedLineRenderer) return;
    // Overrides the caller's end point, so the toPoint passed by onUpdate counts only while
    // UpdateBoolDraw is off.
    if (UpdateBoolDraw && objectToPick) to = objectToPick->transform().position();
    if (cachedLineRenderer->positionCount() < 2) cachedLineRenderer->setPositionCount(2);
    cachedLineRenderer->setPosition(0, from);
    cachedLineRenderer->setPosition(1, to);
}

void LineRendererArrow::onStart() { cachedLineRenderer = get<LineRenderer>(); }

void LineRendererArrow::onUpdate() {
    if (isToDraw && objectToPick && hook) drawLine(hook->transform().position(), toPoint);
}
