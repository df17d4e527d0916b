/*
 * Builds keyframed clips by find-or-add lookups, so content code can name the same path again and
 * go on filling the same curves, and works out a clip's length and root motion for playback.
 * Tracks live in vectors, so a reference handed out holds until another track is added to the same
 * vector. Once the keys are in, finish() makes the curves of a looping clip wrap.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>

namespace hy {

anim::TransformTrack& AnimationClip::track(const std::string& path) {
    for (auto& t : tracks)
        if (t.path == path) return t;
    tracks.push_back(anim::TransformTrack{path});
    return tracks.back();
}

anim::Vec3Curve& AnimationClip::position(const std::string& path) {
    auto& t = track(path);
    if (!t.position) t.position.emplace();
    return *t.position;
}

anim::QuatCurve& AnimationClip::rotation(const std::string& path) {
    auto& t = track(path);
    if (!t.rotation) t.rotation.emplace();
    return *t.rotation;
}

anim::Vec3Curve& AnimationClip::scale(const std::string& path) {
    auto& t = track(path);
    if (!t.scale) t.scale.emplace();
    return *t.scale;
}

anim::FloatTrack& AnimationClip::floatTrack(const std::string& path, const std::string& trackName,
                                            anim::FloatSetter set) {
    // A track that exists already keeps its first setter, and `set` is then ignored.
    for (auto& f : floats)
        if (f.path == path && f.name == trackName) return f;
    floats.push_back(anim::FloatTrack{path, trackName, std::move(set)});
    return floats.back();
}

AnimationClip& AnimationClip::event(float time, std::string eventName, float f, int i, std::string s) {
    events.push_back(anim::ClipEvent{time, std::move(eventName), f, i, std::move(s)});
    // Stable, so events at the same time stay in the order they were added.
    std::stable_sort(events.begin(), events.end(),
                     [](const anim::ClipEvent& a, const anim::ClipEvent& b) { return a.time < b.time; });
    return *this;
}

float AnimationClip::duration() const {
    // An explicit length wins even when keys lie beyond it.
    if (length > 0) return length;
    float end = 0;
    for (auto& t : tracks) {
        if (t.position) end = std::max(end, t.position->endTime());
        if (t.rotation) end = std::max(end, t.rotation->endTime());
        if (t.scale) end = std::max(end, t.scale->endTime());
    }
    for (auto& f : floats) end = std::max(end, f.curve.endTime());
    if (rootPosition) end = std::max(end, rootPosition->endTime());
    if (rootRotation) end = std::max(end, rootRotation->endTime());
    return end;
}

Vec3 AnimationClip::rootPositionAt(float time) const { return rootPosition ? rootPosition->evaluate(time) : Vec3(0); }

Quat AnimationClip::rootRotationAt(float time) const {
    return rootRotation ? rootRotation->evaluate(time) : identityQuat();
}

// The root curves are left out: the animator adds up the whole passes of a looping clip itself.
void AnimationClip::finish() {
    if (!loop) return;
    for (auto& t : tracks) {
        if (t.position) t.position->cyclic = true;
        if (t.rotation) t.rotation->cyclic = true;
        if (t.scale) t.scale->cyclic = true;
    }
    for (auto& f : floats) f.curve.cyclic = true;
}

}  // namespace hy
