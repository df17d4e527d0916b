#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/List.h"
#include "engine/scene/Component.h"

namespace Garbel {

/// Shows one of the customiser's character models at a time and plays its interface sounds.
class Garbel_UI_Manager : public hy::Component {
public:
    /// The character models; showing one switches the others off.
    hy::List<hy::Ref<hy::Object>> Characters;
    /// Sound names by index, played through the sound player.
    std::vector<std::string> Sounds;
    int shownCharacter = -1;
    /// Plays a sound by name; the scene sets it to the game's sound player.
    std::function<void(const std::string&)> soundPlayer;

    void showCharacter(int index);
    void playSound(int index);
};

}  // namespace Garbel
