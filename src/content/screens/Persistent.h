#pragma once

namespace hy {
class Object;
}

namespace hy::content {

/// Makes the objects that live for the whole run, once: the sound player, the loading screen with its
/// pictures, hints, tap-to-continue prompt, job panel and black cut, and the ad manager (switched off
/// until consent is settled). Returns the ad manager's object.
Object& makePersistentObjects();

/// A town at dusk, drawn with UI shapes to fill the screen: a sky gradient, a skyline, a road and a truck
/// (`n` picks one of three moods). It swallows taps. The loading screen shows these; the pause and end
/// screens stand on one while the world is not drawn.
Object& townPicture(Object& parent, int n);

}  // namespace hy::content
