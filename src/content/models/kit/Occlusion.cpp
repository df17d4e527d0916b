#include "content/models/kit/Occlusion.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace hy::models {

namespace {

// Closest point on triangle abc to p (Ericson, Real-Time Collision Detection 5.1.5).
Vec3 closestOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
    Vec3 ab = b - a, ac = c - a, ap = p - a;
    float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    Vec3 bp = p - b;
    float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    Vec3 cp = p - c;
    float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    float denom = 1.f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

struct Tri {
    Vec3 a, b, c, n;
};

/// Cell keys to small numbers, in a table open-addressed by linear probing.
class CellTable {
public:
    static constexpr uint64_t kEmpty = ~uint64_t(0);
    /// The number of the cell, given it if new.
    uint32_t add(uint64_t key) {
        if ((size_ + 1) * 2 > keys_.size()) grow();
        size_t i = slot(key);
        while (keys_[i] != kEmpty) {
            if (keys_[i] == key) return values_[i];
            i = (i + 1) & (keys_.size() - 1);
        }
        keys_[i] = key;
        values_[i] = uint32_t(size_);
        return uint32_t(size_++);
    }
    /// The number of the cell, or -1 when it holds nothing.
    int64_t find(uint64_t key) const {
        if (keys_.empty()) return -1;
        for (size_t i = slot(key);; i = (i + 1) & (keys_.size() - 1)) {
            if (keys_[i] == key) return values_[i];
            if (keys_[i] == kEmpty) return -1;
        }
    }
    size_t size() const { return size_; }

private:
    std::vector<uint64_t> keys_;
    std::vector<uint32_t> values_;
    size_t size_ = 0;
    int bits_ = 0;
    // Fibonacci hashing: the top bits of the product mix every bit of the key.
    size_t slot(uint64_t key) const { return size_t((key * 0x9e3779b97f4a7c15ull) >> (64 - bits_)); }
    void grow() {
        std::vector<uint64_t> keys = std::move(keys_);
        std::vector<uint32_t> values = std::move(values_);
        bits_ = std::max(6, bits_ + 1);
        keys_.assign(size_t(1) << bits_, kEmpty);
        values_.assign(keys_.size(), 0);
        for (size_t i = 0; i < keys.size(); ++i) {
            if (keys[i] == kEmpty) continue;
            size_t j = slot(keys[i]);
            while (keys_[j] != kEmpty) j = (j + 1) & (keys_.size() - 1);
            keys_[j] = keys[i];
            values_[j] = values[i];
        }
    }
};

// Triangles hashed into cubic cells of the bake radius. A cell's triangles lie side by side in one list,
// found through a table of the cells that hold any, so that building the grid makes no list a cell.
class TriangleGrid {
public:
    TriangleGrid(const MeshBuilder& mb, float cell) : cell_(std::max(cell, 0.05f)) {
        std::vector<std::pair<glm::ivec3, glm::ivec3>> spans;  // each triangle's cells, lowest and highest
        for (int s = 0; s < mb.slotCount(); ++s) {
            auto& ix = mb.slotIndices(s);
            for (size_t t = 0; t + 2 < ix.size(); t += 3) {
                Tri tr{mb.positions[ix[t]], mb.positions[ix[t + 1]], mb.positions[ix[t + 2]], Vec3(0)};
                Vec3 n = glm::cross(tr.b - tr.a, tr.c - tr.a);
                float l = glm::length(n);
                if (l < 1e-12f) continue;
                tr.n = n / l;
                tris_.push_back(tr);
                spans.emplace_back(key(glm::min(tr.a, glm::min(tr.b, tr.c))),
                                   key(glm::max(tr.a, glm::max(tr.b, tr.c))));
            }
        }
        auto eachCell = [&](auto&& f) {
            for (size_t id = 0; id < spans.size(); ++id) {
                auto [lo, hi] = spans[id];
                for (int x = lo.x; x <= hi.x; ++x)
                    for (int y = lo.y; y <= hi.y; ++y)
                        for (int z = lo.z; z <= hi.z; ++z) f(int(id), hash({x, y, z}));
            }
        };
        // Count each cell's triangles, then file them in triangle order.
        std::vector<uint32_t> count;
        eachCell([&](int, uint64_t k) {
            uint32_t c = cells_.add(k);
            if (c == count.size()) count.push_back(0);
            ++count[c];
        });
        start_.assign(count.size() + 1, 0);
        for (size_t c = 0; c < count.size(); ++c) start_[c + 1] = start_[c] + count[c];
        members_.resize(start_.back());
        std::fill(count.begin(), count.end(), 0);
        eachCell([&](int id, uint64_t k) {
            auto c = size_t(cells_.find(k));
            members_[start_[c] + count[c]++] = id;
        });
        stamp_.assign(tris_.size(), 0);
    }

    uint64_t cellOf(Vec3 p) const { return hash(key(p)); }

    /// Visits each triangle in the cells around p once. Neighbouring vertices mostly share a cell, so the
    /// list of the last cell's neighbours is kept.
    template <class F>
    void near(Vec3 p, F&& visit) {
        glm::ivec3 k = key(p);
        if (!haveLast_ || k != lastKey_) {
            haveLast_ = true;
            lastKey_ = k;
            ++serial_;
            nearby_.clear();
            for (int x = -1; x <= 1; ++x)
                for (int y = -1; y <= 1; ++y)
                    for (int z = -1; z <= 1; ++z) {
                        int64_t c = cells_.find(hash(k + glm::ivec3(x, y, z)));
                        if (c < 0) continue;
                        for (uint32_t m = start_[size_t(c)]; m < start_[size_t(c) + 1]; ++m) {
                            int id = members_[m];
                            if (stamp_[size_t(id)] == serial_) continue;
                            stamp_[size_t(id)] = serial_;
                            nearby_.push_back(id);
                        }
                    }
        }
        for (int id : nearby_) visit(tris_[size_t(id)]);
    }

private:
    float cell_;
    std::vector<Tri> tris_;
    CellTable cells_;
    std::vector<uint32_t> start_;  ///< where each cell's triangles start in members_, and the end
    std::vector<int> members_;
    std::vector<uint32_t> stamp_;
    uint32_t serial_ = 0;
    std::vector<int> nearby_;
    glm::ivec3 lastKey_{0};
    bool haveLast_ = false;
    glm::ivec3 key(Vec3 p) const { return glm::ivec3(glm::floor(p / cell_)); }
    static uint64_t hash(glm::ivec3 k) {
        return (uint64_t(uint32_t(k.x) & 0x1fffff) << 42) | (uint64_t(uint32_t(k.y) & 0x1fffff) << 21) |
               uint64_t(uint32_t(k.z) & 0x1fffff);
    }
};

float concavity(TriangleGrid& grid, Vec3 p, Vec3 n, float radius) {
    float occ = 0;
    grid.near(p, [&](const Tri& t) {
        // Cheap rejections first: too far from the triangle's plane, or behind it (it faces away).
        float plane = glm::dot(p - t.a, t.n);
        if (plane <= 1e-4f || plane >= radius) return;
        Vec3 q = closestOnTriangle(p, t.a, t.b, t.c);
        Vec3 d = q - p;
        float dist = glm::length(d);
        if (dist < 1e-3f || dist >= radius) return;
        d /= dist;
        float facingReceiver = std::clamp(0.6f + 0.4f * glm::dot(n, d), 0.f, 1.f);
        float facingEmitter = std::clamp(-glm::dot(t.n, d), 0.f, 1.f);
        float fall = 1.f - dist / radius;
        occ = std::max(occ, facingReceiver * facingEmitter * fall * fall);
    });
    return occ;
}

float groundTerm(Vec3 p, const OcclusionBake& s) {
    if (s.groundFade <= 0) return 1.f;
    float t = std::clamp((p.y - s.groundY) / s.groundFade, 0.f, 1.f);
    t = t * t * (3.f - 2.f * t);
    return 1.f - s.groundStrength * (1.f - t);
}

}  // namespace

float occlusionAt(const MeshBuilder& b, Vec3 p, Vec3 n, const OcclusionBake& s) {
    TriangleGrid grid(b, s.radius);
    return (1.f - s.strength * concavity(grid, p, n, s.radius)) * groundTerm(p, s);
}

void bakeOcclusion(MeshBuilder& b, const OcclusionBake& s) {
    TriangleGrid grid(b, s.radius);
    std::vector<char> skip(b.positions.size(), 0);
    for (int sl : s.skipSlots) {
        if (sl < 0 || sl >= b.slotCount()) continue;
        for (uint32_t i : b.slotIndices(sl)) skip[i] = 1;
    }
    // Taken cell by cell, so that each cell's neighbourhood is gathered once; each vertex's result depends
    // on nothing else, so the order changes no colour.
    std::vector<std::pair<uint64_t, uint32_t>> order;
    order.reserve(b.positions.size());
    for (size_t i = 0; i < b.positions.size(); ++i)
        if (!skip[i]) order.emplace_back(grid.cellOf(b.positions[i]), uint32_t(i));
    std::sort(order.begin(), order.end());
    for (auto [cell, i] : order) {
        float ao = (1.f - s.strength * concavity(grid, b.positions[i], b.normals[i], s.radius)) *
                   groundTerm(b.positions[i], s);
        Color& c = b.colors[i];
        float k = 1.f - (1.f - ao) * s.colorShare;
        c.r *= k;
        c.g *= k;
        c.b *= k;
        c.a *= ao;
    }
}

}  // namespace hy::models
