/*
 * Keeps a character's look in one record, StoredCharacterData, and makes the scene match it.
 * Initialize prepares the body meshes and the slots, LoadFromJSON picks the record from the save
 * file or the presets, and ApplyCharacterVars replays it through the setters. Setters change
 * meshes and materials at once; those with a save flag write the record only when it is set, while
 * hair and apparel choices are recorded whenever they succeed. The disk copy of the live record
 * changes only through SaveToJSON. New parts take their blend shapes from the record, so it must
 * be filled before parts are worn.
 */
#include "game/character/CharacterCustomization.h"

#include <functional>

#include "engine/core/Log.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Image.h"
#include "game/character/BlendshapeManager.h"
#include "game/character/CharacterBones.h"
#include "game/character/ClothingItem.h"
#include "game/character/ColorText.h"
#include "game/character/Garbel_SaveData.h"
#include "game/character/Garbel_UI_Util.h"
#include "game/character/characterCustomizationManager.h"

using namespace hy;

namespace Garbel {

namespace {
/// Reads the save file; an unreadable one is set aside and an empty document takes its place.
Garbel_SaveData readSaveFile(const std::string& path) {
    // A file that cannot be read gives an empty document and stays untouched; only text that was
    // read but does not parse is set aside and replaced.
    auto text = storage::readFile(path);
    if (!text) return {};
    if (auto d = Garbel_SaveData::parse(*text)) return *d;
    std::string aside = storage::setAside(path);
    log::warn("character save file unreadable; kept as {}", aside);
    storage::writeFile(path, Garbel_SaveData::emptyDocument());
    return {};
}
// A failed write is logged and returned as false, so the caller decides whether it matters;
// SaveToJSON keeps the answer in lastSaveOk.
bool writeSaveFile(const std::string& path, const Garbel_SaveData& d) {
    auto r = storage::writeFile(path, d.toJson(true));
    if (r != storage::WriteResult::Ok) log::warn("the character save file cannot be written");
    return r == storage::WriteResult::Ok;
}
// Copies by writing the record to JSON and reading it back, so the copy carries just the fields
// that survive that round trip. Presets go through here so that later edits of the live record
// leave the shared preset table as it was.
Garbel_CharacterData deepCopy(const Garbel_CharacterData& c) {
    Garbel_CharacterData out;
    Garbel_CharacterData::fromJson(c.toJson(false), out);
    return out;
}

/// Takes off what is worn in `slot` of `worn` (grown to `slots` first) and puts a copy of `mesh` on
/// `wearer` in its place; nothing is worn there, and none is returned, when `mesh` is empty.
Object* wearInSlot(List<Ref<Object>>& worn, size_t slots, size_t slot, const Ref<Object>& mesh, Object& wearer) {
    // The list has to reach its full size before worn[slot] is read; callers have already checked
    // that slot is below slots.
    if (worn.size() < slots) worn.resize(slots);
    if (auto old = worn[slot]) Object::destroy(old);
    // The entry is cleared before the mesh check, so an empty mesh ("wear nothing") leaves an
    // empty slot and not a reference to the destroyed part.
    worn[slot] = {};
    if (!mesh) return nullptr;
    Object& part = instantiate(mesh, &wearer);
    worn[slot] = part.ref();
    return &part;
}
}  // namespace

// Runs before onStart, so SavePath is set by the time Autoload loads the look. The manager holds a
// single customizer: the character enabled last takes the place.
void CharacterCustomization::onEnable() {
    SavePath = Garbel_SaveData::filePath();
    if (auto m = characterCustomizationManager::instance) m->customizer = Ref<CharacterCustomization>(this);
}

void CharacterCustomization::onStart() {
    if (Autoload) Initialize();
}

// The body together with the worn parts, as parts are instantiated as children of this object.
// Property setters without a mesh tag reach exactly these meshes.
std::vector<Ref<SkinnedMeshRenderer>> CharacterCustomization::activeMeshes() {
    return object().getAllInChildren<SkinnedMeshRenderer>();
}

// Builds the character from nothing: old parts go, slots are sized to the tables, then the record
// is loaded and worn. The blend shape managers must exist before LoadFromJSON, because
// setBlendshapeByName reaches a mesh only through its manager.
void CharacterCustomization::Initialize() {
    // A second call starts from what the first built, so each list keeps one entry a table.
    for (auto& o : HairObjects)
        if (o) Object::destroy(o);
    for (auto& o : ApparelObjects)
        if (o) Object::destroy(o);
    HairObjects.clear();
    ApparelObjects.clear();
    if (!initialized_) {
        // Needed on the first call only, as the body keeps its managers. Worn parts get theirs in
        // prepareNewPart, and a mesh that already has one is passed over.
        for (auto& m : activeMeshes()) {
            if (m->object().has<BlendshapeManager>()) continue;
            auto& b = m->object().add<BlendshapeManager>();
            b.parseBlendshapes();
        }
    }
    initialized_ = true;
    HairObjects.resize(HairTables.size());
    ApparelObjects.resize(ApparelTables.size());
    LoadFromJSON();
    if (UI)
        if (auto u = UI->get<Garbel_UI_Util>()) {
            u->InitilaizeAgain();
            // The panel shows this character: bind its widgets to it afresh.
            if (u->customizer.tryGet() == this) u->Initialize(Ref<CharacterCustomization>(this));
        }
}

void CharacterCustomization::createSaveFile() { writeSaveFile(SavePath, Garbel_SaveData{}); }

// Looks for the record in three steps: the save file, the preset of the same name, then the first
// preset. With no name, or with neither a saved record nor presets, it returns without applying
// anything, so the slots stay as Initialize left them.
void CharacterCustomization::LoadFromJSON() {
    if (SavePath.empty()) SavePath = Garbel_SaveData::filePath();
    if (!storage::fileExists(SavePath)) createSaveFile();
    if (CharacterName.empty()) return;
    Garbel_SaveData d = readSaveFile(SavePath);
    if (auto* found = d.find(CharacterName)) {
        StoredCharacterData = *found;
    } else if (Presets && !Presets->Presets.empty()) {
        const Garbel_CharacterData* preset = nullptr;
        for (auto& p : Presets->Presets)
            if (p.CharacterName == CharacterName) {
                preset = &p;
                break;
            }
        if (preset) {
            StoredCharacterData = deepCopy(*preset);
        } else {
            // The first preset stands in for an unknown name, but takes this character's name so
            // that the record belongs to the character and not to the preset.
            StoredCharacterData = deepCopy(Presets->Presets[0]);
            StoredCharacterData.CharacterName = CharacterName;
        }
    } else {
        return;
    }
    // Older or shorter records are padded to one entry a slot. With three apparel tables and one
    // stored name, two empty names are added, and missing material choices become 0. Without this
    // the apply loops would stop at the shorter list; longer records are not cut.
    auto& s = StoredCharacterData;
    while (s.HairNames.size() < HairObjects.size()) s.HairNames.emplace_back();
    while (s.HairColor.size() < HairObjects.size()) s.HairColor.emplace_back();
    while (s.ApparelNames.size() < ApparelObjects.size()) s.ApparelNames.emplace_back();
    while (s.ApparelMaterials.size() < ApparelObjects.size()) s.ApparelMaterials.push_back(0);
    ApplyCharacterVars(StoredCharacterData, false);
}

// Reads the file again and puts this one record into it, so the write starts from what the file
// holds now and not from what was loaded earlier. A character without a name is not saved.
void CharacterCustomization::SaveToJSON() {
    if (SavePath.empty()) SavePath = Garbel_SaveData::filePath();
    if (!storage::fileExists(SavePath)) createSaveFile();
    if (CharacterName.empty()) return;
    Garbel_SaveData d = readSaveFile(SavePath);
    // InstantiateCharacter later loads its template by this name, so the object must be called
    // like the template it came from for the saved character to be built again.
    StoredCharacterData.CharacterPrefab = object().name;
    StoredCharacterData.CharacterName = CharacterName;
    d.put(StoredCharacterData);
    lastSaveOk = writeSaveFile(SavePath, d);
}

// Works on the file alone: the live record and the character on screen do not change. The target
// must already have a record; if it has none, nothing is copied.
void CharacterCustomization::CopyCharacterData(const std::string& CharacterName1, const std::string& CharacterName2) {
    std::string path = Garbel_SaveData::filePath();
    if (!storage::fileExists(path)) {
        log::error("Save file does not exist.");
        return;
    }
    Garbel_SaveData d = readSaveFile(path);
    Garbel_CharacterData* src = d.find(CharacterName1);
    if (!src) {
        log::error("CharacterName1 not found in save data.");
        return;
    }
    Garbel_CharacterData copy = *src;
    if (auto* dst = d.find(CharacterName2)) {
        // The name is the key find searches by. It is put back after the assignment, or two
        // records would answer to the source's name and none to the target's.
        std::string keep = dst->CharacterName;
        *dst = copy;
        dst->CharacterName = keep;
    }
    writeSaveFile(path, d);
}

// Builds a saved character under parent. A missing file, record or template ends the call quietly
// with nothing created.
void CharacterCustomization::InstantiateCharacter(const std::string& name, Object* parent) {
    if (!storage::fileExists(SavePath)) return;
    Garbel_SaveData d = readSaveFile(SavePath);
    Garbel_CharacterData* entry = d.find(name);
    if (!entry) return;
    // Only the game's own templates resolve; a path in the file can name nothing else.
    Ref<Object> tmpl = resources::loadTemplate(entry->CharacterPrefab);
    if (!tmpl) return;
    Object& o = instantiate(tmpl, parent);
    if (auto c = o.getInChildren<CharacterCustomization>(true)) {
        // The name must be set before Initialize, since LoadFromJSON gives up on an empty one.
        c->CharacterName = name;
        c->Initialize();
    }
}

// Renames the character and its record together but loads nothing; Initialize or LoadFromJSON has
// to follow to show the look stored under the new name.
void CharacterCustomization::setCharacterName(const std::string& name) {
    CharacterName = name;
    StoredCharacterData.CharacterName = name;
}

// Replays a whole record. The order matters: blend shapes first, then hair and apparel, and
// material values last, because those reach only the meshes present at that moment and would miss
// parts worn afterwards. With replaceData the live record is replaced up front, as prepareNewPart
// reads blend shapes from it. LoadFromJSON passes the live record itself, with replaceData false.
void CharacterCustomization::ApplyCharacterVars(const Garbel_CharacterData& data, bool replaceData) {
    if (replaceData) StoredCharacterData = data;
    const Garbel_CharacterData rec = data;  // the setters below write into the live record
    for (auto& b : rec.Blendshapes) setBlendshapeByName(b.propertyName, b.floatValue, false);
    for (size_t i = 0; i < rec.HairNames.size() && i < HairTables.size(); ++i) setHairByName(rec.HairNames[i], int(i));
    for (size_t i = 0; i < rec.ApparelNames.size() && i < rec.ApparelMaterials.size() && i < ApparelTables.size(); ++i)
        setApparelByName(rec.ApparelNames[i], int(i), rec.ApparelMaterials[i]);
    for (auto& p : rec.TextureProperties) setTextureProperty(p, false);
    for (auto& p : rec.FloatProperties) setFloatProperty(p, false);
    // Taken by value because setColorProperty rewrites stringValue. Stored colours have no "#", so
    // it is added for the parser; text that does not parse leaves the material's colour alone.
    for (auto p : rec.ColorProperties)
        if (auto c = parseHtmlColor("#" + p.stringValue)) setColorProperty(p, *c, false);
    DisableDefaultCloths();
}

// Sends the value to each mesh's manager, body and parts alike. Only a saved value is seen by
// parts worn later, since prepareNewPart copies from the record; pass save as false for a passing
// preview or a replay.
void CharacterCustomization::setBlendshapeByName(const std::string& name, float value, bool save) {
    if (name.empty()) return;
    for (auto& m : object().getAllInChildren<BlendshapeManager>()) m->setBlendshape(name, value);
    if (save) {
        Garbel_Property p;
        p.propertyName = name;
        p.floatValue = value;
        saveProperty(StoredCharacterData.Blendshapes, p);
    }
}

// Records keep names, not indices, so a table can be reordered without changing saved looks. The
// first style with the name wins; an unknown name leaves the slot as it is.
void CharacterCustomization::setHairByName(const std::string& name, int slot) {
    if (slot < 0 || slot >= int(HairTables.size()) || !HairTables[size_t(slot)]) return;
    auto& styles = HairTables[size_t(slot)]->Hairstyles;
    for (size_t i = 0; i < styles.size(); ++i)
        if (styles[i].Name == name) {
            setHair(int(i), slot);
            return;
        }
}

void CharacterCustomization::setApparelByName(const std::string& name, int slot, int materialSelection) {
    if (slot < 0 || slot >= int(ApparelTables.size()) || !ApparelTables[size_t(slot)]) return;
    auto& items = ApparelTables[size_t(slot)]->Items;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].Name == name) {
            setApparel(int(i), slot, materialSelection);
            return;
        }
}

// Makes a fresh part follow the body. Its meshes first take over the recorded blend shapes, so
// that clothes fit the present body shape. Then the part either keeps its own skeleton and gets a
// CopyPose fed from the body's root bone, or is bound straight to the body's bones.
void CharacterCustomization::prepareNewPart(Object& part, bool copyPose) {
    for (auto& m : part.getAllInChildren<SkinnedMeshRenderer>(true)) {
        auto& b = m->object().add<BlendshapeManager>();
        b.parseBlendshapes();
        for (auto& s : StoredCharacterData.Blendshapes) b.setBlendshape(s.propertyName, s.floatValue);
    }
    if (copyPose) {
        auto& cp = part.add<CopyPose>();
        cp.sourceRoot = MainMesh ? MainMesh->rootBone : Ref<Object>();
        return;
    }
    // Bind the part's meshes to the body's bones by name.
    Object* root = MainMesh && MainMesh->rootBone ? MainMesh->rootBone.get() : nullptr;
    for (auto& m : part.getAllInChildren<SkinnedMeshRenderer>(true)) {
        // The new list keeps the length and order of the old one, because skin weights refer to
        // bones by index. A bone with no namesake in the body becomes an empty entry and does not
        // shift the ones after it.
        std::vector<Ref<Object>> bones(m->bones.size());
        for (size_t j = 0; j < m->bones.size(); ++j)
            if (m->bones[j] && root) bones[j] = FindChildByName(m->bones[j]->name, root);
        m->bones = bones;
        if (MainMesh) m->rootBone = MainMesh->rootBone;
    }
}

// Wears style number selection in slot and records its name. An index outside the tables changes
// nothing, so the old hair stays on.
void CharacterCustomization::setHair(int selection, int slot) {
    if (slot < 0 || slot >= int(HairTables.size()) || !HairTables[size_t(slot)]) return;
    auto& table = *HairTables[size_t(slot)];
    if (selection < 0 || selection >= int(table.Hairstyles.size())) return;
    const auto style = table.Hairstyles[size_t(selection)];
    if (Object* part = wearInSlot(HairObjects, HairTables.size(), size_t(slot), style.Mesh, object()))
        prepareNewPart(*part, style.AddCopyPoseScript);
    Garbel_Property shadow;
    shadow.propertyName = table.ShadowMapProperty;
    // Passed even when the style has no shadow map: the null texture then clears the map left by
    // the previous style.
    if (!shadow.propertyName.empty()) setTextureProperty(shadow, false, style.ShadowMap);
    auto& rec = StoredCharacterData;
    while (rec.HairColor.size() <= size_t(slot)) rec.HairColor.emplace_back();
    while (rec.HairNames.size() <= size_t(slot)) rec.HairNames.emplace_back();
    Garbel_Property colour = rec.HairColor[size_t(slot)];
    // The new part comes with its own materials, so the slot's recorded colour is applied again.
    // For a stored "FF0000FF" the parser gets "#FF0000FF", which is opaque red; an entry without a
    // colour gives just "#", which does not parse, and the style keeps its own.
    if (auto c = parseHtmlColor("#" + colour.stringValue)) setHairColor(colour, *c, slot, false);
    rec.HairNames[size_t(slot)] = style.Name;
}

// Wears item number selection and tints it with the chosen material variant. Out-of-range slots
// and items are refused, but an out-of-range variant is not: the item is worn with the materials
// it came with.
void CharacterCustomization::setApparel(int selection, int slot, int materialSelection) {
    if (slot < 0 || slot >= int(ApparelTables.size()) || !ApparelTables[size_t(slot)]) return;
    auto& table = *ApparelTables[size_t(slot)];
    if (selection < 0 || selection >= int(table.Items.size())) return;
    const auto item = table.Items[size_t(selection)];
    if (Object* worn = wearInSlot(ApparelObjects, ApparelTables.size(), size_t(slot), item.Mesh, object())) {
        Object& part = *worn;
        // Tint before binding, as the variant's materials belong to the item's meshes.
        for (auto& m : part.getAllInChildren<SkinnedMeshRenderer>(true)) {
            auto mats = m->materials();
            for (size_t j = 0; j < mats.size(); ++j) {
                // Definition j dresses material j of each mesh. A mesh with three materials and a
                // variant with two definitions has its third material left alone.
                if (materialSelection < 0 || materialSelection >= int(item.Materials.size())) break;
                auto& defs = item.Materials[size_t(materialSelection)].MaterialDefinitions;
                if (j >= defs.size()) continue;
                auto& d = defs[j];
                mats[j]->setColor("_Tint", d.MainTint);
                mats[j]->setColor("_Tint_R", d.TintR);
                mats[j]->setColor("_Tint_G", d.TintG);
                mats[j]->setColor("_Tint_B", d.TintB);
                mats[j]->setTexture("_Print", d.Print ? d.Print : resources::load<Texture>("T_Transparent"));
                // Our lit shader takes the main tint as its colour.
                mats[j]->setColor("_Color", d.MainTint);
            }
        }
        prepareNewPart(part, item.AddCopyPoseScript);
    }
    // A negative HeightOffset means the item has no say over the feet, so the offset set by
    // another item, such as shoes, survives.
    if (item.FootOffset.HeightOffset >= 0)
        for (auto& b : object().getAllInChildren<TransformBone>(true)) b->SetOffset(item.FootOffset);
    Garbel_Property mask;
    mask.propertyName = table.MaskProperty;
    // Set even when the item has no mask, so that the mask of the item worn before does not go on
    // hiding the body.
    if (!mask.propertyName.empty()) setTextureProperty(mask, false, item.Mask);
    auto& rec = StoredCharacterData;
    while (rec.ApparelNames.size() <= size_t(slot)) rec.ApparelNames.emplace_back();
    while (rec.ApparelMaterials.size() <= size_t(slot)) rec.ApparelMaterials.push_back(0);
    rec.ApparelNames[size_t(slot)] = item.Name;
    rec.ApparelMaterials[size_t(slot)] = materialSelection;
}

// Colours the property given and also the table's own tint property. A negative slot stands for
// the whole head: with slot -1 the tint property comes from table 0 and the colour is stored in
// each existing entry.
void CharacterCustomization::setHairColor(Garbel_Property p, Color c, int slot, bool save) {
    // Comes first because it writes the hex text into p, which is what gets stored below.
    setColorProperty(p, c, false);
    int table = slot < 0 ? 0 : slot;
    if (table < int(HairTables.size()) && HairTables[size_t(table)]) {
        Garbel_Property tint;
        tint.propertyName = HairTables[size_t(table)]->TintProperty;
        if (!tint.propertyName.empty()) setColorProperty(tint, c, false);
    }
    if (!save) return;
    auto& list = StoredCharacterData.HairColor;
    if (slot < 0) {
        for (auto& e : list) e = p;
    } else {
        while (list.size() <= size_t(slot)) list.emplace_back();
        list[size_t(slot)] = p;
    }
}

// "Height" and "Width" are body measures as well as material values: they also go to the
// ScaleCharacter components.
void CharacterCustomization::setFloatProperty(const Garbel_Property& p, bool save) {
    for (auto& m : getRelevantMaterials(p.materialIndex, p.meshTag)) m->setFloat(p.propertyName, p.floatValue);
    if (p.propertyName == "Height")
        for (auto& s : object().getAllInChildren<ScaleCharacter>(true)) s->SetHeight(p.floatValue);
    if (p.propertyName == "Width")
        for (auto& s : object().getAllInChildren<ScaleCharacter>(true)) s->SetWidth(p.floatValue);
    if (save) saveProperty(StoredCharacterData.FloatProperties, p);
}

// A texture given directly wins over the path in stringValue; with neither, the property is set to
// no texture. Only p is recorded, so a texture passed as t is not remembered.
void CharacterCustomization::setTextureProperty(const Garbel_Property& p, bool save, TexturePtr t) {
    TexturePtr tex = t ? t : (p.stringValue.empty() ? nullptr : resources::load<Texture>(p.stringValue));
    for (auto& m : getRelevantMaterials(p.materialIndex, p.meshTag)) m->setTexture(p.propertyName, tex);
    if (save) saveProperty(StoredCharacterData.TextureProperties, p);
}

// Writes the colour back into the caller's property as hex text, even when save is false;
// setHairColor depends on this.
void CharacterCustomization::setColorProperty(Garbel_Property& p, Color c, bool save) {
    for (auto& m : getRelevantMaterials(p.materialIndex, p.meshTag)) m->setColor(p.propertyName, c);
    p.stringValue = colorToHex(c);
    if (save) saveProperty(StoredCharacterData.ColorProperties, p);
}

// Keeps one entry for each property that sameEntry tells apart: a repeated change overwrites, so
// the list does not grow while a slider moves.
void CharacterCustomization::saveProperty(std::vector<Garbel_Property>& list, const Garbel_Property& p) {
    for (auto& e : list)
        if (e.sameEntry(p)) {
            e = p;
            return;
        }
    list.push_back(p);
}

// Collects the meshes at or below each active object with the tag. An inactive object ends the
// walk there, so its whole subtree is left out.
std::vector<Ref<SkinnedMeshRenderer>> CharacterCustomization::getMeshByTag(const std::string& tag) {
    std::vector<Ref<SkinnedMeshRenderer>> out;
    std::function<void(Object&)> walk = [&](Object& o) {
        if (!o.activeInHierarchy()) return;
        if (o.tag == tag)
            for (auto& m : o.getAllInChildren<SkinnedMeshRenderer>()) out.push_back(m);
        for (Object* c : o.children()) walk(*c);
    };
    walk(object());
    return out;
}

// An index of -1 selects all materials of each mesh. Otherwise it is a position within each mesh:
// index 1 takes the second material, and meshes with fewer than two are skipped.
std::vector<MaterialPtr> CharacterCustomization::getRelevantMaterials(int materialIndex, const std::string& meshTag) {
    std::vector<MaterialPtr> out;
    auto meshes = meshTag.empty() ? activeMeshes() : getMeshByTag(meshTag);
    for (auto& m : meshes) {
        auto& mats = m->materials();
        if (materialIndex == -1) {
            out.insert(out.end(), mats.begin(), mats.end());
        } else if (materialIndex >= 0 && materialIndex < int(mats.size())) {
            out.push_back(mats[size_t(materialIndex)]);
        }
    }
    return out;
}

// Depth first, with parent itself tested before its children; the first match wins, so bone names
// should be unique below the root.
Ref<Object> CharacterCustomization::FindChildByName(const std::string& name, Object* parent) {
    if (!parent) return {};
    if (parent->name == name) return parent->ref();
    for (Object* c : parent->children())
        if (auto r = FindChildByName(name, c)) return r;
    return {};
}

// The default clothes hang on a parent object, so the search goes upwards; a character without
// them is left alone.
void CharacterCustomization::DisableDefaultCloths() {
    if (auto d = object().getInParent<DefaultCloth>())
        if (d->DefaultCloths) d->DefaultCloths->setActive(false);
}

// Puts the picture of the named item on Button. An item without variants shows its own icon; one
// with variants shows the chosen variant's, and a choice out of range hides the icon.
void CharacterCustomization::CheckCost(const std::string& name, int slot, int materialSelection, Ref<Object> Button,
                                       const std::string&) {
    if (slot < 0 || slot >= int(ApparelTables.size()) || !ApparelTables[size_t(slot)] || !Button) return;
    for (auto& item : ApparelTables[size_t(slot)]->Items) {
        if (item.Name != name) continue;
        TexturePtr pic = item.Materials.empty() ? item.Icon
                         : materialSelection >= 0 && materialSelection < int(item.Materials.size())
                             ? item.Materials[size_t(materialSelection)].Icon
                             : nullptr;
        if (auto ci = Button->get<ClothingItem>())
            if (ci->Icon) {
                ci->Icon->texture = pic;
                ci->Icon->setEnabled(pic != nullptr);
            }
        return;
    }
}

// Reads none of its arguments: it stores the selected gender as 1 for male or 2 for female, then
// saves through the manager.
void CharacterCustomization::checkifLocked(const std::string&, int, int, const std::string&) {
    auto m = characterCustomizationManager::instance;
    if (!m) return;
    prefs::setInt("GenderSelected", m->maleSelected ? 1 : 2);
    m->SaveCharacter();
}

}  // namespace Garbel
