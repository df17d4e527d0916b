/*
 * Steps an index through the vehicles, showing the entry it reaches and hiding the one it left.
 * Both directions stop at the ends and do not wrap round. The index is stored only when
 * SelectTruck is called.
 */
#include "game/menu/GarageManager.h"

#include "engine/scene/Object.h"
#include "engine/storage/Preferences.h"
#include "game/levels/Show.h"

using namespace hy;

namespace {
void setShown(const List<Ref<Object>>& l, int i, bool on) {
    // Empty entries and indices out of range are ignored. This matters because Next is bounded by
    // the length of Trucks, while the entries shown come from truckList, which may be shorter.
    if (i >= 0 && i < l.count() && l[size_t(i)]) l[size_t(i)]->setActive(on);
}
}  // namespace

void GarageManager::onEnable() {
    instance = Ref<GarageManager>(this);
    setShown(truckList, 0, true);
    setShown(previousbutton, false);
}

void GarageManager::Next() {
    // Past the last vehicle the pager stays where it is.
    if (truckvalue + 1 >= Trucks.count()) return;
    ++truckvalue;
    setShown(truckList, truckvalue, true);
    if (truckvalue > 0) setShown(truckList, truckvalue - 1, false);
    if (truckvalue + 1 == Trucks.count()) {
        setShown(Nextbutton, false);
        setShown(previousbutton, true);
    }
}

void GarageManager::Previous() {
    if (truckvalue <= 0) return;
    --truckvalue;
    setShown(truckList, truckvalue, true);
    if (truckvalue + 1 != truckList.count()) setShown(truckList, truckvalue + 1, false);
    if (truckvalue == 0) {
        setShown(previousbutton, false);
        setShown(Nextbutton, true);
    }
}

void GarageManager::SelectTruck() { prefs::setInt("currentVehicle", truckvalue); }
