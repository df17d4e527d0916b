#pragma once
#include <array>
#include <vector>

#include "content/models/kit/MeshBuilder.h"

/// Street furniture and plants, added into merged area builders. `yaw` turns a prop about y (degrees);
/// each prop stands on y = the position's y.
namespace hy::world::props {

/// Builders of one area: matte surfaces, glossy ones (glass, paint) and glowing ones (lamps, signs).
struct AreaBuilders {
    models::MeshBuilder& matte;
    models::MeshBuilder& glossy;
    models::MeshBuilder& glow;
};

/// A street lamp whose arm reaches toward +z (turned by yaw).
void streetLamp(AreaBuilders& b, Vec3 pos, float yaw);
/// A broadleaf tree of about `height` metres; `seed` varies its shape and shade.
void tree(models::MeshBuilder& b, Vec3 pos, float height, uint32_t seed);
/// The lumps of leaves of that tree, from its foot: each a centre and its radius across (a lump is a little
/// flatter than it is wide).
std::array<Vec4, 3> treeCrown(float height, uint32_t seed);
/// A conifer for the hills.
void conifer(models::MeshBuilder& b, Vec3 pos, float height, uint32_t seed);
void bench(models::MeshBuilder& b, Vec3 pos, float yaw);
void bin(models::MeshBuilder& b, Vec3 pos);
void bollard(models::MeshBuilder& b, Vec3 pos);
/// A stop sign facing +z (turned by yaw).
void stopSign(models::MeshBuilder& b, Vec3 pos, float yaw);
/// A blue parking sign facing +z.
void parkingSign(models::MeshBuilder& b, Vec3 pos, float yaw);
/// A street-name sign: two blue plates at right angles on a post.
void streetNameSign(models::MeshBuilder& b, Vec3 pos, float yaw);
/// A fence of posts and rails from a to b.
void fence(models::MeshBuilder& b, Vec3 a, Vec3 c, float height);
/// A clipped hedge from a to b.
void hedge(models::MeshBuilder& b, Vec3 a, Vec3 c, float height, float width);

/// A shipping container, 12 m long along x, 2.55 m high and 2.4 m wide, centred at `centre`, in `paint`;
/// with `ribs`, the ribbing down its long sides as near models have it.
void shippingContainer(models::MeshBuilder& b, Vec3 centre, Color paint, bool ribs);
/// One of the shipping lines' container colours, picked by `h`.
Color containerPaint(uint32_t h);

/// A plain stand-in for a parked vehicle seen from afar, a few dozen faces: a body in `paint` on
/// `glossy`, with a glazed cabin when `cabin`, and wheels on `matte`. `bodyLo`/`bodyHi` span the body
/// (vehicle space), `wheels` holds each wheel's centre with its radius in w. Placed at `pos`, turned by yaw.
void plainVehicle(models::MeshBuilder& matte, models::MeshBuilder& glossy, Vec3 pos, float yaw, Vec3 bodyLo,
                  Vec3 bodyHi, const std::vector<Vec4>& wheels, Color paint, bool cabin);

/// A small deterministic hash for varying props.
uint32_t hash(uint32_t x);
float hash01(uint32_t x);

}  // namespace hy::world::props
