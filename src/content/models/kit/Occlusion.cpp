#include "content/models/kit/Occlusion.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <unordered_map>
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

// Triangles hashed into cubic cells of the bake radius and of eight and sixty-four times that: a triangle is
// filed on the finest level where it spans at most five cells a side, so that a large ground square is in a
// few cells rather than in thousands. A level's cell holds its triangles side by side in one list, found through a
// table of the cells that hold any, so that building the grid makes no list a cell.
class TriangleGrid {
public:
    TriangleGrid(const MeshBuilder& mb, float cell) {
        float size = std::max(cell, 0.05f);
        for (Level& l : levels_) {
            l.cell = size;
            size *= 8;
        }
        struct Span {
            int level;
            glm::ivec3 lo, hi;
        };
        std::vector<Span> spans;  // each triangle's cells, lowest and highest, on its level
        for (int s = 0; s < mb.slotCount(); ++s) {
            auto& ix = mb.slotIndices(s);
            for (size_t t = 0; t + 2 < ix.size(); t += 3) {
                Tri tr{mb.positions[ix[t]], mb.positions[ix[t + 1]], mb.positions[ix[t + 2]], Vec3(0)};
                Vec3 n = glm::cross(tr.b - tr.a, tr.c - tr.a);
                float l = glm::length(n);
                if (l < 1e-12f) continue;
                tr.n = n / l;
                tris_.push_back(tr);
                Vec3 lo = glm::min(tr.a, glm::min(tr.b, tr.c)), hi = glm::max(tr.a, glm::max(tr.b, tr.c));
                boxes_.push_back({lo, hi});
                Span sp{0, {}, {}};
                for (;; ++sp.level) {
                    sp.lo = key(lo, sp.level);
                    sp.hi = key(hi, sp.level);
                    glm::ivec3 d = sp.hi - sp.lo;
                    if (sp.level == kLevels - 1 || std::max(d.x, std::max(d.y, d.z)) <= 4) break;
                }
                spans.push_back(sp);
            }
        }
        auto eachCell = [&](auto&& f) {
            for (size_t id = 0; id < spans.size(); ++id) {
                const Span& sp = spans[id];
                for (int x = sp.lo.x; x <= sp.hi.x; ++x)
                    for (int y = sp.lo.y; y <= sp.hi.y; ++y)
                        for (int z = sp.lo.z; z <= sp.hi.z; ++z) f(levels_[sp.level], int(id), hash({x, y, z}));
            }
        };
        // Count each cell's triangles, then file them in triangle order.
        eachCell([&](Level& l, int, uint64_t k) {
            uint32_t c = l.cells.add(k);
            if (c == l.count.size()) l.count.push_back(0);
            ++l.count[c];
        });
        for (Level& l : levels_) {
            l.start.assign(l.count.size() + 1, 0);
            for (size_t c = 0; c < l.count.size(); ++c) l.start[c + 1] = l.start[c] + l.count[c];
            l.members.resize(l.start.back());
            std::fill(l.count.begin(), l.count.end(), 0);
        }
        eachCell([&](Level& l, int id, uint64_t k) {
            auto c = size_t(l.cells.find(k));
            l.members[l.start[c] + l.count[c]++] = id;
        });
        for (Level& l : levels_) l.count = {};
        stamp_.assign(tris_.size(), 0);
    }

    glm::ivec3 keyOf(Vec3 p) const { return key(p, 0); }
    uint64_t cellOf(Vec3 p) const { return hash(key(p, 0)); }

    /// Gathers, once each, the triangles that may darken a point of the box [lo, hi] within `radius`: a
    /// triangle is left out only when every such point is as far as the radius from its box, or lies behind
    /// its plane or a radius in front of it, where concavity() would pass it over anyway. Margins keep
    /// rounding on the side of keeping.
    void gather(Vec3 lo, Vec3 hi, float radius, std::vector<Tri>& out) {
        out.clear();
        ++serial_;
        const float reach = radius + 1e-3f;
        for (int level = 0; level < kLevels; ++level) {
            const Level& l = levels_[level];
            if (l.members.empty()) continue;
            glm::ivec3 from = key(lo - Vec3(reach), level), to = key(hi + Vec3(reach), level);
            for (int x = from.x; x <= to.x; ++x)
                for (int y = from.y; y <= to.y; ++y)
                    for (int z = from.z; z <= to.z; ++z) {
                        int64_t c = l.cells.find(hash({x, y, z}));
                        if (c < 0) continue;
                        for (uint32_t m = l.start[size_t(c)]; m < l.start[size_t(c) + 1]; ++m) {
                            int id = l.members[m];
                            if (stamp_[size_t(id)] == serial_) continue;
                            stamp_[size_t(id)] = serial_;
                            const Tri& t = tris_[size_t(id)];
                            if (mayDarken(t, boxes_[size_t(id)], lo, hi, radius, reach)) out.push_back(t);
                        }
                    }
        }
    }

private:
    static constexpr int kLevels = 3;
    struct Level {
        float cell = 1;
        CellTable cells;
        std::vector<uint32_t> start;  ///< where each cell's triangles start in members, and the end
        std::vector<int> members;
        std::vector<uint32_t> count;  ///< while building
    };
    Level levels_[kLevels];
    std::vector<Tri> tris_;
    std::vector<std::pair<Vec3, Vec3>> boxes_;  ///< each triangle's lowest and highest corner
    std::vector<uint32_t> stamp_;
    uint32_t serial_ = 0;

    static bool mayDarken(const Tri& t, const std::pair<Vec3, Vec3>& box, Vec3 lo, Vec3 hi, float radius, float reach) {
        Vec3 gap = glm::max(Vec3(0), glm::max(box.first - hi, lo - box.second));
        if (glm::dot(gap, gap) >= reach * reach) return false;
        // The plane's height over the box's corners, lowest and highest.
        Vec3 dl = lo - t.a, dh = hi - t.a;
        float low = 0, high = 0, size = 0;
        for (int i = 0; i < 3; ++i) {
            float u = dl[i] * t.n[i], v = dh[i] * t.n[i];
            low += std::min(u, v);
            high += std::max(u, v);
            size += std::max(std::fabs(dl[i]), std::fabs(dh[i]));
        }
        float margin = 1e-6f + 1e-6f * size;
        return high > 1e-4f - margin && low < radius + margin;
    }
    glm::ivec3 key(Vec3 p, int level) const { return glm::ivec3(glm::floor(p / levels_[level].cell)); }
    static uint64_t hash(glm::ivec3 k) {
        return (uint64_t(uint32_t(k.x) & 0x1fffff) << 42) | (uint64_t(uint32_t(k.y) & 0x1fffff) << 21) |
               uint64_t(uint32_t(k.z) & 0x1fffff);
    }
};

/// What a triangle that faces a point does to it, whatever the point's normal: the direction to the
/// triangle's closest point, how squarely the triangle faces back along it, and the fall-off with distance.
struct Hit {
    Vec3 d;
    float facingEmitter, fall;
};

/// The triangles among `near` that may darken the point p within `radius`.
void hitsAt(const std::vector<Tri>& near, Vec3 p, float radius, std::vector<Hit>& out) {
    out.clear();
    for (const Tri& t : near) {
        // Cheap rejections first: too far from the triangle's plane, or behind it (it faces away).
        float plane = glm::dot(p - t.a, t.n);
        if (plane <= 1e-4f || plane >= radius) continue;
        Vec3 q = closestOnTriangle(p, t.a, t.b, t.c);
        Vec3 d = q - p;
        float dist = glm::length(d);
        if (dist < 1e-3f || dist >= radius) continue;
        d /= dist;
        float facingEmitter = std::clamp(-glm::dot(t.n, d), 0.f, 1.f);
        // One that faces away darkens no normal.
        if (!(facingEmitter > 0)) continue;
        out.push_back({d, facingEmitter, 1.f - dist / radius});
    }
}

/// How closed in a point with normal n is by its hits: 0 open, 1 shut.
float concavity(const std::vector<Hit>& hits, Vec3 n) {
    float occ = 0;
    for (const Hit& h : hits) {
        float facingReceiver = std::clamp(0.6f + 0.4f * glm::dot(n, h.d), 0.f, 1.f);
        occ = std::max(occ, facingReceiver * h.facingEmitter * h.fall * h.fall);
    }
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
    std::vector<Tri> near;
    grid.gather(p, p, s.radius, near);
    std::vector<Hit> hits;
    hitsAt(near, p, s.radius, hits);
    return (1.f - s.strength * concavity(hits, n)) * groundTerm(p, s);
}

namespace {

/// Two 64-bit digests of everything a bake reads: positions, normals, each slot's triangles and the settings.
struct BakeKey {
    uint64_t a = 0x243f6a8885a308d3ull, b = 0x13198a2e03707344ull;
    void add(const void* data, size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        size_t i = 0;
        for (; i + 4 <= bytes; i += 4) {
            uint32_t w;
            std::memcpy(&w, p + i, 4);
            word(w);
        }
        if (i < bytes) {
            uint32_t w = 0;
            std::memcpy(&w, p + i, bytes - i);
            word(w);
        }
    }
    void word(uint32_t w) {
        a = (a ^ w) * 0x9e3779b97f4a7c15ull;
        a ^= a >> 29;
        b = (b + w) * 0xc2b2ae3d27d4eb4full;
        b = (b << 31) | (b >> 33);
    }
    template <class T>
    void add(const std::vector<T>& v) {
        uint64_t n = v.size();
        add(&n, sizeof n);
        add(v.data(), v.size() * sizeof(T));
    }
    bool operator==(const BakeKey& o) const { return a == o.a && b == o.b; }
};

struct BakeKeyHash {
    size_t operator()(const BakeKey& k) const { return size_t(k.a ^ (k.b * 0x9e3779b97f4a7c15ull)); }
};

BakeKey keyOf(const MeshBuilder& b, const OcclusionBake& s) {
    BakeKey k;
    k.add(b.positions);
    k.add(b.normals);
    for (int sl = 0; sl < b.slotCount(); ++sl) k.add(b.slotIndices(sl));
    float settings[] = {s.radius, s.strength, s.groundY, s.groundFade, s.groundStrength};
    k.add(settings, sizeof settings);
    k.add(s.skipSlots);
    return k;
}

/// Each vertex's occlusion factor from bakes already done in this run, by what they read: the same car
/// in another paint, and the same town loaded again, take their colours from here. Kept to a bounded
/// number of factors.
class BakeMemo {
public:
    static constexpr size_t kMaxFactors = size_t(4) << 20;
    bool find(const BakeKey& k, std::vector<float>& out) {
        std::lock_guard lock(mutex_);
        auto it = table_.find(k);
        if (it == table_.end()) return false;
        out = it->second;
        return true;
    }
    void keep(const BakeKey& k, const std::vector<float>& ao) {
        std::lock_guard lock(mutex_);
        if (held_ + ao.size() > kMaxFactors) return;
        if (table_.emplace(k, ao).second) held_ += ao.size();
    }

private:
    std::mutex mutex_;
    std::unordered_map<BakeKey, std::vector<float>, BakeKeyHash> table_;
    size_t held_ = 0;
};

BakeMemo& memo() {
    static BakeMemo m;
    return m;
}

/// Which vertices the bake leaves as they are.
std::vector<char> skipped(const MeshBuilder& b, const OcclusionBake& s) {
    std::vector<char> skip(b.positions.size(), 0);
    for (int sl : s.skipSlots) {
        if (sl < 0 || sl >= b.slotCount()) continue;
        for (uint32_t i : b.slotIndices(sl)) skip[i] = 1;
    }
    return skip;
}

/// Each vertex's factor (1 = open; skipped vertices keep 1).
std::vector<float> occlusionFactors(const MeshBuilder& b, const OcclusionBake& s, const std::vector<char>& skip) {
    std::vector<float> factors(b.positions.size(), 1.f);
    TriangleGrid grid(b, s.radius);
    // Taken cell by cell, so that each cell's triangles are gathered once for the box of its vertices; each
    // vertex's result depends on nothing else, so the order changes no colour. The vertices are grouped by
    // cell by counting, in the order the cells first come.
    CellTable cells;
    std::vector<uint32_t> cellOf(b.positions.size()), start;
    for (size_t i = 0; i < b.positions.size(); ++i) {
        if (skip[i]) continue;
        uint32_t c = cells.add(grid.cellOf(b.positions[i]));
        cellOf[i] = c;
        if (c == start.size()) start.push_back(0);
        ++start[c];
    }
    uint32_t sum = 0;
    for (uint32_t& n : start) sum += std::exchange(n, sum);
    start.push_back(sum);
    std::vector<uint32_t> order(sum);
    {
        std::vector<uint32_t> at(start.begin(), start.end() - 1);
        for (size_t i = 0; i < b.positions.size(); ++i)
            if (!skip[i]) order[at[cellOf[i]]++] = uint32_t(i);
    }
    // Flat faces meet at corners that each face has its own vertex of: within a cell, the vertices at one
    // place are taken together, since only their normals' facing differs.
    auto samePlaceFirst = [&](uint32_t x, uint32_t y) {
        const Vec3 &p = b.positions[x], &q = b.positions[y];
        uint32_t u[3], v[3];
        std::memcpy(u, &p, sizeof u);
        std::memcpy(v, &q, sizeof v);
        return std::lexicographical_compare(u, u + 3, v, v + 3);
    };
    std::vector<Tri> near;
    std::vector<Hit> hits;
    for (size_t cell = 0; cell + 1 < start.size(); ++cell) {
        size_t from = start[cell], to = start[cell + 1];
        Vec3 lo = b.positions[order[from]], hi = lo;
        for (size_t j = from + 1; j < to; ++j) {
            lo = glm::min(lo, b.positions[order[j]]);
            hi = glm::max(hi, b.positions[order[j]]);
        }
        grid.gather(lo, hi, s.radius, near);
        std::sort(order.begin() + long(from), order.begin() + long(to), samePlaceFirst);
        while (from < to) {
            const Vec3 p = b.positions[order[from]];
            size_t end = from + 1;
            while (end < to && std::memcmp(&b.positions[order[end]], &p, sizeof p) == 0) ++end;
            hitsAt(near, p, s.radius, hits);
            const float ground = groundTerm(p, s);
            for (; from < end; ++from) {
                uint32_t i = order[from];
                factors[i] = (1.f - s.strength * concavity(hits, b.normals[i])) * ground;
            }
        }
    }
    return factors;
}

}  // namespace

void bakeOcclusion(MeshBuilder& b, const OcclusionBake& s) {
    const std::vector<char> skip = skipped(b, s);
    const BakeKey key = keyOf(b, s);
    std::vector<float> factors;
    if (!memo().find(key, factors)) {
        factors = occlusionFactors(b, s, skip);
        memo().keep(key, factors);
    }
    for (size_t i = 0; i < b.positions.size(); ++i) {
        if (skip[i]) continue;
        float ao = factors[i];
        Color& c = b.colors[i];
        float k = 1.f - (1.f - ao) * s.colorShare;
        c.r *= k;
        c.g *= k;
        c.b *= k;
        c.a *= ao;
    }
}

}  // namespace hy::models
