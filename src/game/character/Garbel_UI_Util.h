#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace Garbel {

class CharacterCustomization;
class ICustomizerUI;

/// Sits on the root of the customiser panel: binds every widget below it to the character being edited,
/// refreshes them, and saves, loads and renames that character.
class Garbel_UI_Util : public hy::Component {
public:
    hy::Ref<CharacterCustomization> customizer;

    /// Registers with the selection scene's manager and takes its selected character.
    void InitilaizeAgain();
    /// Binds every widget of the panel (inactive ones too) to the character; widgets that build children
    /// build them afresh.
    void Initialize(hy::Ref<CharacterCustomization> customizerScript);
    void refreshUI();
    void characterNext();
    void characterPrev();
    void saveCharacter();
    void loadCharacter();
    void setCharacterName(const std::string& newName);
    void setandLoadCharacterName(const std::string& newName);
    void Delay();

    void onEnable() override { InitilaizeAgain(); }

    /// The widgets below this object, in hierarchy order, inactive ones included.
    std::vector<ICustomizerUI*> widgets() const;
};

}  // namespace Garbel
