// The car-transporter mode: each level a row of data, turned into a level object by one builder.
#include "content/levels/TransporterLevels.h"

#include <algorithm>
#include <string>

#include "content/levels/LevelExtras.h"
#include "content/levels/TransporterVehicles.h"
#include "content/models/Palette.h"
#include "content/models/kit/MeshBuilder.h"
#include "content/models/kit/Shapes.h"
#include "content/models/vehicles/CarTransporters.h"
#include "content/world/District.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "game/levels/Keys.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelManager.h"
#include "game/levels/helpers/SpawnOnEnable.h"
#include "game/vehicles/controllers/carTransportArea.h"

namespace hy::content::levels {

namespace {

using K = TransporterLevel::Kind;
constexpr float kLane = 1.8f;
constexpr Vec3 kTruckFootprint{2.6f, 0, 12.6f};

Quat yawOf(float yaw) { return euler(0, yaw, 0); }
Vec3 at(const Pose& p, Vec3 local) { return p.position + yawOf(p.yaw) * local; }

/// Where the ramp's tip lies behind the transporter, in its space.
float rampTip(K kind) {
    using namespace models::transporter;
    if (kind == K::Dock) return kDeckRear - kRampLength * std::cos(glm::radians(-rampDown()));
    return kDeckRear - 0.22f - kBoxRampLength * std::cos(glm::radians(-boxRampDown()));
}

MaterialPtr markMaterial() {
    static MaterialPtr m;
    if (!m) m = Material::createGlow("CarSpot", Color(0.3f, 0.95f, 0.45f, 1));
    return m;
}

/// A painted car spot: an outline with a chevron at its head.
void spotLines(models::MeshBuilder& b, float hx, float hz) {
    const float w = 0.12f, y = 0.03f;
    models::groundQuad(b, {-hx, y, -hz}, {-hx, y, hz}, {-hx + w, y, hz}, {-hx + w, y, -hz});
    models::groundQuad(b, {hx - w, y, -hz}, {hx - w, y, hz}, {hx, y, hz}, {hx, y, -hz});
    models::groundQuad(b, {-hx, y, hz - w}, {-hx, y, hz}, {hx, y, hz}, {hx, y, hz - w});
    for (float z : {0.0f, 0.9f}) {
        models::groundQuad(b, {-0.7f, y, z}, {0, y, z + 0.6f}, {0, y, z + 0.85f}, {-0.7f, y, z + 0.25f});
        models::groundQuad(b, {0, y, z + 0.6f}, {0.7f, y, z}, {0.7f, y, z + 0.25f}, {0, y, z + 0.85f});
    }
}

/// An unload spot: its outline and, at its head, the drop-off trigger that the car's front meets.
Object& unloadSpot(Object& parent, const std::string& name, Pose p) {
    Object& o = point(parent, name, p);
    models::MeshBuilder b;
    b.color = Color(1, 1, 1, 1);
    spotLines(b, 1.3f, 2.6f);
    Object& lines = Object::create("Lines", &o);
    auto& r = lines.add<MeshRenderer>();
    r.mesh = b.build("UnloadSpot");
    r.setSharedMaterial(markMaterial());
    r.castShadows = false;
    Object& trigger = Object::create("DropOff", &o);
    trigger.tag = Tags::DropOff;
    trigger.addWith<BoxCollider>([](BoxCollider& c) {
        c.isTrigger = true;
        c.center = {0, 0.8f, 1.9f};
        c.size = {2.4f, 1.2f, 0.8f};
    });
    o.setActive(false);
    return o;
}

/// A guide arrow on the ground from `from` to `to`: a row of glowing chevrons.
Object& arrow(Object& parent, const std::string& name, Vec3 from, Vec3 to) {
    Object& o = Object::create(name, &parent);
    const Vec3 d = to - from;
    const float len = glm::length(Vec2(d.x, d.z));
    o.transform().setPose(from, yawOf(glm::degrees(std::atan2(d.x, d.z))));
    models::MeshBuilder b;
    b.color = Color(1, 1, 1, 1);
    for (float z = 0.5f; z < len - 0.5f; z += 1.6f) {
        const float y = 0.035f;
        models::groundQuad(b, {-0.55f, y, z}, {0, y, z + 0.5f}, {0, y, z + 0.75f}, {-0.55f, y, z + 0.25f});
        models::groundQuad(b, {0, y, z + 0.5f}, {0.55f, y, z}, {0.55f, y, z + 0.25f}, {0, y, z + 0.75f});
    }
    auto& r = o.add<MeshRenderer>();
    r.mesh = b.build("GuideArrow");
    r.setSharedMaterial(markMaterial());
    r.castShadows = false;
    o.setActive(false);
    return o;
}

/// The parking mark of the transporter: a long yellow outline where it stands for the work.
void parkingMark(Object& parent, Pose p) {
    Object& o = point(parent, "TransporterBay", p);
    models::MeshBuilder b;
    b.color = Color(1, 1, 1, 1);
    const float hx = 1.8f, z0 = -7.2f, z1 = 5.6f, w = 0.18f, y = 0.028f;
    models::groundQuad(b, {-hx, y, z0}, {-hx, y, z1}, {-hx + w, y, z1}, {-hx + w, y, z0});
    models::groundQuad(b, {hx - w, y, z0}, {hx - w, y, z1}, {hx, y, z1}, {hx, y, z0});
    models::groundQuad(b, {-hx, y, z1 - w}, {-hx, y, z1}, {hx, y, z1}, {hx, y, z1 - w});
    auto& r = o.add<MeshRenderer>();
    r.mesh = b.build("TransporterBay");
    static MaterialPtr mat;
    if (!mat) mat = Material::createGlow("TransporterBay", Color(1.0f, 0.78f, 0.22f, 1));
    r.setSharedMaterial(mat);
    r.castShadows = false;
}

void buildLevel(Object& root, LevelManager& manager, int number, const TransporterLevel& row) {
    LevelData& level = levelObject(root, "Level" + std::to_string(number), row.description);
    Object& lo = level.object();
    ownVehicle(level, row.kind == K::Dock ? transporter::dockTemplate() : transporter::twoDoorTemplate(),
               row.parked ? row.area : row.truck, kTruckFootprint);
    levelClock(level, row.clock);
    if (row.parked) {
        // The transporter stands in its place: the work starts when the cut-scene ends.
        level.characterOutsideCar = false;
        level.CT3 = true;
    } else if (row.onFoot) {
        startOnFoot(level, row.character);
    } else {
        level.characterOutsideCar = false;
        level.TruckwithTrailer = true;
    }

    // The work area: where the transporter parks, the cars and their spots, the arrows.
    parkingMark(lo, row.area);
    Object& truckPos = point(lo, "TruckPos", row.area);
    Object& areaObj = point(lo, "CarTransportArea", row.area);
    areaObj.addWith<BoxCollider>([](BoxCollider& b) {
        b.isTrigger = true;
        b.center = {0, 1.5f, 3.0f};
        b.size = {7, 3, 12};
    });
    Object* planeObj = row.plane ? &transporter::cargoPlane(lo, row.planeAt.position, row.planeAt.yaw) : nullptr;
    const auto spots = transporterCarSpots(row);
    const float tip = rampTip(row.kind);
    auto& area = areaObj.addWith<carTransportArea>([&](carTransportArea& a) {
        a.TruckPos = truckPos.ref();
        a.CT1 = false;
        a.CT2 = row.kind == K::TwoDoor;
        a.CT3 = row.kind == K::Dock;
        a.loading = row.loading;
        for (int i = 0; i < row.cars; ++i) {
            a.Carmodels.push_back(transporter::deckCarTemplate(number + i));
            a.carsPrefab.push_back(transporter::drivableCarTemplate(number + i));
            const Pose& spot = spots[size_t(i)];
            if (row.loading) {
                a.CarstoLoad.push_back({});
                a.CarsStartPos.push_back(point(lo, "CarStart" + std::to_string(i + 1), spot).ref());
                if (row.plane) {
                    a.arrowsPos.push_back(arrow(lo, "Arrow" + std::to_string(i + 1), spot.position,
                                                at(row.planeAt, {0, 0, models::cargoPlane::kFloorRear - 8}))
                                              .ref());
                } else {
                    a.arrowsPos.push_back(
                        arrow(lo, "Arrow" + std::to_string(i + 1), spot.position, at(row.area, {0, 0, tip - 3})).ref());
                }
            } else {
                a.UnloadPositions.push_back(unloadSpot(lo, "UnloadSpot" + std::to_string(i + 1), spot).ref());
                a.CarstoUnLoadmodels.push_back({});
                a.CarstoUnLoadZOR.push_back({});
                a.arrowsPos.push_back(arrow(lo, "Arrow" + std::to_string(i + 1), at(row.area, {0, 0, tip - 2}),
                                            spot.position - yawOf(spot.yaw) * Vec3(0, 0, 3))
                                          .ref());
            }
        }
        if (planeObj)
            if (auto holder = planeObj->findChild("CameraParent")) a.CameraParent = holder;
    });
    (void)area;

    // The destination: the work area's beacon, with the objective cut-scene.
    Object& dest = destination(lo, "WorkArea", {at(row.area, {0, 0, 3}), row.area.yaw}, 4.5f);
    level.DestinationLocations.push_back(dest.ref());
    level.EndingPoint = dest.ref();
    objectiveCutScene(dest, row.shotFrom, row.shotTo, row.lookAt, 3.5f);
    // The area hides the beacon when it takes the transporter in.
    areaObj.addWith<SpawnOnEnable>([&](SpawnOnEnable& s) { s.spawnedObject = dest.ref(); });
    for (Vec3 g : row.gold) goldPickup(lo, g);
    if (row.dressing) row.dressing(lo);
    manager.levels.push_back(lo.ref());
}

TransporterLevel row(K kind, bool loading, int cars, const char* description) {
    TransporterLevel r;
    r.kind = kind;
    r.loading = loading;
    r.cars = cars;
    r.description = description;
    return r;
}

}  // namespace

std::vector<Pose> transporterCarSpots(const TransporterLevel& row) {
    using namespace models::transporter;
    std::vector<Pose> out;
    if (row.plane) {
        // The transporter's cars wait in a line behind the plane's ramp.
        namespace plane = models::cargoPlane;
        const float tip = plane::kFloorRear - plane::kRampLength * std::cos(glm::radians(-plane::rampOpen()));
        for (int i = 0; i < std::min(row.cars, 2); ++i)
            out.push_back({at(row.planeAt, {0, 0, tip - 6.5f - 6.0f * float(i)}), row.planeAt.yaw});
        return out;
    }
    if (row.loading) {
        // The cars wait in a line behind the ramp, nose to tail, facing it.
        const float first = rampTip(row.kind) - 6.5f;
        for (int i = 0; i < row.cars; ++i) out.push_back({at(row.area, {0, 0, first - 6.0f * float(i)}), row.area.yaw});
        return out;
    }
    // Unloaded cars stand in a row beside the transporter, the first driven off at the far end.
    for (int i = 0; i < row.cars; ++i)
        out.push_back(
            {at(row.area, {row.spotsLeft ? -7.5f : 7.5f, 0, 17.0f - 6.0f * float(row.cars - 1 - i)}), row.area.yaw});
    return out;
}

std::vector<TransporterLevel> transporterLevels() {
    static const std::vector<TransporterLevel> rows = [] {
        const world::District city = world::city();
        auto site = [&](const char* name) {
            const world::Site* s = city.site(name);
            return s ? s->position : Vec3(0);
        };
        const Vec3 terminal = site(world::siteName::CarTerminal);
        const Vec3 quay = site(world::siteName::DockRamp);
        const Vec3 machines = site(world::siteName::MachineYard);
        const Vec3 apron = site(world::siteName::AirfieldApron);
        std::vector<TransporterLevel> out;
        // The transporter waits in line a little way back from its mark, with the driver at the wheel: the level
        // starts with the drive onto the mark.
        auto driveOn = [](TransporterLevel& r, float back) {
            r.parked = false;
            r.truck = {at(r.area, {0, 0, -back}), r.area.yaw};
        };
        // The transporter stands a little way off in the yard, at `local` from its mark, pointed `turn` degrees
        // off the line to the mark's head: the level starts with the drive round onto the mark.
        auto comeIn = [](TransporterLevel& r, Vec3 local, float turn) {
            r.parked = false;
            const Vec3 from = at(r.area, local), to = at(r.area, {0, 0, 3});
            r.truck = {from, glm::degrees(std::atan2(to.x - from.x, to.z - from.z)) + turn};
        };
        // The driver starts on foot at `local` from the waiting transporter, facing its cab door, and walks to it:
        // the level opens on the transporter seen from the ground rather than from behind its deck.
        auto walkUp = [](TransporterLevel& r, Vec3 local) {
            r.onFoot = true;
            const Vec3 from = at(r.truck, local), door = at(r.truck, {-1.3f, 0, 4.3f});
            r.character = {from, glm::degrees(std::atan2(door.x - from.x, door.z - from.z))};
        };
        auto shot = [](TransporterLevel& r, Vec3 from, Vec3 to) {
            r.shotFrom = at(r.area, from);
            r.shotTo = at(r.area, to);
            r.lookAt = at(r.area, {0, 1.5f, -5});
        };
        // 1: the depot yard downtown; the transporter comes in from South Street.
        {
            const Pose yard{{106, 0, -60}, 0};
            TransporterLevel r = row(K::Dock, true, 2,
                                     "Two new cars wait in the depot yard. Park the transporter on the mark, lower "
                                     "the ramp and the upper deck, and drive the cars up one at a time.");
            r.truck = {{62, 0, -100 - kLane}, 90};
            r.area = yard;
            r.shotFrom = yard.position + Vec3(-22, 16, -30);
            r.shotTo = yard.position + Vec3(-12, 7, -20);
            r.lookAt = yard.position + Vec3(0, 1, -12);
            out.push_back(r);
        }
        // 2: the car terminal at the docks: the box transporter takes two cars for a showroom.
        {
            TransporterLevel r = row(K::TwoDoor, true, 2,
                                     "A showroom wants two cars from the terminal, kept out of the weather. Lower the "
                                     "ramp, open both doors and drive the cars into the box.");
            r.area = {terminal + Vec3(-20, 0, -8), 0};
            comeIn(r, {-16, 0, -32}, -12);
            // The driver walks back to the cab from ahead of it on its right, seeing the box three-quarters from the
            // front with the terminal's new cars in a row and its fence beyond, where from behind the box on its
            // left it looked as levels 6 and 18 do at the airfield and the terminal's skip stood in the view's edge.
            walkUp(r, {5, 0, 13});
            const Pose newCars{at(r.truck, {-19, 0, -2}), r.truck.yaw};
            r.dressing = [=](Object& level) { parkedCars(level, newCars, 4, 8); };
            shot(r, {-16, 12, -30}, {-8, 5, -20});
            out.push_back(r);
        }
        // 3: the quay: a ship's cars come off the dock transporter.
        {
            TransporterLevel r = row(K::Dock, false, 2,
                                     "Two cars for the ship at the quay ride on the upper deck. Lower the ramp and the "
                                     "deck, and drive each car down to its marked place.");
            r.area = {quay + Vec3(-60, 0, 15), 90};
            // From the back of the quay, facing the ship and the open water beyond the mark.
            comeIn(r, {-20, 0, -8}, 0);
            // The driver walks up from behind the transporter on its left: the two cars on the upper deck
            // three-quarters from behind, the ship beyond, and a row of the ship's cars parked nose to the
            // transporter beyond its right.
            walkUp(r, {-10, 0, -8});
            const Pose shipsCars{at(r.truck, {8, 0, -10}), r.truck.yaw - 90};
            // Beyond the row, the ship's containers stacked two high along the quay, where level 7 has its
            // stacks on the far side of the empty decks.
            const Pose boxes{at(r.truck, {17, 0, -2}), r.truck.yaw + 90};
            r.dressing = [=](Object& level) {
                parkedCars(level, shipsCars, 4, 2);
                stackedContainers(level, boxes, 3, 2, 53);
            };
            shot(r, {24, 14, -26}, {16, 6, -16});
            out.push_back(r);
        }
        // 4: the car terminal again, three cars for the dock transporter.
        {
            TransporterLevel r = row(K::Dock, true, 3,
                                     "Three cars for the dealer in town. The first two ride on the upper deck: lift it "
                                     "again before the third drives on below.");
            r.area = {terminal + Vec3(22, 0, -8), 0};
            comeIn(r, {12, 0, -37}, 12);
            // The driver walks over from among the three cars waiting behind the mark, seeing them close by and the
            // empty decks three-quarters from the front beyond them, where the decks stood side on before the
            // terminal's far rows as in levels 7, 10 and 19.
            walkUp(r, {-12, 0, 14});
            shot(r, {18, 13, -32}, {10, 6, -22});
            out.push_back(r);
        }
        // 5: the machine yard: two cars out of the box.
        {
            TransporterLevel r = row(K::TwoDoor, false, 2,
                                     "Two cars for the machine yard's staff. Open the box and back each car down the "
                                     "ramp, then park it on its mark.");
            r.area = {machines + Vec3(-12, 0, -20), 0};
            // From the south-west corner of the yard, across it to the mark, past the staff's cars parked by
            // the fence.
            comeIn(r, {-16, 0, -22}, 0);
            const Pose staff{at(r.area, {-24, 0, -6}), r.area.yaw + 90};
            // The driver comes across from the left, beside the box, and sees the yard's containers stacked
            // high beyond it, where the box stood side on against bare concrete.
            walkUp(r, {-10, 0, -4});
            const Pose high{at(r.truck, {17, 0, -4}), r.truck.yaw + 90},
                low{at(r.truck, {17, 0, 10}), r.truck.yaw + 90};
            r.dressing = [=](Object& level) {
                parkedCars(level, staff, 3, 1);
                stackedContainers(level, high, 2, 3, 44);
                stackedContainers(level, low, 1, 2, 14);
            };
            shot(r, {-18, 12, -28}, {-10, 5, -18});
            out.push_back(r);
        }
        // 6: the airfield: two cars from the box transporter into the cargo plane.
        {
            TransporterLevel r =
                row(K::TwoDoor, true, 2,
                    "Two cars fly out tonight. Open up the transporter, lower the plane's cargo ramp and "
                    "drive each car up into the hold; then close the transporter.");
            r.plane = true;
            r.planeAt = {apron + Vec3(0, 0, 0), 90};
            // On the open asphalt west of the hangar, in line with the hangar's front.
            r.area = {apron + Vec3(-65, 0, -12), 90};
            comeIn(r, {5, 0, -30}, -6);
            // The driver walks up from well behind the box on its left, seeing its doors and the hangar with the
            // plane's tail beyond, where the level opened at the wheel over the box's roof as levels 1 and 15 open
            // over their decks.
            walkUp(r, {-7, 0, -16});
            r.shotFrom = apron + Vec3(-95, 16, -34);
            r.shotTo = apron + Vec3(-79, 8, -24);
            r.lookAt = apron + Vec3(-40, 2, 0);
            out.push_back(r);
        }
        // 7: the quay: four cars onto both decks.
        {
            TransporterLevel r = row(K::Dock, true, 4,
                                     "A full load from the ship: four cars. Fill the upper deck first, lift it, then "
                                     "drive two more on underneath and raise the ramp.");
            r.area = {quay + Vec3(-150, 0, 20), 90};
            comeIn(r, {-12, 0, -46}, -8);
            r.clock = 95;
            // The driver walks back to the cab from ahead of it on its right, seeing the empty decks three-quarters
            // from the front with the containers waiting for the ship beyond on the right, where level 8 opens on
            // its loaded decks from ahead on the left and level 3 on the raised ramp from behind.
            walkUp(r, {4.5f, 0, 10});
            // Containers wait for the ship in two stacks beyond the transporter, on the side away from the
            // driver, where the quay stood bare behind the decks.
            r.dressing = [truck = r.truck](Object& level) {
                stackedContainers(level, {at(truck, {15, 0, -3}), truck.yaw + 90}, 2, 2, 23);
                stackedContainers(level, {at(truck, {15, 0, 11}), truck.yaw + 90}, 1, 3, 19);
            };
            shot(r, {-26, 15, -30}, {-16, 7, -20});
            out.push_back(r);
        }
        // 8: the car terminal: three cars off the dock transporter, parked on its left.
        {
            TransporterLevel r = row(K::Dock, false, 3,
                                     "Three cars back from a rally for the terminal. Drive the two on the lower deck "
                                     "off first, then lower the upper deck for the last.");
            r.spotsLeft = true;
            r.area = {terminal + Vec3(2, 0, -14), 0};
            // From the east of the terminal, facing across it to the container stacks, past a row of the
            // terminal's cars parked nose out beyond the mark on the right.
            comeIn(r, {18, 0, -16}, 0);
            const Pose waiting{at(r.area, {17, 0, 9}), r.area.yaw + 180};
            // Containers stacked three high beyond its tail, where the driver's view across the terminal ended
            // in bare concrete.
            const Pose boxes{at(r.truck, {8, 0, -24}), r.truck.yaw};
            r.dressing = [=](Object& level) {
                parkedCars(level, waiting, 4, 7);
                stackedContainers(level, boxes, 2, 3, 36);
            };
            r.clock = 85;
            // The driver walks over from well ahead on the left, the loaded transporter seen three-quarters on
            // before the row of the terminal's cars.
            walkUp(r, {-12, 0, 12});
            shot(r, {20, 13, -28}, {12, 6, -18});
            out.push_back(r);
        }
        // 9: the quay, facing the town: two cars into the box for the ferry's passengers.
        {
            TransporterLevel r = row(K::TwoDoor, true, 2,
                                     "Two passengers' cars came off the ferry. Load them into the box transporter "
                                     "for the drive into town.");
            r.area = {quay + Vec3(-110, 0, 30), 270};
            // Up the ferry lane, between the two passengers' cars waiting on the left and the rest of the
            // ferry's cars parked nose to the lane on the right.
            comeIn(r, {10, 0, -34}, 12);
            const Pose ferryRow{at(r.area, {18, 0, -30}), r.area.yaw - 90};
            r.dressing = [=](Object& level) { parkedCars(level, ferryRow, 4, 3); };
            r.clock = 60;
            // The driver comes across the ferry lane to the box from its left, seeing it side on before the ferry's
            // row of cars, where level 2 opens on the box from ahead at the terminal and level 6 on its doors from
            // behind.
            walkUp(r, {-12, 0, 4});
            shot(r, {-20, 12, -30}, {-12, 5, -20});
            out.push_back(r);
        }
        // 10: the machine yard: a full dock transporter unloaded.
        {
            TransporterLevel r = row(K::Dock, false, 4,
                                     "Four pool cars for the machine yard. Empty the lower deck, lower the upper one "
                                     "and bring the last two down.");
            r.spotsLeft = true;
            r.area = {machines + Vec3(14, 0, -22), 0};
            driveOn(r, 28);
            r.clock = 105;
            // The driver comes up from behind the loaded decks on their left, seeing them and the raised ramp
            // three-quarters from behind, where level 8 opens on them from ahead and level 19 head-on. The yard's
            // own cars are parked nose to its way beyond its cab.
            walkUp(r, {-9, 0, -8});
            const Pose yardCars{at(r.truck, {7.5f, 0, 8}), r.truck.yaw - 90};
            r.dressing = [=](Object& level) { parkedCars(level, yardCars, 4, 6); };
            shot(r, {22, 14, -30}, {14, 6, -20});
            out.push_back(r);
        }
        // 11: the airfield again: the plane faces the other way.
        {
            TransporterLevel r = row(K::TwoDoor, true, 2,
                                     "A charter plane waits at the far end of the apron. Open up the transporter, "
                                     "lower the cargo ramp and drive both cars into the hold.");
            r.plane = true;
            r.planeAt = {apron + Vec3(10, 0, 0), 270};
            r.area = {apron + Vec3(40, 0, 12), 270};
            // From the south of the apron, pointed at the plane beyond the mark.
            comeIn(r, {-29, 0, -10}, -30);
            // The driver walks back to the cab from ahead of it on its left, seeing the box three-quarters from the
            // front before the crew's cars parked beside the way, where level 6 opens on the box's doors from
            // behind with the hangar beyond, as this level did with the plane.
            walkUp(r, {-12, 0, 10});
            const Pose crew{at(r.truck, {12, 0, 0}), r.truck.yaw - 90};
            r.dressing = [=](Object& level) { parkedCars(level, crew, 4, 5); };
            r.shotFrom = apron + Vec3(70, 16, 30);
            r.shotTo = apron + Vec3(54, 8, 22);
            r.lookAt = apron + Vec3(22, 2, 0);
            out.push_back(r);
        }
        // 12: the orchard farm: two cars for a service in town.
        {
            TransporterLevel r = row(K::Dock, true, 2,
                                     "The orchard farm's two cars go in for a service. Load them onto the upper deck "
                                     "and lift it.");
            r.area = {site(world::siteName::FarmYard2) + Vec3(-15, 0, 0), 270};
            comeIn(r, {-14, 0, -8}, -20);
            // The driver walks back to the cab from ahead of it on its left: the empty decks three-quarters from
            // the front in the farmyard, where at the wheel the raised ramp stood across the view as a dark slab.
            walkUp(r, {-8, 0, 12});
            shot(r, {-20, 12, -26}, {-12, 6, -18});
            out.push_back(r);
        }
        // 13: the farm: two cars out of the box.
        {
            TransporterLevel r = row(K::TwoDoor, false, 2,
                                     "The farm has bought two cars. Open the box, back them down the ramp and park "
                                     "them by the barn.");
            r.area = {site(world::siteName::FarmYard) + Vec3(-10, 0, -8), 90};
            driveOn(r, 20);
            // The driver walks back to the cab from ahead of it on its left, seeing the box three-quarters from the
            // front with the farm's bales and the woods beyond, where it stood side on against the bare yard and
            // level 12 opens at the orchard farm.
            walkUp(r, {-8, 0, 12});
            shot(r, {-20, 12, -28}, {-12, 5, -18});
            out.push_back(r);
        }
        // 14: the quay's far end: three cars loaded facing the town.
        {
            TransporterLevel r =
                row(K::Dock, true, 3, "Three export cars for the ship. Two on the upper deck, lift it, and one below.");
            r.area = {quay + Vec3(10, 0, 25), 270};
            // From the north-east of the quay, with the cars waiting on the left.
            comeIn(r, {14, 0, -36}, 10);
            r.clock = 75;
            // The driver walks back from ahead of the cab on the water's side: the empty transporter head-on, with a
            // row of the ship's other export cars parked beside it.
            walkUp(r, {-4, 0, 14});
            const Pose exports{at(r.truck, {9, 0, -9}), r.truck.yaw - 90};
            // Behind the transporter, the ship's containers stacked three high across the quay.
            const Pose boxes{at(r.truck, {-3, 0, -27}), r.truck.yaw};
            r.dressing = [=](Object& level) {
                parkedCars(level, exports, 5, 4);
                stackedContainers(level, boxes, 2, 3, 9);
            };
            shot(r, {22, 14, -30}, {14, 6, -20});
            out.push_back(r);
        }
        // 15: the warehouse lot downtown: two cars down from the upper deck.
        {
            TransporterLevel r = row(K::Dock, false, 2,
                                     "Two cars for the warehouse's managers ride on the upper deck. Lower the ramp and "
                                     "the deck and park them by the loading dock.");
            r.area = {{-140, 0, 66}, 180};
            comeIn(r, {-2, 0, -17}, 0);
            shot(r, {18, 12, -26}, {10, 6, -18});
            out.push_back(r);
        }
        // 16: the machine yard: two cars into the box.
        {
            TransporterLevel r = row(K::TwoDoor, true, 2,
                                     "Two hire cars are due back in town. Load them into the box transporter and "
                                     "close it up.");
            r.area = {machines + Vec3(-14, 0, 18), 180};
            // From the yard's north-east, the hire cars waiting on the right and the yard's own pool cars
            // parked nose to the lane on the left.
            comeIn(r, {-14, 0, -32}, -15);
            const Pose pool{at(r.area, {-26, 0, -18}), r.area.yaw + 90};
            r.dressing = [=](Object& level) { parkedCars(level, pool, 4, 5); };
            // The driver walks back to the cab from ahead on its left, the sheds behind the box.
            walkUp(r, {-8, 0, 11});
            shot(r, {-18, 12, -28}, {-10, 5, -18});
            out.push_back(r);
        }
        // 17: the car terminal: a full load of four.
        {
            TransporterLevel r = row(
                K::Dock, true, 4,
                "The ship is in: a full load of four cars for the dealers in town. Upper deck first, then the lower.");
            r.area = {terminal + Vec3(-2, 0, -14), 0};
            comeIn(r, {20, 0, -22}, 10);
            r.clock = 115;
            // The driver walks back to the cab from ahead of it on its left, the transporter three-quarters from
            // the front with a row of the ship's other cars parked nose to it on its left, where level 3 opens on
            // the raised ramp from behind.
            walkUp(r, {-7, 0, 10});
            const Pose shipsCars{at(r.truck, {-10, 0, 3}), r.truck.yaw + 90};
            // A row of containers beyond it on its right, one stack high and one two, where the terminal's
            // concrete ran bare to the fence.
            const Pose boxes{at(r.truck, {13, 0, -6}), r.truck.yaw + 90},
                more{at(r.truck, {13, 0, 8}), r.truck.yaw + 90};
            r.dressing = [=](Object& level) {
                parkedCars(level, shipsCars, 4, 3);
                stackedContainers(level, boxes, 3, 1, 13);
                stackedContainers(level, more, 2, 2, 17);
            };
            shot(r, {-20, 14, -32}, {-12, 6, -22});
            out.push_back(r);
        }
        // 18: the airfield: the plane beside the hangar.
        {
            TransporterLevel r = row(K::TwoDoor, true, 2,
                                     "The night freighter stands by the hangar. Open up the transporter, lower its "
                                     "cargo ramp and drive both cars into the hold.");
            r.plane = true;
            r.planeAt = {apron + Vec3(-5, 0, 2), 90};
            r.area = {apron + Vec3(-34, 0, 14), 90};
            // Clear of the grass along the apron's west edge, so that the driver can come up its left side.
            comeIn(r, {-2, 0, -36}, 2);
            r.clock = 75;
            // The driver comes up from behind the box on its left, seeing its doors three-quarters from behind with
            // the hangar close beyond and the freighter waiting beside it, where the level opened ahead of the cab
            // looking back across the bare apron, level 6 meets its box from well behind on the asphalt west of the
            // hangar and level 11 three-quarters from the front.
            walkUp(r, {-6.5f, 0, -12});
            r.shotFrom = apron + Vec3(-60, 16, 34);
            r.shotTo = apron + Vec3(-46, 8, 24);
            r.lookAt = apron + Vec3(-16, 2, 2);
            out.push_back(r);
        }
        // 19: the quay: four cars off the ship's transporter.
        {
            TransporterLevel r = row(K::Dock, false, 4,
                                     "Four new cars have come in by sea. Drive them off the transporter and line them "
                                     "up on the quay.");
            r.area = {quay + Vec3(-100, 0, 20), 90};
            // From the water's edge, facing the terminal and the town across the quay, where a row of cars
            // waits beyond the mark.
            comeIn(r, {14, 0, -6}, 0);
            const Pose offTheShip{at(r.area, {-16, 0, 6}), r.area.yaw + 90};
            // The driver sees the decks before a high stack of containers well beyond them.
            r.dressing = [=, truck = r.truck](Object& level) {
                parkedCars(level, offTheShip, 4, 2);
                stackedContainers(level, {at(truck, {19, 0, 2}), truck.yaw + 90}, 3, 3, 50);
            };
            r.clock = 105;
            // The driver walks back to the cab from straight ahead of it, seeing the loaded transporter head-on
            // with the high stack of containers on its right and the quay's cranes beyond, where level 3 at the
            // quay opens behind its raised ramp and level 7 on its decks from ahead on the right.
            walkUp(r, {-1.5f, 0, 13});
            shot(r, {24, 14, -30}, {16, 6, -20});
            out.push_back(r);
        }
        // 20: the car terminal: the last full load off the deck.
        {
            TransporterLevel r = row(K::Dock, false, 4,
                                     "The last load of the day: four cars off the transporter and onto their marks "
                                     "at the terminal.");
            r.spotsLeft = true;
            r.area = {terminal + Vec3(30, 0, -12), 0};
            // From the west of the terminal's south end, facing Pier Lane and the water beyond the mark.
            comeIn(r, {-18, 0, -18}, 0);
            r.clock = 105;
            // The driver walks back to the cab from ahead of it on its right, seeing the loaded transporter
            // three-quarters from the front, where levels 14 and 19 open head-on to their transporters and level 2
            // meets its box so at the terminal's other end.
            walkUp(r, {5.5f, 0, 13.5f});
            const Pose terminalCars{at(r.truck, {-14, 0, -10}), r.truck.yaw};
            // Behind it, containers stacked by the terminal's fence: a low row and a high one.
            const Pose low{at(r.truck, {6, 0, -26}), r.truck.yaw}, high{at(r.truck, {-8, 0, -30}), r.truck.yaw};
            r.dressing = [=](Object& level) {
                parkedCars(level, terminalCars, 3, 9);
                stackedContainers(level, low, 2, 1, 25);
                stackedContainers(level, high, 2, 3, 29);
            };
            shot(r, {24, 14, -30}, {16, 6, -20});
            out.push_back(r);
        }
        return out;
    }();
    return rows;
}

int transporterLevelCount() { return int(transporterLevels().size()); }

void buildCarTransporterMode(Object& root) {
    Object& mo = Object::create("LevelManager", &root);
    auto& manager = mo.add<LevelManager>();
    const auto rows = transporterLevels();
    for (size_t i = 0; i < rows.size(); ++i) buildLevel(root, manager, int(i) + 1, rows[i]);
}

}  // namespace hy::content::levels
