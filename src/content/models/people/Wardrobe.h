#pragma once
#include <memory>
#include <string>
#include <vector>

#include "content/models/people/BodyMesh.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "game/character/CharacterCustomization.h"

namespace hy::people {

/// What the customiser can put on one of the two characters: the hair tables (slot 0 hair, 1 brows,
/// 2 beard), the apparel tables (slot 0 work clothes) and the preset looks. Every preset lists every
/// blend shape, hair slot, hair colour and apparel slot, so that applying one resets nothing by chance.
struct Wardrobe {
    std::vector<std::shared_ptr<Garbel::scrObj_Hair>> hair;
    std::vector<std::shared_ptr<Garbel::scrObj_Apparel>> apparel;
    std::shared_ptr<Garbel::scrObj_Presets> presets;
    /// A picture of each preset, in preset order.
    std::vector<TexturePtr> avatars;
};
/// The wardrobes with every button picture drawn (the first call draws them).
const Wardrobe& manWardrobe();
const Wardrobe& womanWardrobe();

namespace slots {
inline constexpr int Hair = 0;
inline constexpr int Brows = 1;
inline constexpr int Beard = 2;
inline constexpr int WorkClothes = 0;
}  // namespace slots

/// Tag of the hair, brow and beard parts; the hair colour is set on their "_Color".
inline constexpr const char* HairTag = "Hair";
/// Tag of the headwear parts (caps, hard hats, beanies), which cover most hairstyles.
inline constexpr const char* HatTag = "Hat";

/// The skin tone as the look record stores it: "_Color" of material 1 of the body (tagged SkinTag).
Garbel::Garbel_Property skinColor(Color c);

/// The look of a body that wears its hair and brows as parts.
Look bareLook(bool man);

/// Builds a person on `root` with a bare body and a CharacterCustomization that knows the wardrobe and
/// loads the look saved under `characterName`. Without `icons` the wardrobe's button pictures are left undrawn
/// until a picker asks for the wardrobe (through manWardrobe() or womanWardrobe()).
Garbel::CharacterCustomization& buildCustomisablePerson(Object& root, bool man, const std::string& characterName,
                                                        bool icons = true);
/// Templates of the customisable bodies that the gameplay scenes dress the character in, named
/// "Male_Combined_HP Variant" and "Female_Combined_HP Variant", carrying the name "SavedCharacter"; they leave
/// the wardrobe's pictures undrawn, as no level shows them.
Ref<Object> customisableTemplate(bool man);

/// The work clothes' print for a mission mode, and the texture an untextured print falls back to.
TexturePtr uniformTexture(Uniform u);
/// A button picture of the work coat in a mission mode's print.
TexturePtr uniformIcon(Uniform u);
/// Registers the wardrobe's textures under their resource paths ("T_Transparent", the prints).
void registerResources();

/// Button pictures of the customiser's pickers, drawn here: one per entry of the hair, beard and work
/// clothes tables, in table order.
std::vector<TexturePtr> hairIcons(bool man);
std::vector<TexturePtr> beardIcons();

}  // namespace hy::people
