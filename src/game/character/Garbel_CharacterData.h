#pragma once
#include <string>
#include <vector>

#include "game/character/Garbel_Property.h"

namespace Garbel {

/// The saved look of one character, keyed by CharacterName. Members keep this order in the file.
struct Garbel_CharacterData {
    std::string CharacterName;
    std::string CharacterPrefab;
    std::vector<Garbel_Property> Blendshapes;
    std::vector<std::string> HairNames;
    std::vector<std::string> ApparelNames;
    std::vector<int> ApparelMaterials;
    std::vector<Garbel_Property> HairColor;
    std::vector<Garbel_Property> FloatProperties;
    std::vector<Garbel_Property> TextureProperties;
    std::vector<Garbel_Property> ColorProperties;

    bool operator==(const Garbel_CharacterData&) const = default;

    /// The record as JSON text, pretty-printed or compact (the online character message).
    std::string toJson(bool pretty) const;
    /// Reads a record; members that are missing or of the wrong type read as their defaults.
    /// Returns false when the text is not a JSON object at all.
    static bool fromJson(const std::string& text, Garbel_CharacterData& out);
};

}  // namespace Garbel
