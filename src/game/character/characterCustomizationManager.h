#pragma once
#include <string>
#include <vector>

#include "engine/core/List.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace hy {
class InputField;
class Button;
}  // namespace hy
namespace Garbel {
class CharacterCustomization;
class Garbel_UI_Manager;
class Garbel_UI_Util;
}  // namespace Garbel

/// Runs a visit of the character-selection scene: the first visit leads through character, clothes and
/// name; later visits edit the saved character. Saves the look and the choices, and returns to the menu.
class characterCustomizationManager : public hy::Component {
public:
    static inline hy::Ref<characterCustomizationManager> instance;

    bool firstTime = true;
    hy::Ref<Garbel::Garbel_UI_Manager> garbelUIManager;
    hy::Ref<Garbel::Garbel_UI_Util> garbelUIUtil;
    hy::Ref<Garbel::CharacterCustomization> customizer;
    hy::Ref<Garbel::CharacterCustomization> maleCharacter;
    hy::Ref<Garbel::CharacterCustomization> FemaleCharacter;
    bool maleSelected = true;
    hy::Ref<hy::InputField> characterUserName;
    hy::Ref<hy::Object> Camera;
    hy::Ref<Garbel::CharacterCustomization> SelectedCharacter;
    std::string LoadedPreset;
    int LoadedCharValue = 0;
    std::vector<hy::Vec3> positions;
    hy::Ref<hy::Object> FirstTimePanel;
    hy::Ref<hy::Object> CharacterCustomizationPanel;
    hy::List<hy::Ref<hy::Object>> CustomizationIcon;
    hy::List<hy::Ref<hy::Object>> CustomizationIconS;
    hy::List<hy::Ref<hy::Object>> CustomizationPanels;
    hy::Ref<hy::Object> BacktoMainMenu;
    hy::Ref<hy::Object> SaveBtn;
    hy::Ref<hy::Button> DefaultPreset;
    /// Whether the last SaveCharacter reached the disk.
    bool lastSaveOk = false;

    void ShowAds();
    void showSmallBanner();
    void SelectedPreset(const std::string& name);
    void FirstTimePresetSelected(int value);
    void PresetSelected(int value);
    void SelectGender(bool male);
    void playSound(int index);
    void SaveCharacter();
    void LoadMainMenu();
    void LoadScene();
    void EnableDisableCustomizationsButtons(int v);
    void FirstTimeActivePanels();
    void LoadCharacterClothing();
    void moveCamera(int step);
    void Setusername();
    void CharacterSelectedEvent();
    void ClothesSelectedEvent();
    void NameSelectedEvent();

    void onStart() override;
    void onDisable() override;
    void onUpdate() override;

private:
    void sendEvent(const char* name);
    /// The name field's text, or the stored name when the field is empty.
    std::string typedName();
    // Camera move in progress.
    bool moving_ = false;
    float moveT_ = 0;
    hy::Vec3 moveFrom_{0}, moveTo_{0};
};
