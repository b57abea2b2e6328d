#include "vorin/render/SharedCorners.h"

#include <cstring>
#include <unordered_map>

namespace vorin {

namespace {

// A vertex's bytes as a key: the whole vertex, or only what interpolates (without the normal).
struct Key {
    std::uint32_t w[7];
    bool operator==(const Key& o) const { return std::memcmp(w, o.w, sizeof(w)) == 0; }
};
struct KeyHash {
    size_t operator()(const Key& k) const {
        std::uint64_t h = 1469598103934665603ull;
        for (std::uint32_t x : k.w) h = (h ^ x) * 1099511628211ull;
        return static_cast<size_t>(h ^ (h >> 29));
    }
};

Key WholeKey(const PackedVertex& v) {
    Key k;
    std::memcpy(k.w, &v, sizeof(k.w));
    return k;
}
Key PlaceKey(const PackedVertex& v) {
    PackedVertex c = v;
    c.normal = 0;
    return WholeKey(c);
}

}  // namespace

bool ShareFlatCorners(std::vector<PackedVertex>& vertices, std::vector<unsigned>& indices) {
    if (indices.size() % 3 != 0) return false;
    for (size_t t = 0; t < indices.size(); t += 3) {
        for (int k = 0; k < 3; ++k)
            if (indices[t + k] >= vertices.size()) return false;
        const std::uint32_t n = vertices[indices[t]].normal;
        if (vertices[indices[t + 1]].normal != n || vertices[indices[t + 2]].normal != n) return false;
    }

    std::vector<PackedVertex> out;
    out.reserve(vertices.size() / 2);
    std::unordered_map<Key, unsigned, KeyHash> whole, place;
    whole.reserve(vertices.size());
    place.reserve(vertices.size());
    auto add = [&](const PackedVertex& v, const Key& wholeKey) {
        const auto i = static_cast<unsigned>(out.size());
        out.push_back(v);
        whole.emplace(wholeKey, i);
        place.emplace(PlaceKey(v), i);  // keeps the first vertex at a place
        return i;
    };
    std::vector<unsigned> rewritten(indices.size());
    for (size_t t = 0; t < indices.size(); t += 3) {
        const PackedVertex* c[3] = {&vertices[indices[t]], &vertices[indices[t + 1]], &vertices[indices[t + 2]]};
        Key wk[3] = {WholeKey(*c[0]), WholeKey(*c[1]), WholeKey(*c[2])};
        // The corner that carries the normal: one already made with this normal (a face's second
        // triangle), else one at a place no vertex holds yet, so the vertex made serves both.
        int lead = -1;
        unsigned leadIndex = 0;
        for (int k = 0; k < 3 && lead < 0; ++k)
            if (auto it = whole.find(wk[k]); it != whole.end()) lead = k, leadIndex = it->second;
        if (lead < 0) {
            lead = 0;
            for (int k = 0; k < 3; ++k)
                if (place.find(PlaceKey(*c[k])) == place.end()) {
                    lead = k;
                    break;
                }
            leadIndex = add(*c[lead], wk[lead]);
        }
        unsigned corner[3];
        for (int k = 0; k < 3; ++k) {
            if (k == lead) {
                corner[k] = leadIndex;
                continue;
            }
            auto it = place.find(PlaceKey(*c[k]));
            corner[k] = it != place.end() ? it->second : add(*c[k], wk[k]);
        }
        // Rotate so the lead corner comes last: same winding.
        for (int k = 0; k < 3; ++k) rewritten[t + k] = corner[(lead + 1 + k) % 3];
    }
    vertices.swap(out);
    indices.swap(rewritten);
    return true;
}

}  // namespace vorin
