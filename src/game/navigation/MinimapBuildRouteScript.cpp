/*
 * Adds a Button to its own object at start, unless one is there already, and a click on it hands
 * that object to the full-map screen's NewRouteBuild.
 */
#include "game/navigation/MinimapBuildRouteScript.h"

#include "engine/scene/Object.h"
#include "engine/ui/Ui.h"
#include "game/openworld/minimapOpen.h"

using namespace hy;

void MinimapBuildRouteScript::onStart() {
    if (object().get<Button>()) return;
    _button = Ref<Button>(&object().add<Button>());
    _button->onClick.add(this, &MinimapBuildRouteScript::BuildRoute);
    if (auto img = object().get<Image>()) img->raycastTarget = true;
}

void MinimapBuildRouteScript::BuildRoute() {
    if (auto s = minimapOpen::instance) s->NewRouteBuild(objectRef());
}
