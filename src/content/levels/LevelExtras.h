#pragma once
#include "content/levels/LevelKit.h"

/// Pieces that some levels add to a route: gold to pick up, boom gates that lift for the player, the
/// dumper's tipping at its finish, the oil tanker's fill and empty stops with their scenery, and parked cars
/// and containers that dress a start.
namespace hy::content::levels {

/// A row of `count` cars parked side by side from `first`, each `spacing` metres to the right of the one
/// before and facing its heading, of styles from `style` on: look-only models, each in a solid box.
void parkedCars(Object& parent, Pose first, int count, int style, float spacing = 3.0f);

/// Shipping containers waiting on a quay or in a yard: `across` side by side and `high` boxes tall, their
/// 12 m length across the heading of `at`, in the lines' colours picked by `seed`; solid.
Object& stackedContainers(Object& parent, Pose at, int across, int high, uint32_t seed);

/// A spinning gold bar on a small glowing plinth, picked up by driving (or walking) through it.
Object& goldPickup(Object& parent, Vec3 at);

/// A boom barrier across a road or gate at `at` (the boom spans `width` metres across the heading),
/// lifting while the player is near and dropping behind them.
Object& boomGate(Object& parent, Pose at, float width);

/// Makes the finish of a bay tip the dumper's body when the dumper reaches it.
void tipAtFinish(Object& bay);

/// An oil-tanker stop: a destination on the kerb or in a yard with a loading gantry and a storage tank
/// with a level gauge. Stopping the tanker in it plays the filling (or emptying) scene with its close-up
/// camera, then the level moves on.
Object& tankerStop(Object& parent, const std::string& name, Pose at, bool filling);

}  // namespace hy::content::levels
