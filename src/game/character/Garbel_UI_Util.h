#pragma once
#include "engine/scene/Component.h"

namespace Garbel {

class CharacterCustomization;

/// Connects the customiser's widgets to the character being edited.
class Garbel_UI_Util : public hy::Component {
public:
    hy::Ref<CharacterCustomization> customizer;

    /// Re-registers with the selection scene's manager and takes its selected character.
    void InitilaizeAgain();
    /// Loads the character's saved look again and refreshes the widgets.
    void loadCharacter();
};

}  // namespace Garbel
