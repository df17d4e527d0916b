#pragma once
#include <map>
#include <string>

#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/levels/Sound.h"

/// The sound player of the whole run: plays, stops and sets the volume of sounds by name. Kept across
/// scene loads; a second copy destroys itself. Sources are made on first play, one per record.
class AudioManager : public hy::Component {
public:
    static inline hy::Ref<AudioManager> instance;
    hy::List<Sound> sounds;
    /// Name to record (index into `sounds`); a later record of the same name wins.
    std::map<std::string, size_t> soundDictionary;

    void Play(const std::string& name);
    void Stop(const std::string& name);
    void Volume(float value, const std::string& name);

    void onEnable() override;

private:
    Sound* find(const std::string& name);
};
