/*
 * Checks the JSON form of the save data in memory, without touching storage. Records go out
 * through toJson and must come back equal through parse or fromJson. A text that is not a JSON
 * object is refused as a whole, while bad values inside a readable one are replaced or dropped one
 * by one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/character/Garbel_SaveData.h"

using namespace Garbel;

namespace {
// Equal names give equal records, which the comparisons rely on. The empty second hair name checks
// that an empty slot survives the round trip.
Garbel_CharacterData sample(const std::string& name) {
    Garbel_CharacterData c;
    c.CharacterName = name;
    c.CharacterPrefab = "Male_Combined_HP Variant";
    c.Blendshapes = {{"Smile", "", 0.5f, -1, ""}};
    c.HairNames = {"Short", ""};
    c.ApparelNames = {"Jacket"};
    c.ApparelMaterials = {2};
    c.HairColor = {{"_Color", "FF000080", 0, 0, "Hair"}};
    c.ColorProperties = {{"_SkinColor", "C08060FF", 0, -1, ""}};
    return c;
}
}  // namespace

TEST(SaveData, RoundTripKeepsOrderAndReplacesByExactName) {
    Garbel_SaveData d;
    d.put(sample("SavedCharacter"));
    d.put(sample("1stTimeSavedCharacter"));
    auto changed = sample("SavedCharacter");
    changed.ApparelMaterials = {3};
    d.put(changed);
    d.put(sample("savedcharacter"));  // names compare exactly: a new entry
    auto back = Garbel_SaveData::parse(d.toJson(true));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->SavedCharacters.size(), 3u);
    // The changed record took the place of the first one: it is still at index 0, with material 3
    // instead of 2.
    EXPECT_EQ(back->SavedCharacters[0], changed);
    EXPECT_EQ(back->SavedCharacters[1].CharacterName, "1stTimeSavedCharacter");
    EXPECT_EQ(back->SavedCharacters[2].CharacterName, "savedcharacter");
    // Members appear in declaration order.
    std::string text = d.toJson(true);
    EXPECT_LT(text.find("\"CharacterName\""), text.find("\"CharacterPrefab\""));
    EXPECT_LT(text.find("\"propertyName\""), text.find("\"meshTag\""));
}

TEST(SaveData, DamagedOrHostileFilesNeverThrow) {
    // The list and the null are valid JSON, but they are refused too because the top level must be
    // an object.
    const char* unreadable[] = {"", "{ \"SavedCharacters\": [ {\"Charac", "[1,2,3]", "null", "\xff\xfe garbage"};
    for (const char* t : unreadable) EXPECT_FALSE(Garbel_SaveData::parse(t)) << t;

    // Wrong types, absurd numbers, unknown members and paths read leniently.
    auto d = Garbel_SaveData::parse(R"({"SavedCharacters": [
        {"CharacterName": 5, "Blendshapes": [{"propertyName": "A", "floatValue": 1e300, "materialIndex": 1e20}],
         "ApparelMaterials": ["x", 7, 9e99], "HairNames": [1, "Long"], "Extra": {"nested": true},
         "CharacterPrefab": "../../etc/passwd"},
        "not a record",
        {"CharacterName": "SavedCharacter", "HairColor": "wrong"}]})");
    ASSERT_TRUE(d);
    // Three entries went in; the bare string is dropped and both objects are kept, damaged members
    // included.
    ASSERT_EQ(d->SavedCharacters.size(), 2u);
    auto& a = d->SavedCharacters[0];
    EXPECT_EQ(a.CharacterName, "");
    ASSERT_EQ(a.Blendshapes.size(), 1u);
    // 1e300 is far beyond the range of a float, and a plain conversion could give infinity.
    EXPECT_TRUE(std::isfinite(a.Blendshapes[0].floatValue));
    // 1e20 does not fit an int, so the index falls back to -1.
    EXPECT_EQ(a.Blendshapes[0].materialIndex, -1);
    // Bad entries become 0 or an empty string instead of being removed, so the later ones keep
    // their slot: 7 stays at index 1.
    EXPECT_EQ(a.ApparelMaterials, (std::vector<int>{0, 7, 0}));
    EXPECT_EQ(a.HairNames, (std::vector<std::string>{"", "Long"}));
    EXPECT_TRUE(d->find("SavedCharacter"));
    EXPECT_TRUE(d->find("SavedCharacter")->HairColor.empty());
    // And it can be written again.
    EXPECT_TRUE(Garbel_SaveData::parse(d->toJson()));
}

TEST(SaveData, EmptyDocumentAndCompactRecord) {
    auto e = Garbel_SaveData::parse(Garbel_SaveData::emptyDocument());
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->SavedCharacters.empty());
    Garbel_CharacterData c;
    ASSERT_TRUE(Garbel_CharacterData::fromJson(sample("X").toJson(false), c));
    EXPECT_EQ(c, sample("X"));
    EXPECT_EQ(sample("X").toJson(false).find('\n'), std::string::npos);
}
