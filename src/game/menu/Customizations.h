#pragma once
#include <memory>
#include <vector>

#include "engine/core/List.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Texture;
}  // namespace hy
class truckStats;

/// The garage's look of one drivable vehicle. `ID` names the vehicle in every per-vehicle key and is its
/// index in the menu's vehicle lists. When shown or spawned it puts the stored choices on the model.
class Customizations : public hy::Component {
public:
    static inline hy::Ref<Customizations> instance;

    hy::Ref<truckStats> _truckStats;
    int ID = 0;
    int lightsunlockedDefault = 0;
    bool BodyColorCustomization = true;
    std::vector<hy::Color> BodyColors;
    bool WheelCustomization = true;
    hy::List<hy::Ref<hy::Object>> wheelsL, wheelsR;
    int wheelsunlockedDefault = 0;
    hy::List<hy::Ref<hy::Object>> wheelSelection;
    std::vector<std::shared_ptr<hy::Texture>> wheelSelectionImages;
    int WheelSelectionNumber = 0;
    hy::List<hy::Ref<hy::Object>> selectedWheels;
    bool WindowColorCustomization = true;
    std::vector<hy::Color> WindowColors;
    bool LightCustomization = true;
    bool ActivateLightsByDefault = true;
    /// The vehicle's light sets; exactly one is active; element 0 is the plain set.
    hy::List<hy::Ref<hy::Object>> Lights;
    int SelectedLights = 0;
    std::vector<std::shared_ptr<hy::Texture>> lightsSprite;
    bool hasDecals = false;
    std::vector<std::shared_ptr<hy::Texture>> Decals;
    std::vector<std::shared_ptr<hy::Texture>> DecalsPics;
    /// What each decal puts on the body where the body's paint carries no picture: one object per decal
    /// (an empty entry puts nothing), shown only while its decal is.
    hy::List<hy::Ref<hy::Object>> DecalObjects;
    int wheelindex = 0;
    hy::List<hy::Ref<hy::Object>> CameraPos;
    bool CustomizedOnce = false;

    void DefaultCustomizations();
    void setWheels(int value);
    void setLights(int value);
    void AssignCameraViewPos();
    void Delay();
    /// Shows decal `value`'s object alone (-1 hides them all).
    void showDecal(int value);

    /// The per-vehicle key "Vehicle" + ID + suffix.
    std::string key(const char* suffix) const;

    void onEnable() override;
};
