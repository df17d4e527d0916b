#pragma once
#include "engine/core/List.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Button;
}  // namespace hy

/// A vehicle pager: next and previous show the vehicles one at a time; the choice is stored as
/// "currentVehicle", which the gameplay hub reads to make the player's vehicle.
class GarageManager : public hy::Component {
public:
    static inline hy::Ref<GarageManager> instance;
    /// Its length bounds the index.
    hy::List<hy::Ref<hy::Object>> Trucks;
    /// The vehicles shown one at a time.
    hy::List<hy::Ref<hy::Object>> truckList;
    int truckvalue = 0;
    hy::Ref<hy::Object> Nextbutton, previousbutton;

    void Next();
    void Previous();
    void SelectTruck();
    void onEnable() override;
};
