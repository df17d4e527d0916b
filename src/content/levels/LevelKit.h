#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Object.h"

class LevelData;
namespace hy::models {
class MeshBuilder;
}

/// Pieces that every mode's levels are made of: the level object, spawn points, destinations, bays with a
/// finish, and the objective cut-scene that opens driving.
namespace hy::content::levels {

/// A pose on the ground: a position and a heading in degrees (0 faces +z).
struct Pose {
    Vec3 position{0};
    float yaw = 0;
};

/// A level object, inactive until the level switcher picks it, with its LevelData.
LevelData& levelObject(Object& parent, const std::string& name, const std::string& description);

/// On the level object, ahead of its `LevelData`: when the level is switched on, shows the scenery (city or
/// countryside) of the place where the player starts, so that a level that starts at the refinery or a farm
/// has its buildings round it and not those of town. The switch volumes on the roads take over from there.
class StartScenery : public Component {
public:
    void onEnable() override;
    void onUpdate() override;

private:
    bool pending_ = false;
};

/// The mesh that `b` holds, named `name`: the same mesh for every builder of that name holding the same
/// triangles, while one lives. A mode's levels make many alike (beacons, rings, pallets), and nothing changes
/// a level's meshes once made.
MeshPtr sharedMesh(const models::MeshBuilder& b, const std::string& name);

/// A child of `parent` drawing the mesh that `b` holds with `mat` (see sharedMesh).
Object& meshObject(Object& parent, const std::string& name, const models::MeshBuilder& b, MaterialPtr mat);

/// An empty marker object at a pose under the level.
Object& point(Object& parent, const std::string& name, Pose at);

/// A truck spawn point with a soft ring on the ground where the vehicle stands (hidden with the point when
/// the player gets in).
Object& spawnPoint(Object& parent, const std::string& name, Pose at, Vec3 footprint);

/// The level's own vehicle: `prefab`, which waits at `at` on a spawn mark the size of `footprint`.
void ownVehicle(LevelData& level, Ref<Object> prefab, Pose at, Vec3 footprint);

/// The driver starts on foot at `at` and walks to the vehicle: the hint to get in shows while the vehicle's
/// spawn mark does, until the player gets in.
void startOnFoot(LevelData& level, Pose at);

/// A clock of `seconds` on the level (none when 0).
void levelClock(LevelData& level, int seconds);

/// A camera under `parent` tagged as a main camera, 55° wide, seeing from `near` to `far` metres, drawn over
/// the cameras of lower `priority`.
Object& viewCamera(Object& parent, const std::string& name, int priority, float near = 0.2f, float far = 330);

/// A destination: hidden until the level reaches it. Carries a beacon (a tall translucent column and a
/// ring) so that it can be seen from afar.
Object& destination(Object& parent, const std::string& name, Pose at, float beaconRadius = 3);

/// A marked bay at `at` that finishes the level when the vehicle's front reaches its head slowly: painted
/// lines revealed one by one, approach rings, the heading warning, and the finish trigger `finishDepth`
/// metres long at the head of the bay. The vehicle faces the bay's heading.
Object& finishBay(Object& parent, const std::string& name, Pose at, Vec2 size, float finishDepth = 2);

/// The objective cut-scene under a level's first destination: its camera flies from `from` to `to`, each
/// looking at `lookAt`, while the level card shows, then driving starts.
Object& objectiveCutScene(Object& destination, Vec3 from, Vec3 to, Vec3 lookAt, float flight = 3);

}  // namespace hy::content::levels
