#pragma once
#include <string>

namespace Garbel {

/// One named value of a character's look: a blend-shape weight, a material float, colour or texture.
/// Two properties are the same entry of a list when materialIndex, propertyName and meshTag match.
struct Garbel_Property {
    std::string propertyName;
    std::string stringValue;  ///< colour as RRGGBBAA, or a texture's resource path
    float floatValue = 0;
    int materialIndex = -1;  ///< -1: every material of the mesh
    std::string meshTag;     ///< "": every skinned mesh of the character

    bool sameEntry(const Garbel_Property& o) const {
        return materialIndex == o.materialIndex && propertyName == o.propertyName && meshTag == o.meshTag;
    }
    bool operator==(const Garbel_Property&) const = default;
};

}  // namespace Garbel
