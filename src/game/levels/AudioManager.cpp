/*
 * Plays named sounds in two ways that share makeSource. AudioManager finds a record through a map
 * and makes its source on first play; AudioSources makes all sources at creation and scans its
 * list. Both keep the source in the Sound record, so later calls reach the same one, and both
 * ignore unknown names.
 */
#include "game/levels/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Object.h"
#include "game/levels/AudioSources.h"

using namespace hy;

namespace {
Ref<AudioSource> makeSource(Object& on, const Sound& s) {
    auto& src = on.addWith<AudioSource>([&](AudioSource& a) {
        a.clip = s.clip;
        a.volume = s.volume;
        a.pitch = s.pitch;
        a.loop = s.loop;
        a.playOnAwake = false;
    });
    return src;
}
}  // namespace

void AudioManager::onEnable() {
    if (instance && instance != this) {
        Object::destroy(objectRef());
        return;
    }
    instance = this;
    object().dontDestroyOnLoad();
    soundDictionary.clear();
    // The map stores positions, so reordering or removing entries of sounds afterwards would make
    // names point at the wrong record.
    for (size_t i = 0; i < sounds.size(); ++i) soundDictionary[sounds[i].name] = i;
}

Sound* AudioManager::find(const std::string& name) {
    auto it = soundDictionary.find(name);
    return it == soundDictionary.end() ? nullptr : &sounds[it->second];
}

void AudioManager::Play(const std::string& name) {
    Sound* s = find(name);
    if (!s) return;
    if (!s->source) s->source = makeSource(object(), *s);
    s->source->play();
}

void AudioManager::Stop(const std::string& name) {
    if (Sound* s = find(name); s && s->source) s->source->stop();
}

// Changes only an existing source; the record's own volume, which makeSource copies, stays as it
// was.
void AudioManager::Volume(float value, const std::string& name) {
    if (Sound* s = find(name); s && s->source) s->source->volume = value;
}

void AudioSources::onCreate() {
    for (auto& s : sounds) s.source = makeSource(object(), s);
}

// The first record of a duplicated name wins here, whereas AudioManager's map keeps the last.
Sound* AudioSources::find(const std::string& name) {
    for (auto& s : sounds)
        if (s.name == name) return &s;
    return nullptr;
}

void AudioSources::Play(const std::string& name) {
    if (Sound* s = find(name); s && s->source) s->source->play();
}

void AudioSources::Stop(const std::string& name) {
    if (Sound* s = find(name); s && s->source) s->source->stop();
}

void AudioSources::Volume(float value, const std::string& name) {
    if (Sound* s = find(name); s && s->source) s->source->volume = value;
}
