#pragma once
// A customisable character for the customiser's tests, not yet initialised so that a test may add tables.
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "game/character/CharacterCustomization.h"
#include "game/character/scrObj_Hair.h"
#include "game/character/scrObj_Presets.h"

namespace hy::testsupport {

/// A male character named "SavedCharacter" with one preset ("Worker") and one hair table of `hairstyles`
/// styles H0, H1, ..., each with the icon `icon(i)` gives.
inline Garbel::CharacterCustomization& bareCharacter(int hairstyles, const std::function<TexturePtr(int)>& icon) {
    Object& o = Object::create("Male");
    auto& c = o.add<Garbel::CharacterCustomization>();
    c.CharacterName = "SavedCharacter";
    auto p = std::make_shared<Garbel::scrObj_Presets>();
    p->Presets.emplace_back().CharacterName = "Worker";
    c.Presets = p;
    auto hair = std::make_shared<Garbel::scrObj_Hair>();
    for (int i = 0; i < hairstyles; ++i)
        hair->Hairstyles.push_back({Ref<Object>(), "H" + std::to_string(i), nullptr, false, icon(i)});
    c.HairTables.push_back(hair);
    return c;
}

}  // namespace hy::testsupport
