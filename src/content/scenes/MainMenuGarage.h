#pragma once
// The garage's looks for the menu's vehicles and its customisation screen.
#include <functional>
#include <vector>

#include "content/models/vehicles/VehicleModel.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

class MenuManager;
class customizationPanel;
namespace hy {
class Object;
}

namespace hy::content::scenes::garage {

/// What every vehicle can be given: 12 paints, 6 wheels (0 is the model's own), 4 window tints, 3 light
/// sets, 4 decals, and their pictures for the option buttons.
struct Looks {
    std::vector<Color> paints;
    std::vector<Ref<Object>> wheels;
    std::vector<TexturePtr> wheelPictures;
    std::vector<Color> tints;
    std::vector<TexturePtr> lightPictures;
    std::vector<TexturePtr> decals;
    std::vector<TexturePtr> decalPictures;
    TexturePtr swatch, windowSwatch;
};
const Looks& looks();

/// One model's driving character, shown by the garage's stats and sold on by engine levels.
struct Handling {
    float topSpeed, acceleration, handling, traction, nitro;
};

/// A drivable vehicle's menu template: the model with its look components, its paint first among the
/// paints, its handling, and decals when `decals`.
Ref<Object> vehicleTemplate(int id, std::function<models::VehicleModel()> model, Color own, Handling handling,
                            bool decals);

/// The customisation screen under the garage panel, wired to it; hidden.
void customisationScreen(Object& garage, Object& select, customizationPanel& panel, MenuManager& menu);

}  // namespace hy::content::scenes::garage
