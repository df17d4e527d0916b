#pragma once

namespace hy {
class Object;
}

namespace hy::content {

/// Makes the objects that live for the whole run, once: the sound player, the loading screen with its
/// pictures, hints, tap-to-continue prompt, job panel and black cut, and the ad manager (switched off
/// until consent is settled). Returns the ad manager's object.
Object& makePersistentObjects();

}  // namespace hy::content
