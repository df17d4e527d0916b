/*
 * Declares the component that the customiser's widgets drive. Slots tie it together: a slot is an
 * index into a table list, into the list of worn objects beside it and into the record's name
 * lists, so all of them must keep the same order. Setters ending in ByName look up an index and
 * hand over to the index versions.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/List.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "game/character/Garbel_CharacterData.h"
#include "game/character/scrObj_Apparel.h"
#include "game/character/scrObj_Hair.h"
#include "game/character/scrObj_Presets.h"

namespace hy {
class SkinnedMeshRenderer;
}

namespace Garbel {

/// The look of one customisable character: body shape through blend shapes, hair and apparel per slot,
/// material values and size. It owns the live look record and loads and saves it in the character save file.
class CharacterCustomization : public hy::Component {
public:
    // The body mesh. New parts take its root bone and are bound to the bones below it.
    hy::Ref<hy::SkinnedMeshRenderer> MainMesh;
    hy::Ref<hy::Object> UI;
    // Key of this character's record in the save file; while it is empty, nothing is loaded or
    // saved.
    std::string CharacterName;
    // Loads the look in onStart; otherwise someone has to call Initialize.
    bool Autoload = false;
    // One table a slot; an empty entry makes the setters ignore that slot.
    std::vector<std::shared_ptr<scrObj_Hair>> HairTables;
    // The part worn in each slot, created and destroyed by this component; empty where nothing is
    // worn.
    hy::List<hy::Ref<hy::Object>> HairObjects;
    std::vector<std::shared_ptr<scrObj_Apparel>> ApparelTables;
    hy::List<hy::Ref<hy::Object>> ApparelObjects;
    // Looks used when the save file has no record under CharacterName.
    std::shared_ptr<scrObj_Presets> Presets;
    Garbel_CharacterData StoredCharacterData;
    std::string SavePath;
    /// Whether the last SaveToJSON reached the disk.
    bool lastSaveOk = false;

    void Initialize();
    void ApplyCharacterVars(const Garbel_CharacterData& characterData, bool replaceData);
    void setBlendshapeByName(const std::string& name, float value, bool save);
    void setHairByName(const std::string& name, int slot);
    void setHair(int selection, int slot);
    void setApparelByName(const std::string& name, int slot, int materialSelection);
    void setApparel(int selection, int slot, int materialSelection);
    void setHairColor(Garbel_Property p, hy::Color c, int slot, bool save);
    void setFloatProperty(const Garbel_Property& p, bool save);
    void setTextureProperty(const Garbel_Property& p, bool save, hy::TexturePtr t = nullptr);
    // Not const: p.stringValue receives the colour as hex text.
    void setColorProperty(Garbel_Property& p, hy::Color c, bool save);
    static void saveProperty(std::vector<Garbel_Property>& list, const Garbel_Property& p);
    std::vector<hy::MaterialPtr> getRelevantMaterials(int materialIndex, const std::string& meshTag);
    std::vector<hy::Ref<hy::SkinnedMeshRenderer>> getMeshByTag(const std::string& tag);
    static hy::Ref<hy::Object> FindChildByName(const std::string& name, hy::Object* parent);
    void DisableDefaultCloths();
    void CheckCost(const std::string& name, int slot, int materialSelection, hy::Ref<hy::Object> Button,
                   const std::string& Gender);
    void checkifLocked(const std::string& name, int slot, int materialSelection, const std::string& Gender);

    // The save file.
    void LoadFromJSON();
    void SaveToJSON();
    void createSaveFile();
    void CopyCharacterData(const std::string& CharacterName1, const std::string& CharacterName2);
    void InstantiateCharacter(const std::string& name, hy::Object* parent);
    void setCharacterName(const std::string& name);

    void onEnable() override;
    void onStart() override;

private:
    std::vector<hy::Ref<hy::SkinnedMeshRenderer>> activeMeshes();
    void prepareNewPart(hy::Object& part, bool copyPose);
    // Set by the first Initialize, so later calls do not prepare the body meshes again.
    bool initialized_ = false;
};

}  // namespace Garbel
