#include "game/menu/GarageManager.h"

#include "engine/scene/Object.h"
#include "engine/storage/Preferences.h"

using namespace hy;

namespace {
void show(const List<Ref<Object>>& l, int i, bool on) {
    if (i >= 0 && i < l.count() && l[size_t(i)]) l[size_t(i)]->setActive(on);
}
void show(const Ref<Object>& o, bool on) {
    if (o) o->setActive(on);
}
}  // namespace

void GarageManager::onEnable() {
    instance = Ref<GarageManager>(this);
    show(truckList, 0, true);
    show(previousbutton, false);
}

void GarageManager::Next() {
    // Past the last vehicle the pager stays where it is.
    if (truckvalue + 1 >= Trucks.count()) return;
    ++truckvalue;
    show(truckList, truckvalue, true);
    if (truckvalue > 0) show(truckList, truckvalue - 1, false);
    if (truckvalue + 1 == Trucks.count()) {
        show(Nextbutton, false);
        show(previousbutton, true);
    }
}

void GarageManager::Previous() {
    if (truckvalue <= 0) return;
    --truckvalue;
    show(truckList, truckvalue, true);
    if (truckvalue + 1 != truckList.count()) show(truckList, truckvalue + 1, false);
    if (truckvalue == 0) {
        show(previousbutton, false);
        show(Nextbutton, true);
    }
}

void GarageManager::SelectTruck() { prefs::setInt("currentVehicle", truckvalue); }
