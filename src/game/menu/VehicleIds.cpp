#include "game/menu/VehicleIds.h"

#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "engine/storage/Preferences.h"

namespace vehicleIds {

namespace {
/// The preference that says which order the stored vehicle keys follow.
constexpr const char* kOrderKey = "VehicleIdOrder";
constexpr int kThisOrder = 2;

/// Where the earlier garage list had each vehicle that has moved since (its position then, its ID now).
constexpr std::pair<int, int> kMoved[] = {
    {13, Forklift},           {14, FireTruck},       {15, MobileCrane}, {16, TowerCrane}, {23, FirstGarbageTruck + 3},
    {24, TwoDoorTransporter}, {25, DockTransporter},
};
}  // namespace

void moveStoredKeysToThisOrder() {
    if (hy::prefs::getInt(kOrderKey) >= kThisOrder) return;
    std::vector<std::pair<std::string, std::string>> fromTo;
    for (auto [was, now] : kMoved) {
        const std::string oldBase = "Vehicle" + std::to_string(was), newBase = "Vehicle" + std::to_string(now);
        for (const std::string& key : hy::prefs::keysStartingWith(oldBase)) {
            // "Vehicle13Color" is vehicle 13's, "Vehicle130Color" is not.
            const std::string rest = key.substr(oldBase.size());
            if (!rest.empty() && std::isdigit(static_cast<unsigned char>(rest[0]))) continue;
            fromTo.emplace_back(key, newBase + rest);
        }
    }
    hy::prefs::moveKeys(fromTo);
    hy::prefs::setInt(kOrderKey, kThisOrder);
}

}  // namespace vehicleIds
