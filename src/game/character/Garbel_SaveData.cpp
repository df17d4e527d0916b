/*
 * Converts saved looks between memory and JSON text. Writing goes from a record to an ordered JSON
 * value and then through one shared dump step. Reading parses without exceptions, refuses text
 * whose root is not an object, and then takes member by member with helpers that fall back to a
 * default. A single character and the whole save share the same pair of record converters, so a
 * new record member has to be added to both directions.
 */
#include "game/character/Garbel_SaveData.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/storage/Storage.h"

namespace Garbel {

using Json = nlohmann::ordered_json;

namespace {
// Lenient readers: a member of the wrong type, or absent, reads as its default.
std::string str(const Json& o, const char* key) {
    auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}
float num(const Json& o, const char* key, float def) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_number()) return def;
    double v = it->get<double>();
    if (!std::isfinite(v)) return def;
    // A double beyond float range is clamped first because converting it directly is undefined:
    // 1e300 reads as the largest float.
    v = std::clamp(v, double(-std::numeric_limits<float>::max()), double(std::numeric_limits<float>::max()));
    return float(v);
}
// Takes the value rather than a key, so it serves members and array elements alike. Fractions are
// cut toward zero and numbers outside int give the default instead of being clamped: 2.9 reads as
// 2, 3e9 as def.
int integer(const Json& v, int def) {
    if (!v.is_number()) return def;
    double d = v.get<double>();
    if (!std::isfinite(d)) return def;
    if (d > std::numeric_limits<int>::max() || d < std::numeric_limits<int>::min()) return def;
    return int(d);
}

Json propertyToJson(const Garbel_Property& p) {
    Json j = Json::object();
    j["propertyName"] = p.propertyName;
    j["stringValue"] = p.stringValue;
    j["floatValue"] = p.floatValue;
    j["materialIndex"] = p.materialIndex;
    j["meshTag"] = p.meshTag;
    return j;
}
Garbel_Property propertyFromJson(const Json& j) {
    Garbel_Property p;
    // An element that is not an object still yields a default property, so list() keeps the length
    // and positions of the array.
    if (!j.is_object()) return p;
    p.propertyName = str(j, "propertyName");
    p.stringValue = str(j, "stringValue");
    p.floatValue = num(j, "floatValue", 0);
    auto it = j.find("materialIndex");
    p.materialIndex = it != j.end() ? integer(*it, -1) : -1;
    p.meshTag = str(j, "meshTag");
    return p;
}
Json properties(const std::vector<Garbel_Property>& v) {
    Json a = Json::array();
    for (auto& p : v) a.push_back(propertyToJson(p));
    return a;
}
/// The array at `key`, each element read by `read`; empty when there is none.
template <class Read>
auto list(const Json& o, const char* key, Read read) {
    // The element type comes from the reader's return type; decltype does not evaluate the call,
    // so nothing is read here.
    std::vector<decltype(read(o))> out;
    auto it = o.find(key);
    if (it == o.end() || !it->is_array()) return out;
    for (auto& e : *it) out.push_back(read(e));
    return out;
}
std::vector<Garbel_Property> properties(const Json& o, const char* key) { return list(o, key, propertyFromJson); }
std::vector<std::string> strings(const Json& o, const char* key) {
    // A wrong element becomes an empty string instead of being dropped, because hair and apparel
    // names are looked up by slot: ["a", 3, "b"] must keep "b" at index 2.
    return list(o, key, [](const Json& e) { return e.is_string() ? e.get<std::string>() : std::string(); });
}
std::vector<int> ints(const Json& o, const char* key) {
    return list(o, key, [](const Json& e) { return integer(e, 0); });
}

Json recordToJson(const Garbel_CharacterData& c) {
    // ordered_json keeps insertion order, so the order of these assignments is the order in the
    // saved text.
    Json j = Json::object();
    j["CharacterName"] = c.CharacterName;
    j["CharacterPrefab"] = c.CharacterPrefab;
    j["Blendshapes"] = properties(c.Blendshapes);
    j["HairNames"] = c.HairNames;
    j["ApparelNames"] = c.ApparelNames;
    j["ApparelMaterials"] = c.ApparelMaterials;
    j["HairColor"] = properties(c.HairColor);
    j["FloatProperties"] = properties(c.FloatProperties);
    j["TextureProperties"] = properties(c.TextureProperties);
    j["ColorProperties"] = properties(c.ColorProperties);
    return j;
}
Garbel_CharacterData recordFromJson(const Json& j) {
    Garbel_CharacterData c;
    if (!j.is_object()) return c;
    c.CharacterName = str(j, "CharacterName");
    c.CharacterPrefab = str(j, "CharacterPrefab");
    c.Blendshapes = properties(j, "Blendshapes");
    c.HairNames = strings(j, "HairNames");
    c.ApparelNames = strings(j, "ApparelNames");
    c.ApparelMaterials = ints(j, "ApparelMaterials");
    c.HairColor = properties(j, "HairColor");
    c.FloatProperties = properties(j, "FloatProperties");
    c.TextureProperties = properties(j, "TextureProperties");
    c.ColorProperties = properties(j, "ColorProperties");
    return c;
}
std::string dump(const Json& j, bool pretty) {
    // Invalid UTF-8 in a hostile file must not stop the next save.
    return j.dump(pretty ? 4 : -1, ' ', false, Json::error_handler_t::replace);
}
}  // namespace

std::string Garbel_CharacterData::toJson(bool pretty) const { return dump(recordToJson(*this), pretty); }

bool Garbel_CharacterData::fromJson(const std::string& text, Garbel_CharacterData& out) {
    // The last argument turns parse exceptions off; bad text comes back as a discarded value.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    // Assigned only after the checks, so the caller's record is untouched when this returns false.
    out = recordFromJson(j);
    return true;
}

// The pointer leads into the vector, so it holds only until the vector is changed; a put() that
// appends may move every record.
Garbel_CharacterData* Garbel_SaveData::find(const std::string& name) {
    for (auto& c : SavedCharacters)
        if (c.CharacterName == name) return &c;
    return nullptr;
}

// A replaced record keeps its place in the list, and later records with the same name stay as they
// are.
void Garbel_SaveData::put(const Garbel_CharacterData& record) {
    if (auto* c = find(record.CharacterName))
        *c = record;
    else
        SavedCharacters.push_back(record);
}

std::string Garbel_SaveData::toJson(bool pretty) const {
    Json root = Json::object();
    Json list = Json::array();
    for (auto& c : SavedCharacters) list.push_back(recordToJson(c));
    root["SavedCharacters"] = list;
    return dump(root, pretty);
}

std::optional<Garbel_SaveData> Garbel_SaveData::parse(const std::string& text) {
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    Garbel_SaveData d;
    auto it = j.find("SavedCharacters");
    // A missing array means an empty save, not a failure: "{}" gives no records while "[]" gives
    // nullopt. Elements that are not objects are skipped here.
    if (it != j.end() && it->is_array())
        for (auto& e : *it)
            if (e.is_object()) d.SavedCharacters.push_back(recordFromJson(e));
    return d;
}

std::string Garbel_SaveData::emptyDocument() { return Garbel_SaveData{}.toJson(true); }

std::string Garbel_SaveData::filePath() {
    // FileName starts with a slash, so trailing ones are removed first: "/data/" gives
    // "/data/Garbelkit.json".
    std::string folder = hy::storage::dataFolder();
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    return folder + FileName;
}

}  // namespace Garbel
