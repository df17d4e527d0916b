/*
 * Sets up a positional audio source whose clip and looping come from the sound library by name; an
 * unknown name gives a null clip that does not loop.
 */
#include "content/sounds/Attach.h"

#include "content/sounds/Sounds.h"

namespace hy::sounds {

AudioSource& addSource(Object& on, std::string_view name, float volume, bool playOnAwake, float minDistance,
                       float maxDistance) {
    return on.addWith<AudioSource>([&](AudioSource& s) {
        s.clip = clip(name);
        s.loop = loops(name);
        // The volume is the caller's; the library's own volume for the sound is not applied here.
        s.volume = volume;
        s.playOnAwake = playOnAwake;
        s.spatialBlend = 1;
        s.minDistance = minDistance;
        s.maxDistance = maxDistance;
    });
}

}  // namespace hy::sounds
