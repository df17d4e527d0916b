#pragma once
#include <string>

#include "engine/core/List.h"
#include "engine/scene/Component.h"
#include "game/levels/Sound.h"

/// Named sounds of one scene object; every source is made when the object is created.
class AudioSources : public hy::Component {
public:
    hy::List<Sound> sounds;

    void Play(const std::string& name);
    void Stop(const std::string& name);
    void Volume(float value, const std::string& name);

    void onCreate() override;

private:
    Sound* find(const std::string& name);
};
