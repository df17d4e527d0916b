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
/// paints, its handling, and decals when `decals`; drawn at `scale` (a scale model of what outgrows the
/// showroom).
Ref<Object> vehicleTemplate(int id, std::function<models::VehicleModel()> model, Color own, Handling handling,
                            bool decals, float scale = 1);

/// The still look of a built vehicle or machine (a template of a level's own): every shown renderer under
/// it as a fixed part, posed as it stands relative to the object. The garage shows work machines with it
/// that are not assembled from a model.
models::VehicleModel lookOf(const Ref<Object>& built);
/// The look of what `build` puts under an object, built once as a template named `name`.
/// `only` names the child to take (what `build` adds beside it is left out).
models::VehicleModel lookOf(const std::string& name, const std::function<void(Object&)>& build,
                            const char* only = nullptr);

/// The customisation screen under the garage panel, wired to it; hidden.
void customisationScreen(Object& garage, Object& select, customizationPanel& panel, MenuManager& menu);

}  // namespace hy::content::scenes::garage
