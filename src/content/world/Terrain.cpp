#include "content/world/Terrain.h"

#include <map>

#include "content/models/Palette.h"
#include "content/models/kit/Shapes.h"
#include "content/world/Props.h"
#include "engine/core/Parallel.h"
#include "engine/physics/Collider.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"

namespace hy::world {

using models::MeshBuilder;

namespace {
float outside(const District& d, float x, float z) {
    Vec3 lo = d.area.min(), hi = d.area.max();
    float dx = std::max({lo.x - x, 0.f, x - hi.x});
    float dz = std::max({lo.z - z, 0.f, z - hi.z});
    return std::sqrt(dx * dx + dz * dz);
}
}  // namespace

float landHeight(const District& d, float x, float z) {
    float o = outside(d, x, z);
    if (o <= 0) return -0.6f;
    float hills = 5.f + 4.f * std::sin(x * 0.011f + 1.3f) * std::cos(z * 0.013f) +
                  3.f * std::sin(x * 0.023f + z * 0.017f) + 1.5f * std::sin(z * 0.041f - x * 0.008f);
    return 0.12f + glm::smoothstep(6.f, 140.f, o) * std::max(hills, 0.5f) * 2.2f;
}

namespace {

using LandSquare = SurroundingsMeshes::LandSquare;

/// A square of the land from its builder, which goes; with `packed`, its mesh is also worked out as the GPU
/// holds it, and the collider's triangles are kept apart.
LandSquare landSquare(std::string name, MeshBuilder& land, bool packed) {
    LandSquare sq;
    sq.mesh = land.build(name);
    sq.mesh->drawOnly = true;
    if (packed) {
        graphics::pack(*sq.mesh);
        sq.positions = std::move(land.positions);
        sq.indices = std::move(land.slotIndices(0));
    }
    sq.name = std::move(name);
    land = MeshBuilder{};
    return sq;
}

/// Ground you can drive on: the square's mesh under `root`, drawn without casting shadows, and its collider.
void landObject(Object& root, LandSquare& sq, const MaterialPtr& mat) {
    Object& o = Object::create(sq.name, &root);
    auto& r = o.add<MeshRenderer>();
    r.isStatic = true;
    r.mesh = std::move(sq.mesh);
    r.setSharedMaterial(mat);
    r.castShadows = false;
    auto& mc = o.add<MeshCollider>();
    // The land has one slot, so the mesh's triangles are the builder's.
    if (r.mesh->released())
        mc.setTriangles(sq.positions, sq.indices);
    else
        mc.setTriangles(r.mesh->positions, r.mesh->indices);
    graphics::upload(r.mesh);
}

/// Each square's plants as one static mesh under `root`, named after the square.
void woodsObjects(Object& root, std::vector<std::pair<std::string, MeshPtr>>& woods, const MaterialPtr& mat) {
    for (auto& [name, mesh] : woods) {
        Object& o = Object::create(name, &root);
        auto& r = o.add<MeshRenderer>();
        r.isStatic = true;
        r.mesh = std::move(mesh);
        graphics::upload(r.mesh);
        r.setSharedMaterial(mat);
    }
}

/// Each square's trees as one static renderer of copies of the shared tree shapes under `root`, named after the
/// square.
void groveObjects(Object& root, SurroundingsMeshes& meshes, const MaterialPtr& mat) {
    if (meshes.groves.empty()) return;
    graphics::upload(meshes.trees);
    for (auto& [name, copies] : meshes.groves) {
        Object& o = Object::create(name, &root);
        auto& r = o.add<MeshRenderer>();
        r.isStatic = true;
        r.mesh = meshes.trees;
        r.copies = std::move(copies);
        r.setSharedMaterial(mat);
    }
}

/// Shapes of each kind of tree in the woods, enough that no two trees in view look the same once turned, scaled
/// and shaded apart.
constexpr int kTreeShapes = 10;
/// The heights the shapes are made at: a broadleaf's and a conifer's, about the middle of those laid.
constexpr float kBroadleafHeight = 10.5f, kConiferHeight = 12.5f;
/// A conifer's leaves are shaded by a tint of 0.81 to 1 of this, as a conifer's of 0.85 to 1.05 of its green.
constexpr float kConiferShade = 1.05f;

/// The woods' tree shapes in one mesh: broadleaves in sub-meshes 0 to kTreeShapes - 1, conifers after them.
MeshPtr treeShapes(bool packed) {
    MeshBuilder b;
    for (int k = 0; k < 2 * kTreeShapes; ++k) {
        b.setSlot(k);
        const uint32_t seed = props::hash(uint32_t(k) * 2654435761u + 17);
        if (k < kTreeShapes) {
            props::tree(b, Vec3(0), kBroadleafHeight, seed);
        } else {
            const size_t from = b.colors.size();
            props::conifer(b, Vec3(0), kConiferHeight, seed);
            // A conifer's green is its place's tint.
            const Color leaves = palette::shade(palette::leafDark, 0.85f + 0.2f * props::hash01(seed));
            const Color shaded = palette::shade(palette::leafDark, kConiferShade);
            for (size_t i = from; i < b.colors.size(); ++i)
                if (b.colors[i].r == leaves.r && b.colors[i].g == leaves.g && b.colors[i].b == leaves.b)
                    b.colors[i] = Color(shaded.r, shaded.g, shaded.b, b.colors[i].a);
        }
    }
    MeshPtr m = std::move(b).build("Woods trees");
    m->drawOnly = true;
    if (packed) graphics::pack(*m);
    return m;
}

/// The trees of the woods by square, as copies of the shared shapes.
class Groves {
public:
    explicit Groves(float square) : square_(square) {}
    /// The row of squares (along z) that `p` lies in.
    int row(Vec3 p) const { return int(std::floor(p.z / square_)); }
    /// A broadleaf (or a conifer) about `height` tall standing at `p`, its shape, turn and shade from `seed`.
    void plant(Vec3 p, bool conifer, float height, uint32_t seed) {
        MeshRenderer::Copy c;
        c.subMesh = int(props::hash(seed + 5) % uint32_t(kTreeShapes)) + (conifer ? kTreeShapes : 0);
        const float scale = height / (conifer ? kConiferHeight : kBroadleafHeight);
        c.pose = models::translation(p) * models::rotation(Vec3(0, props::hash01(seed + 6) * 360.f, 0)) *
                 models::scaling(Vec3(scale));
        if (conifer) {
            // As a conifer's green is shaded from 0.85 to 1.05.
            const float k = (0.85f + 0.2f * props::hash01(seed + 7)) / kConiferShade;
            c.tint = Color(k, k, k, 1);
        } else {
            // A little lighter or darker, yellower or bluer.
            const float k = 0.88f + 0.12f * props::hash01(seed + 7), warm = props::hash01(seed + 8);
            c.tint = Color(k, k * (0.96f + 0.04f * warm), k * (0.9f + 0.1f * (1 - warm)), 1);
        }
        copies_[{int(std::floor(p.x / square_)), row(p)}].push_back(c);
    }
    /// Takes the squares of `other`, none of which this has.
    void join(Groves& other) { copies_.merge(other.copies_); }
    /// Every square's copies, in the order of the squares, each square's by shape.
    std::vector<std::pair<std::string, std::vector<MeshRenderer::Copy>>> groves() {
        std::vector<std::pair<std::string, std::vector<MeshRenderer::Copy>>> out;
        for (auto& [key, copies] : copies_) {
            std::stable_sort(
                copies.begin(), copies.end(),
                [](const MeshRenderer::Copy& a, const MeshRenderer::Copy& b) { return a.subMesh < b.subMesh; });
            out.emplace_back("Woods " + std::to_string(key.first) + "," + std::to_string(key.second),
                             std::move(copies));
        }
        copies_.clear();
        return out;
    }

private:
    float square_;
    std::map<std::pair<int, int>, std::vector<MeshRenderer::Copy>> copies_;
};

/// The woods' plants by square. Each square's mesh is made once its plants are all laid, and its builder goes
/// at once: the woods' builders hold more than their meshes do, and the more so once packed for the GPU.
class Woods {
public:
    Woods(float square, bool packed) : square_(square), packed_(packed) {}
    MeshBuilder& at(Vec3 p) { return plants_[{int(std::floor(p.x / square_)), row(p)}]; }
    /// The row of squares (along z) that `p` lies in.
    int row(Vec3 p) const { return int(std::floor(p.z / square_)); }
    /// Makes the meshes of the squares laid so far.
    void finish() {
        for (auto& square : plants_) finish(square);
        plants_.clear();
    }
    /// Takes the meshes of `other`'s squares, none of which this has.
    void join(Woods& other) {
        other.finish();
        done_.merge(other.done_);
    }
    /// Every square's mesh, in the order of the squares.
    std::vector<std::pair<std::string, MeshPtr>> meshes() {
        finish();
        std::vector<std::pair<std::string, MeshPtr>> out;
        for (auto& [key, mesh] : done_) out.emplace_back(mesh->name, std::move(mesh));
        done_.clear();
        return out;
    }

private:
    using Key = std::pair<int, int>;
    float square_;
    bool packed_;
    std::map<Key, MeshBuilder> plants_;
    std::map<Key, MeshPtr> done_;

    void finish(std::pair<const Key, MeshBuilder>& square) {
        MeshPtr m = square.second.build("Woods " + std::to_string(square.first.first) + "," +
                                        std::to_string(square.first.second));
        m->drawOnly = true;
        square.second = MeshBuilder{};
        if (packed_) graphics::pack(*m);
        done_[square.first] = std::move(m);
    }
};

/// What the ground must make room for, on a grid: how far each point lies beyond the nearest road, yard or
/// lot (negative: under it), and that surface's height.
class Clearance {
public:
    Clearance(Vec2 origin, float cell, int n)
        : origin_(origin), cell_(cell), n_(n), d_(size_t(n * n), 1e9f), y_(size_t(n * n), 0), edge_(size_t(n * n), 0) {}
    int n() const { return n_; }
    Vec2 at(int i, int j) const { return origin_ + Vec2(float(i), float(j)) * cell_; }
    float dist(int i, int j) const { return d_[size_t(j * n_ + i)]; }
    float height(int i, int j) const { return y_[size_t(j * n_ + i)]; }
    /// How the ground meets the surface: 0 it slopes up from a ditch, 1 it meets a kerb at once, 2 it is
    /// the surface itself (levelled open land).
    int edge(int i, int j) const { return edge_[size_t(j * n_ + i)]; }
    /// Marks the points within `reach + margin` of p: their distance is |q - p| - reach.
    void disc(Vec3 p, float reach, float margin, int edge = 0) {
        forBox({p.x, p.z}, reach + margin, [&](int i, int j, Vec2 q) {
            float dd = glm::length(q - Vec2{p.x, p.z}) - reach;
            put(i, j, dd, p.y, edge);
        });
    }
    void rect(Vec3 c, float yaw, Vec2 size, float margin, int edge) {
        float cs = std::cos(yaw * kDeg2Rad), sn = std::sin(yaw * kDeg2Rad);
        float r = glm::length(size) * 0.5f;
        forBox({c.x, c.z}, r + margin, [&](int i, int j, Vec2 q) {
            Vec2 v = q - Vec2{c.x, c.z};
            Vec2 local{v.x * cs - v.y * sn, v.x * sn + v.y * cs};
            Vec2 out = glm::abs(local) - size * 0.5f;
            float dd = glm::length(glm::max(out, Vec2(0))) + std::min(std::max(out.x, out.y), 0.f);
            put(i, j, dd, c.y, edge);
        });
    }
    void polygon(const std::vector<Vec3>& poly, float margin) {
        Vec2 lo{1e9f}, hi{-1e9f};
        for (auto& p : poly) {
            lo = glm::min(lo, Vec2{p.x, p.z});
            hi = glm::max(hi, Vec2{p.x, p.z});
        }
        float y = poly[0].y;
        Vec2 c = (lo + hi) * 0.5f;
        forBox(c, glm::length(hi - lo) * 0.5f + margin, [&](int i, int j, Vec2 q) {
            bool in = false;
            float best = 1e9f;
            for (size_t k = 0, m = poly.size() - 1; k < poly.size(); m = k++) {
                Vec2 a{poly[k].x, poly[k].z}, b{poly[m].x, poly[m].z};
                if (((a.y > q.y) != (b.y > q.y)) && (q.x < (b.x - a.x) * (q.y - a.y) / (b.y - a.y) + a.x)) in = !in;
                Vec2 ab = b - a;
                float t = std::clamp(glm::dot(q - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.f, 1.f);
                best = std::min(best, glm::length(q - (a + ab * t)));
            }
            put(i, j, in ? -best : best, y, 1);
        });
    }

private:
    template <class F>
    void forBox(Vec2 c, float r, F&& f) {
        int i0 = std::max(0, int(std::floor((c.x - r - origin_.x) / cell_))),
            i1 = std::min(n_ - 1, int(std::ceil((c.x + r - origin_.x) / cell_)));
        int j0 = std::max(0, int(std::floor((c.y - r - origin_.y) / cell_))),
            j1 = std::min(n_ - 1, int(std::ceil((c.y + r - origin_.y) / cell_)));
        for (int j = j0; j <= j1; ++j)
            for (int i = i0; i <= i1; ++i) f(i, j, at(i, j));
    }
    void put(int i, int j, float dd, float y, int edge) {
        size_t k = size_t(j * n_ + i);
        if (dd < d_[k]) {
            d_[k] = dd;
            y_[k] = y;
            edge_[k] = uint8_t(edge);
        }
    }
    Vec2 origin_;
    float cell_;
    int n_;
    std::vector<float> d_, y_;
    std::vector<uint8_t> edge_;
};

/// The land of a whole map: the ground let down under the roads, lots and yards and rising into hills at the
/// map's edge, water at the docks, and woods on the border between city and countryside and round the edge.
SurroundingsMeshes landMeshes(const District& d, bool packed) {
    SurroundingsMeshes out;
    const float cell = 8, margin = 260;
    Vec3 lo = d.extent.min() - Vec3(margin), hi = d.extent.max() + Vec3(margin);
    int n = int((hi.x - lo.x) / cell) + 1;
    Clearance cl({lo.x, lo.z}, cell, n);
    const RoadNetwork& net = d.roads;
    for (size_t li = 0; li < net.links.size(); ++li) {
        const RoadLink& l = net.links[li];
        float reach = l.halfWidth() + std::max(l.pavementWidth, l.kerbs ? 0.5f : 0.3f) + 0.8f;
        // Streets with pavements meet the ground at the kerb's height; country roads have a ditch.
        const int edge = l.kerbs && l.pavementWidth > 0 ? 1 : 0;
        for (Vec3 p : net.sampled(int(li), 3)) cl.disc(p, reach, 14, edge);
    }
    for (size_t ni = 0; ni < net.nodes.size(); ++ni) {
        float reach = 0;
        int edge = 0;
        for (int li : net.linksAt(int(ni))) {
            const RoadLink& l = net.links[size_t(li)];
            reach = std::max(reach, l.halfWidth() + l.pavementWidth);
            if (l.kerbs && l.pavementWidth > 0) edge = 1;
        }
        cl.disc(net.nodes[ni].position, reach + net.nodes[ni].cornerRadius * 0.6f + 1, 14, edge);
    }
    for (auto& b : d.blocks) {
        auto lot = lotOutline(d, b);
        if (lot.size() >= 3) cl.polygon(lot, 14);
    }
    for (auto& p : d.pads)
        cl.rect(p.position, p.yaw, p.size + Vec2(2), 14,
                p.kind == PadKind::Grass             ? 2
                : d.zoneAt(p.position) == Zone::City ? 1
                                                     : 0);

    auto heightAt = [&](int i, int j) {
        Vec2 q = cl.at(i, j);
        float natural = groundHeight(d, q.x, q.y);
        float dd = cl.dist(i, j);
        if (dd > 1e8f) return natural;
        const int edge = cl.edge(i, j);
        // Under streets the ground lies well below; beside country roads and yards only a shallow ditch.
        float bed = edge == 2 ? cl.height(i, j) : cl.height(i, j) - (edge == 1 ? 0.6f : 0.4f);
        if (dd <= 0) return bed;
        // Beside a kerb the ground is at once no higher than the kerb, so that nothing falls into a ditch.
        if (edge == 1) return std::min(natural, cl.height(i, j) + 0.1f);
        // Beside a country road or yard the land comes up nearly to its edge at once, so that a wheel that
        // leaves it rolls back on over the shoulder; levelled open land is the surface itself.
        if (edge == 0) return glm::mix(cl.height(i, j) - 0.15f, natural, glm::smoothstep(0.f, 12.f, dd));
        return glm::mix(bed, natural, glm::smoothstep(0.f, 12.f, dd));
    };
    std::vector<float> hgt(size_t(n * n));
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) hgt[size_t(j * n + i)] = heightAt(i, j);

    // The land in squares of 96 m, so that those out of view are not drawn.
    const int chunk = 12;
    auto fieldColour = [&](Vec2 q, float h, uint32_t hsh) {
        Color g = palette::mix(palette::grass, palette::grassDark,
                               props::hash01(hsh) * 0.6f + glm::smoothstep(4.f, 20.f, h) * 0.3f);
        if (d.zoneAt({q.x, 0, q.y}) == Zone::Countryside && h > -0.3f) {
            // Fields in strips of 60 m by 120 m: grass, wheat or ploughed soil.
            int fx = int(std::floor(q.x / 60)), fz = int(std::floor(q.y / 120));
            uint32_t f = props::hash(uint32_t(fx * 7919 + fz * 104729));
            float k = props::hash01(f);
            if (k < 0.22f)
                g = palette::mix(palette::wheat, g, 0.15f + props::hash01(hsh) * 0.1f);
            else if (k < 0.36f)
                g = palette::mix(palette::soil, g, 0.1f + props::hash01(hsh) * 0.1f);
        }
        if (h < d.waterLevel + 0.6f && d.waterSpan.y > d.waterSpan.x) g = palette::mix(g, palette::soil, 0.7f);
        return g;
    };
    // Each square on whichever thread is free, kept in the order of the squares.
    std::vector<std::pair<int, int>> squares;
    for (int cj = 0; cj < n - 1; cj += chunk)
        for (int ci = 0; ci < n - 1; ci += chunk) squares.emplace_back(ci, cj);
    out.land.resize(squares.size());
    inParallel(squares.size(), [&](size_t k) {
        const auto [ci, cj] = squares[k];
        MeshBuilder land;
        for (int j = cj; j < std::min(cj + chunk, n - 1); ++j)
            for (int i = ci; i < std::min(ci + chunk, n - 1); ++i) {
                auto P = [&](int a, int b) {
                    Vec2 q = cl.at(a, b);
                    return Vec3(q.x, hgt[size_t(b * n + a)], q.y);
                };
                Vec3 a = P(i, j), b = P(i + 1, j), c = P(i + 1, j + 1), e = P(i, j + 1);
                uint32_t h = props::hash(uint32_t(i * 977 + j));
                Color g = fieldColour({a.x, a.z}, (a.y + c.y) * 0.5f, h);
                land.color = g;
                land.face({a, e, c}, {0, 1, 0});
                land.color = palette::mix(g, palette::grassDark, 0.12f);
                land.face({a, c, b}, {0, 1, 0});
            }
        out.land[k] = landSquare("Land " + std::to_string(ci / chunk) + "," + std::to_string(cj / chunk), land, packed);
    });
    // Water.
    out.hasWater = d.waterSpan.y > d.waterSpan.x;
    if (out.hasWater) {
        MeshBuilder& w = out.water;
        w.color = palette::water;
        float z0 = lo.z, z1 = d.waterEdge + 2;
        for (float x = d.waterSpan.x; x < std::min(d.waterSpan.y, hi.x); x += 100)
            for (float z = z0; z < z1; z += 100) {
                float x1 = std::min(x + 100, std::min(d.waterSpan.y, hi.x)), zz = std::min(z + 100, z1);
                w.face({{x, d.waterLevel, z}, {x, d.waterLevel, zz}, {x1, d.waterLevel, zz}, {x1, d.waterLevel, z}},
                       {0, 1, 0});
            }
    }
    // Woods: thick on the border between city and countryside and round the map's edge, scattered elsewhere.
    auto borderDistance = [&](float x, float z) {
        float best = 1e9f;
        for (auto& c : d.countryside) {
            Vec3 cl0 = c.min(), ch = c.max();
            float in = std::min({x - cl0.x, ch.x - x, z - cl0.z, ch.z - z});
            best = std::min(best, std::fabs(in));
        }
        // Only the inner edges are borders with the city.
        return best;
    };
    // The plants are laid by rows of squares, on whichever thread is free, each row's in the order of one pass
    // over the map, so that every square's mesh is the same whichever thread laid it.
    const float square = 120, step = 9;
    const int firstRow = int(std::floor(lo.z / square));
    std::vector<Groves> rows(size_t(int(std::floor(hi.z / square)) - firstRow + 1), Groves(square));
    inParallel(rows.size() + 1, [&](size_t r) {
        if (r == rows.size()) {
            out.trees = treeShapes(packed);
            return;
        }
        Groves& woods = rows[r];
        const int row = firstRow + int(r);
        for (float z = lo.z + 4; z < hi.z - 4; z += step) {
            // A plant stands less than a step from its place on the grid.
            if (z < float(row) * square - step) continue;
            if (z > float(row + 1) * square + step) break;
            for (float x = lo.x + 4; x < hi.x - 4; x += step) {
                uint32_t h = props::hash(uint32_t(int(x)) * 73856093u ^ uint32_t(int(z)) * 19349663u);
                Vec3 p(x + (props::hash01(h) - 0.5f) * step * 0.8f, 0, z + (props::hash01(h + 1) - 0.5f) * step * 0.8f);
                if (woods.row(p) != row) continue;
                int i = std::clamp(int(std::lround((p.x - lo.x) / cell)), 0, n - 1);
                int j = std::clamp(int(std::lround((p.z - lo.z) / cell)), 0, n - 1);
                if (cl.dist(i, j) < 6) continue;
                float g = groundHeight(d, p.x, p.z);
                if (g < d.waterLevel + 0.5f && d.waterSpan.y > d.waterSpan.x) continue;
                float out = -std::min(
                    {p.x - d.extent.min().x, d.extent.max().x - p.x, p.z - d.extent.min().z, d.extent.max().z - p.z});
                float keep;
                if (out > 110) continue;
                if (out > -20)
                    keep = 0.4f;
                else if (borderDistance(p.x, p.z) < 55 && std::fabs(p.x) < 745 && std::fabs(p.z) < 745)
                    keep = 0.8f;
                else if (d.zoneAt(p) == Zone::Countryside)
                    keep = 0.045f;
                else
                    keep = 0.025f;
                if (props::hash01(h + 2) > keep) continue;
                p.y = hgt[size_t(j * n + i)] - 0.1f;
                if (props::hash01(h + 3) > 0.4f)
                    woods.plant(p, true, 9.f + props::hash01(h + 4) * 7.f, h);
                else
                    woods.plant(p, false, 8.f + props::hash01(h + 4) * 5.f, h);
            }
        }
    });
    Groves woods(square);
    for (Groves& w : rows) woods.join(w);
    out.groves = woods.groves();
    return out;
}

}  // namespace

SurroundingsMeshes surroundingsMeshes(const District& d, bool packed) {
    if (d.extent.extents.x > 0) return landMeshes(d, packed);
    SurroundingsMeshes out;
    MeshBuilder land;
    // Plants are merged by squares, so that those out of view are not drawn.
    Woods woods(120, packed);
    auto plantsAt = [&](Vec3 p) -> MeshBuilder& { return woods.at(p); };
    const float half = 460, cell = 12;
    int n = int(half * 2 / cell);
    auto P = [&](int i, int j) {
        float x = -half + float(i) * cell, z = -half + float(j) * cell;
        return Vec3(x, landHeight(d, x, z), z);
    };
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            Vec3 a = P(i, j), b = P(i + 1, j), c = P(i + 1, j + 1), e = P(i, j + 1);
            uint32_t h = props::hash(uint32_t(i * 977 + j));
            float t = props::hash01(h);
            float hy = (a.y + c.y) * 0.5f;
            Color g =
                palette::mix(palette::grass, palette::grassDark, t * 0.6f + glm::smoothstep(4.f, 20.f, hy) * 0.3f);
            land.color = g;
            land.face({a, e, c}, {0, 1, 0});
            land.color = palette::mix(g, palette::grassDark, 0.15f);
            land.face({a, c, b}, {0, 1, 0});
        }
    out.land.push_back(landSquare("Land", land, packed));
    // A hedge and a row of trees along the district's edge, woods on the hills.
    Vec3 lo = d.area.min(), hi = d.area.max();
    float y = 0.15f;
    Vec3 corners[4] = {{lo.x, y, lo.z}, {hi.x, y, lo.z}, {hi.x, y, hi.z}, {lo.x, y, hi.z}};
    for (int k = 0; k < 4; ++k) {
        Vec3 a = corners[k], b = corners[(k + 1) % 4];
        Vec3 u = glm::normalize(b - a);
        Vec3 out(u.z, 0, -u.x);
        float side = glm::length(b - a);
        for (float s0 = 0; s0 < side; s0 += 60) {
            Vec3 p0 = a + u * s0 + out * 0.8f, p1 = a + u * std::min(s0 + 60, side) + out * 0.8f;
            props::hedge(plantsAt(p0), p0, p1, 1.2f, 1.4f);
        }
        float len = glm::length(b - a);
        for (float s = 4; s < len; s += 9) {
            uint32_t h = props::hash(uint32_t(k * 1000) + uint32_t(s));
            Vec3 p = a + u * s + out * (4.f + props::hash01(h) * 6.f);
            p.y = landHeight(d, p.x, p.z) - 0.1f;
            props::tree(plantsAt(p), p, 7.f + props::hash01(h + 1) * 5.f, h);
        }
    }
    for (int i = 0; i < 900; ++i) {
        uint32_t h = props::hash(uint32_t(i) * 7 + 99);
        float x = -half + props::hash01(h) * half * 2, z = -half + props::hash01(h + 1) * half * 2;
        float o = outside(d, x, z);
        if (o < 22) continue;
        float dens = props::hash01(h + 3);
        float hy = landHeight(d, x, z);
        if (dens > 0.35f + 0.4f * std::sin(x * 0.02f) * std::cos(z * 0.025f)) continue;
        Vec3 p(x, hy - 0.1f, z);
        if (props::hash01(h + 2) > 0.3f)
            props::conifer(plantsAt(p), p, 9.f + props::hash01(h + 4) * 8.f, h);
        else
            props::tree(plantsAt(p), p, 8.f + props::hash01(h + 4) * 5.f, h);
    }
    out.woods = woods.meshes();
    return out;
}

Object& buildSurroundings(SurroundingsMeshes meshes, Object* parent) {
    Object& root = Object::create("Surroundings", parent);
    auto mat = Material::create("Land", ShaderKind::Lit);
    mat->setFloat("_Glossiness", 0.02f);
    for (auto& sq : meshes.land) {
        landObject(root, sq, mat);
        sq = LandSquare{};
    }
    if (meshes.hasWater) {
        Object& o = Object::create("Water", &root);
        auto& r = o.add<MeshRenderer>();
        r.isStatic = true;
        r.mesh = meshes.water.buildScenery("Water");
        auto wm = Material::create("Water", ShaderKind::Lit);
        wm->setFloat("_Glossiness", 0.85f);
        r.setSharedMaterial(wm);
        r.castShadows = false;
    }
    woodsObjects(root, meshes.woods, mat);
    groveObjects(root, meshes, mat);
    return root;
}

}  // namespace hy::world
