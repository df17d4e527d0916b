#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace Garbel {

/// The scene's one customiser manager: shows one of the character models under `CharacterParent` at a time
/// and plays the interface sounds.
class Garbel_UI_Manager : public hy::Component {
public:
    static inline hy::Ref<Garbel_UI_Manager> instance;

    /// Its children are the selectable models, one shown at a time.
    hy::Ref<hy::Object> CharacterParent;
    /// The interface sounds by index (names of the game's sounds).
    std::vector<std::string> UISounds;
    int characterIndex = 0;
    /// The audio source of this object: plays a sound by name. Empty: nothing plays.
    std::function<void(const std::string&)> audioSource;

    void SetActiveCharacter(int i);
    void characterNext();
    void characterPrev();
    void playUIAudio(int Index);
    /// The sound the audio source played last ("" before the first).
    const std::string& clip() const { return clip_; }

    void onStart() override;

private:
    std::string clip_;
};

}  // namespace Garbel
