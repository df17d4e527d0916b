/*
 * Builds a grid of clickable icons from one slot of the character's hair or apparel tables and
 * keeps the selection mark in step. Binding clears the old children, gathers names and pictures,
 * creates the icons, marks the worn item and only then adds blanks. A click changes the character
 * and moves the mark by index, while a refresh finds the mark by comparing icon names with the
 * stored look.
 */
#include "game/character/Grid_Icon_Generator.h"

#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "game/character/CharacterCustomization.h"

using namespace hy;

namespace Garbel {

void Grid_Icon::setIcon(TexturePtr icon) {
    if (!Icon) return;
    // No picture hides the icon object, which is how blank cells are made.
    if (!icon) {
        Icon->setActive(false);
        return;
    }
    Icon->setActive(true);
    if (auto img = Icon->get<Image>()) img->texture = icon;
}

void Grid_Icon::setSelected(bool selected) {
    if (auto img = object().get<Image>()) img->color = selected ? ColorSelected : ColorUnselected;
    if (SelectedIcon) SelectedIcon->setActive(selected);
}

void Grid_Icon_Generator::InitializeUIElement(Ref<CharacterCustomization> customizerScript, Ref<Garbel_UI_Util>) {
    customizer = customizerScript;
    // A panel binds its widgets again whenever the model changes: the icons of the last model go first.
    while (object().childCount() > 0) {
        Ref<Object> old = object().child(0);
        // Detaching lowers the child count at once, which this loop needs in order to end.
        old->setParent(nullptr, false);
        Object::destroy(old);
    }
    gridIcons.clear();
    if (!Prefab || !customizer) return;

    struct Entry {
        std::string name;
        TexturePtr icon;
    };
    std::vector<Entry> entries;
    if (CustomizationType == Type::Hair) {
        // A slot out of range or a null table adds no entries, so the grid is filled with blanks
        // alone.
        if (Slot >= 0 && Slot < int(customizer->HairTables.size()) && customizer->HairTables[size_t(Slot)])
            for (auto& h : customizer->HairTables[size_t(Slot)]->Hairstyles) entries.push_back({h.Name, h.Icon});
    } else if (Slot >= 0 && Slot < int(customizer->ApparelTables.size()) && customizer->ApparelTables[size_t(Slot)]) {
        for (auto& a : customizer->ApparelTables[size_t(Slot)]->Items) entries.push_back({a.Name, a.Icon});
    }

    Ref<Grid_Icon_Generator> self(this);
    Ref<CharacterCustomization> who = customizer;
    const bool hair = CustomizationType == Type::Hair;
    const int slot = Slot;
    for (size_t j = 0; j < entries.size(); ++j) {
        Object& icon = instantiate(Prefab, &object());
        icon.name = entries[j].name;
        if (auto b = icon.get<Button>()) {
            std::string name = entries[j].name;
            int index = int(j);
            // The name is captured by value because entries is gone when the click comes. The
            // references are tested at click time, so a character or grid that no longer exists is
            // skipped.
            b->onClick.add([who, self, name, slot, hair, index] {
                if (auto* c = who.tryGet()) {
                    if (hair)
                        c->setHairByName(name, slot);
                    else
                        c->setApparelByName(name, slot, 0);
                }
                if (auto* g = self.tryGet()) g->updateSelectedState(index);
            });
        }
        auto gi = icon.get<Grid_Icon>();
        if (gi) {
            gridIcons.push_back(gi);
            gi->setIcon(entries[j].icon);
        }
    }
    RefreshUIElement();
    // Blanks are never put in gridIcons, so neither a refresh nor a click can mark them. With
    // MinIcons 9 and 4 items, 5 are added; with 12 items, none.
    while (object().childCount() < MinIcons) {
        Object& filler = instantiate(Prefab, &object());
        filler.name = "Blank";
        if (auto b = filler.get<Button>()) b->interactable = false;
        if (auto gi = filler.get<Grid_Icon>()) {
            gi->setIcon(nullptr);
            gi->setSelected(false);
        }
    }
}

void Grid_Icon_Generator::RefreshUIElement() {
    if (!customizer) return;
    auto& rec = customizer->StoredCharacterData;
    const auto& names = CustomizationType == Type::Hair ? rec.HairNames : rec.ApparelNames;
    std::string worn = Slot >= 0 && Slot < int(names.size()) ? names[size_t(Slot)] : std::string();
    // Relies on the object name given when the icon was built; renaming an icon would lose its
    // mark.
    for (auto& g : gridIcons)
        if (g) g->setSelected(g->object().name == worn);
}

void Grid_Icon_Generator::updateSelectedState(int index) {
    for (size_t i = 0; i < gridIcons.size(); ++i)
        if (gridIcons[i]) gridIcons[i]->setSelected(int(i) == index);
}

}  // namespace Garbel
