#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/character/Garbel_CharacterData.h"

namespace Garbel {

/// The root of the character save file: every saved look, in the order they were first saved.
struct Garbel_SaveData {
    std::vector<Garbel_CharacterData> SavedCharacters;

    /// The first record with this name (names compare exactly), or null.
    Garbel_CharacterData* find(const std::string& name);
    /// Replaces the first record of that name, or appends the record.
    void put(const Garbel_CharacterData& record);

    std::string toJson(bool pretty = true) const;
    /// Parses a save file. Empty when the text is not a JSON object (truncated, empty or not JSON);
    /// wrong member types, absurd numbers and unknown members are read leniently.
    static std::optional<Garbel_SaveData> parse(const std::string& text);

    /// The text of the empty document.
    static std::string emptyDocument();

    /// The save file's name, appended to the data folder.
    static constexpr const char* FileName = "/Garbelkit.json";
    /// The save file: always inside the data folder.
    static std::string filePath();
};

}  // namespace Garbel
