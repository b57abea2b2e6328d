/*
 * Builds meshes from formulas, by two main routes. The box and extrusion code collects separate
 * triangles in TriangleSoup, which settles the winding of each from a rough outward direction.
 * Cylinder sides, spheres and capsules go through Lathe, which relies on ring 0 being the top and
 * on the column direction for its winding. Front faces are clockwise in the meshes, while
 * Triangulate works in 2D and returns counter-clockwise triangles; Extrude passes those through
 * the soup, which turns them as each cap needs.
 */
#include "vorin/render/Primitives.h"

#include <algorithm>
#include <cmath>

#include "vorin/core/Mathf.h"

namespace vorin {

namespace {

// Collects triangles, turning each so that it faces `outward` (clockwise seen from the front).
struct TriangleSoup {
    // Every three entries form one triangle and no vertex is shared. Build walks the list in
    // threes and depends on this.
    std::vector<Vector3> v;
    std::vector<int> t;

    // Only the sign of the dot product with outward matters, so callers may pass an unnormalised
    // or approximate direction, as long as it lies on the correct side of the face.
    void Add(Vector3 a, Vector3 b, Vector3 c, Vector3 outward) {
        Vector3 n = Vector3::Cross(b - a, c - a);
        if (n.sqrMagnitude() < 1e-14f) return;  // degenerate (zero bevel)
        // Swapping two corners reverses the cross product and with it the facing.
        if (Vector3::Dot(n, outward) < 0) std::swap(b, c);
        int base = static_cast<int>(v.size());
        v.push_back(a);
        v.push_back(b);
        v.push_back(c);
        t.push_back(base);
        t.push_back(base + 1);
        t.push_back(base + 2);
    }
    // The corners must go round the outline in order, since the quad is split along a-c. Each half
    // is checked alone, so a quad with one collapsed side still yields its other triangle.
    void AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 outward) {
        Add(a, b, c, outward);
        Add(a, c, d, outward);
    }

    // Flat mesh with box-projected uvs (1 uv unit per metre), so textures tile evenly on any face.
    std::shared_ptr<Mesh> Build(const char* name) {
        auto m = std::make_shared<Mesh>(name);
        std::vector<Vector2> uv(v.size());
        for (size_t i = 0; i + 2 < v.size(); i += 3) {
            Vector3 n = Vector3::Cross(v[i + 1] - v[i], v[i + 2] - v[i]);
            float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
            for (size_t k = i; k < i + 3; ++k) {
                const Vector3& p = v[k];
                // The largest normal component picks the projection plane, and one choice serves
                // all three corners so the triangle is not torn in the texture. A normal of (0, 1,
                // 0) takes x and z; ties prefer x, then y.
                uv[k] = ax >= ay && ax >= az ? Vector2(p.z, p.y) : (ay >= az ? Vector2(p.x, p.z) : Vector2(p.x, p.y));
            }
        }
        m->SetVertices(v);
        m->SetUV(std::move(uv));
        m->SetTriangles(t);
        m->RecalculateNormals();
        return m;
    }
};

// A grid-like surface (rings x columns) with shared vertices; `Pos(ring, col)` gives points.
template <class PosFn, class NormalFn>
std::shared_ptr<Mesh> Lathe(const char* name, int rings, int segments, PosFn pos, NormalFn normal, bool flat) {
    auto m = std::make_shared<Mesh>(name);
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<int> t;
    for (int r = 0; r <= rings; ++r)
        for (int s = 0; s <= segments; ++s) {
            // Both loops include their end value, so the seam column is stored twice: the same
            // place, but u = 0 on one copy and u = 1 on the other. Sharing it would squeeze the
            // whole texture backwards into the last column.
            v.push_back(pos(r, s));
            n.push_back(normal(r, s));
            uv.push_back({static_cast<float>(s) / segments, 1.0f - static_cast<float>(r) / rings});
        }
    auto at = [&](int r, int s) { return r * (segments + 1) + s; };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // Ring r is above ring r + 1; columns go counter-clockwise seen from above, so
            // (r,s) -> (r,s+1) -> (r+1,s+1) is clockwise seen from outside.
            int a = at(r, s), b = at(r, s + 1), c = at(r + 1, s + 1), d = at(r + 1, s);
            // Pole rows collapse to a point: skip the triangles that would have no area.
            if ((v[a] - v[b]).sqrMagnitude() > 1e-12f) t.insert(t.end(), {a, b, c});
            // The upper pole drops the first triangle of each quad and the lower pole this one. A
            // tolerance is needed because the sine of pi in floats is not exactly zero. A sphere
            // with 16 segments and 10 rings ends up with 320 - 32 = 288 triangles.
            if ((v[c] - v[d]).sqrMagnitude() > 1e-12f) t.insert(t.end(), {a, c, d});
        }
    m->SetVertices(std::move(v));
    m->SetNormals(std::move(n));
    m->SetUV(std::move(uv));
    m->SetTriangles(std::move(t));
    if (flat) m->MakeFlatShaded();
    return m;
}

// Shoelace sum, positive for counter-clockwise outlines; the modulo closes the last edge. The unit
// square (0,0), (1,0), (1,1), (0,1) sums to 2 and returns 1.
float SignedArea(const std::vector<Vector2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2& u = p[i];
        const Vector2& w = p[(i + 1) % p.size()];
        a += u.x * w.y - w.x * u.y;
    }
    return a * 0.5f;
}

// Positive when b points to the left of a, which is the turn test Triangulate is built on.
float Cross2(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

// With a zero bevel the edge strips have no area and are dropped by the soup, leaving two
// triangles on each of six faces.
std::shared_ptr<Mesh> Primitives::Box(Vector3 size) { return BevelledBox(size, 0.0f, true); }

std::shared_ptr<Mesh> Primitives::BevelledBox(Vector3 size, float bevel, bool flat) {
    Vector3 h = size * 0.5f;
    // Stopping just short of half the smallest side keeps the inner box, and so every face, from
    // collapsing.
    float b = Mathf::Clamp(bevel, 0.0f, std::min({h.x, h.y, h.z}) * 0.999f);
    Vector3 in = h - Vector3(b, b, b);
    TriangleSoup soup;
    // Each corner (sx, sy, sz) owns three points, one on each of its faces.
    auto pt = [&](int axis, float sx, float sy, float sz) {
        // Starts at the inner box corner and pushes one axis out to the full half size. For size 2
        // and bevel 0.1, the x-face point of the positive corner is (1, 0.9, 0.9).
        Vector3 p(sx * in.x, sy * in.y, sz * in.z);
        p[axis] = (axis == 0 ? sx : axis == 1 ? sy : sz) * h[axis];
        return p;
    };
    const float s[2] = {-1.0f, 1.0f};
    for (int axis = 0; axis < 3; ++axis) {
        // The cyclic neighbours give the pairs x-y, y-z and z-x. With four sign combinations each,
        // that makes the 12 edges.
        int u = (axis + 1) % 3, w = (axis + 2) % 3;
        for (float sa : s) {
            // The face.
            Vector3 c[4];
            const float su[4] = {-1, -1, 1, 1}, sw[4] = {-1, 1, 1, -1};
            for (int k = 0; k < 4; ++k) {
                Vector3 sign;
                sign[axis] = sa, sign[u] = su[k], sign[w] = sw[k];
                c[k] = pt(axis, sign.x, sign.y, sign.z);
            }
            Vector3 out;
            out[axis] = sa;
            soup.AddQuad(c[0], c[1], c[2], c[3], out);
            // The edge strip between this face and the +/- u face (each edge once: axis < u
            // pairing handled by running over all axes and only the u neighbour).
            for (float su2 : s) {
                Vector3 e[4];
                for (int k = 0; k < 2; ++k) {
                    Vector3 sign;
                    sign[axis] = sa, sign[u] = su2, sign[w] = k ? 1.0f : -1.0f;
                    e[k] = pt(axis, sign.x, sign.y, sign.z);
                    // Filling from the back places the neighbour's points so that e runs round the
                    // strip; e[2 + k] would cross it over.
                    e[3 - k] = pt(u, sign.x, sign.y, sign.z);
                }
                Vector3 eo;
                eo[axis] = sa, eo[u] = su2;
                soup.AddQuad(e[0], e[1], e[2], e[3], eo);
            }
        }
    }
    // One triangle closes each corner. A bevelled box therefore has 12 face, 24 strip and 8 corner
    // triangles, 44 in all.
    if (b > 0)
        for (float sx : s)
            for (float sy : s)
                for (float sz : s)
                    soup.Add(pt(0, sx, sy, sz), pt(1, sx, sy, sz), pt(2, sx, sy, sz), {sx, sy, sz});
    auto m = soup.Build(b > 0 ? "BevelledBox" : "Box");
    if (!flat && b > 0) {
        // Rounded bevels: point each normal from the inner box to the vertex.
        std::vector<Vector3> n = m->normals();
        const auto& v = m->vertices();
        for (size_t i = 0; i < v.size(); ++i) {
            // Clamping finds the nearest point of the inner box. The vertex (1, 0.9, 0.9) gives
            // (0.9, 0.9, 0.9), so its normal becomes +X. Strip and corner vertices thus take the
            // normals of the faces they touch, and shading blends across the bevel.
            Vector3 core(Mathf::Clamp(v[i].x, -in.x, in.x), Mathf::Clamp(v[i].y, -in.y, in.y),
                         Mathf::Clamp(v[i].z, -in.z, in.z));
            Vector3 d = v[i] - core;
            if (d.sqrMagnitude() > 1e-12f && Vector3::Dot(d.normalized(), n[i]) < 0.999f) n[i] = d.normalized();
        }
        m->SetNormals(std::move(n));
    }
    return m;
}

std::shared_ptr<Mesh> Primitives::Cylinder(float radius, float height, int segments, bool flat) {
    segments = std::max(3, segments);
    float hh = height * 0.5f;
    auto dir = [segments](int s) {
        float a = 2 * Mathf::PI * s / segments;
        return Vector3(std::cos(a), 0, std::sin(a));
    };
    // Ring 0 must be the top one for Lathe's winding to face outward, hence the positive half
    // height for r = 0.
    auto side = Lathe(
        "Cylinder", 1, segments, [&](int r, int s) { return dir(s) * radius + Vector3(0, r ? -hh : hh, 0); },
        [&](int, int s) { return dir(s); }, flat);
    // Caps: fans around a centre vertex, split from the side so their normals stay straight.
    Mesh caps;
    std::vector<Vector3> v;
    std::vector<Vector3> n;
    std::vector<Vector2> uv;
    std::vector<int> t;
    for (int cap = 0; cap < 2; ++cap) {
        float y = cap ? -hh : hh;
        Vector3 up = cap ? Vector3::down() : Vector3::up();
        int centre = static_cast<int>(v.size());
        v.push_back({0, y, 0});
        n.push_back(up);
        uv.push_back({0.5f, 0.5f});
        // The first rim point is repeated at the end, so the fan below can use s + 1 without
        // wrapping round.
        for (int s = 0; s <= segments; ++s) {
            Vector3 d = dir(s);
            v.push_back(d * radius + Vector3(0, y, 0));
            n.push_back(up);
            uv.push_back({0.5f + d.x * 0.5f, 0.5f + d.z * 0.5f});
        }
        for (int s = 0; s < segments; ++s) {
            int a = centre + 1 + s, b = centre + 2 + s;
            // Seen from above the columns run counter-clockwise, so (centre, b, a) is clockwise.
            if (cap == 0)
                t.insert(t.end(), {centre, b, a});
            else
                t.insert(t.end(), {centre, a, b});
        }
    }
    caps.SetVertices(std::move(v));
    caps.SetNormals(std::move(n));
    caps.SetUV(std::move(uv));
    caps.SetTriangles(std::move(t));
    if (flat) caps.MakeFlatShaded();
    side->Append(caps, Matrix4x4::identity());
    return side;
}

std::shared_ptr<Mesh> Primitives::Sphere(float radius, int segments, int rings, bool flat) {
    segments = std::max(3, segments);
    // Two rings are the least that leave a row of vertices between the poles.
    rings = std::max(2, rings);
    // On a unit sphere a point is also its own normal, so this one function serves Lathe for both.
    auto unit = [=](int r, int s) {
        float polar = Mathf::PI * r / rings;
        float a = 2 * Mathf::PI * s / segments;
        return Vector3(std::sin(polar) * std::cos(a), std::cos(polar), std::sin(polar) * std::sin(a));
    };
    return Lathe(
        "Sphere", rings, segments, [&](int r, int s) { return unit(r, s) * radius; }, unit, flat);
}

std::shared_ptr<Mesh> Primitives::Capsule(float radius, float height, int segments, bool flat) {
    segments = std::max(3, segments);
    // Half the straight part: height 2 and radius 0.5 leave 0.5. A height below twice the radius
    // gives zero, so the result is a sphere taller than requested.
    float half = std::max(0.0f, height * 0.5f - radius);
    int capRings = std::max(2, segments / 4);
    int rings = capRings * 2 + 1;  // one straight band between the hemispheres
    auto unit = [=](int r, int s) {
        // The equator appears twice, once per hemisphere. With 16 segments capRings is 4, and
        // rings 4 and 5 both reach a quarter turn; the position function then moves them apart by
        // +half and -half to form the band.
        float polar = r <= capRings ? Mathf::PI * 0.5f * r / capRings : Mathf::PI * 0.5f * (r - 1) / capRings;
        float a = 2 * Mathf::PI * s / segments;
        return Vector3(std::sin(polar) * std::cos(a), std::cos(polar), std::sin(polar) * std::sin(a));
    };
    return Lathe(
        "Capsule", rings, segments,
        [&](int r, int s) { return unit(r, s) * radius + Vector3(0, r <= capRings ? half : -half, 0); }, unit, flat);
}

std::shared_ptr<Mesh> Primitives::Plane(float width, float depth, int subdivisions) {
    int n = std::max(1, subdivisions);
    auto m = std::make_shared<Mesh>("Plane");
    std::vector<Vector3> v, nr;
    std::vector<Vector2> uv;
    std::vector<int> t;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            float u = static_cast<float>(i) / n, w = static_cast<float>(j) / n;
            v.push_back({(u - 0.5f) * width, 0, (w - 0.5f) * depth});
            nr.push_back(Vector3::up());
            uv.push_back({u, w});
        }
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            // Rows are n + 1 vertices long. For n = 2 the first quad is a = 0, b = 3, c = 4, d =
            // 1.
            int a = j * (n + 1) + i, b = a + n + 1, c = b + 1, d = a + 1;
            // a (x-, z-) -> b (x-, z+) -> c (x+, z+): clockwise seen from above.
            t.insert(t.end(), {a, b, c, a, c, d});
        }
    m->SetVertices(std::move(v));
    m->SetNormals(std::move(nr));
    m->SetUV(std::move(uv));
    m->SetTriangles(std::move(t));
    return m;
}

std::vector<int> Primitives::Triangulate(const std::vector<Vector2>& polygon) {
    std::vector<int> out;
    int n = static_cast<int>(polygon.size());
    if (n < 3) return out;
    std::vector<int> idx(n);
    // The corner tests below assume counter-clockwise order, so a clockwise outline is walked
    // backwards. The output indices still refer to the caller's polygon.
    bool ccw = SignedArea(polygon) > 0;
    for (int i = 0; i < n; ++i) idx[i] = ccw ? i : n - 1 - i;
    auto inside = [](Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
        // Points on the border count as inside, so a vertex that merely touches a candidate ear
        // blocks it.
        return Cross2(b - a, p - a) >= 0 && Cross2(c - b, p - b) >= 0 && Cross2(a - c, p - c) >= 0;
    };
    int guard = 0;
    while (idx.size() > 3 && guard++ < n * n) {
        bool clipped = false;
        int m = static_cast<int>(idx.size());
        for (int i = 0; i < m; ++i) {
            int ia = idx[(i + m - 1) % m], ib = idx[i], ic = idx[(i + 1) % m];
            Vector2 a = polygon[ia], b = polygon[ib], c = polygon[ic];
            if (Cross2(b - a, c - b) <= 1e-9f) continue;  // reflex or collinear corner
            bool ear = true;
            for (int k : idx)
                if (k != ia && k != ib && k != ic && inside(polygon[k], a, b, c)) {
                    ear = false;
                    break;
                }
            if (!ear) continue;
            out.insert(out.end(), {ia, ib, ic});
            // Erasing shifts the indices and makes m stale, so the scan restarts. Each clip
            // removes one corner, and a simple polygon of n points yields n - 2 triangles.
            idx.erase(idx.begin() + i);
            clipped = true;
            break;
        }
        if (!clipped) break;  // not a simple polygon: keep what we have
    }
    if (idx.size() == 3) out.insert(out.end(), {idx[0], idx[1], idx[2]});
    return out;
}

std::shared_ptr<Mesh> Primitives::Extrude(const std::vector<Vector2>& profileZY, float width, float bevel) {
    std::vector<Vector2> p = profileZY;
    if (p.size() < 3) return std::make_shared<Mesh>("Extrusion");
    // The inward and outward normals below are both derived from counter-clockwise order.
    if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
    int n = static_cast<int>(p.size());
    float hw = width * 0.5f;
    float b = Mathf::Clamp(bevel, 0.0f, hw * 0.999f);

    // Outline moved inward by b along the mitred corner normals (counter-clockwise: inward is
    // the left of each edge).
    std::vector<Vector2> inset(n);
    for (int i = 0; i < n; ++i) {
        Vector2 e0 = (p[i] - p[(i + n - 1) % n]).normalized(), e1 = (p[(i + 1) % n] - p[i]).normalized();
        Vector2 n0(-e0.y, e0.x), n1(-e1.y, e1.x);
        Vector2 mid = (n0 + n1).normalized();
        // Dividing by this cosine moves each adjoining edge by exactly b. At a square corner it is
        // 0.707, so a bevel of 0.1 shifts the point by 0.141. The floor limits the shift to about
        // 2.86 times b.
        float cosHalf = std::max(0.35f, Vector2::Dot(mid, n1));  // limit spikes at sharp corners
        inset[i] = p[i] + mid * (b / cosHalf);
    }
    auto at = [](Vector2 zy, float x) { return Vector3(x, zy.y, zy.x); };
    TriangleSoup soup;
    for (int i = 0; i < n; ++i) {
        int j = (i + 1) % n;
        Vector2 e = p[j] - p[i];
        // The right-hand side of a counter-clockwise edge faces out, opposite to n0 and n1 above.
        Vector2 outward2 = Vector2(e.y, -e.x).normalized();
        Vector3 out(0, outward2.y, outward2.x);
        Vector3 sideL(-1, 0, 0), sideR(1, 0, 0);
        // Bevel at -X, the straight band, bevel at +X.
        soup.AddQuad(at(inset[i], -hw), at(inset[j], -hw), at(p[j], -hw + b), at(p[i], -hw + b), out + sideL);
        soup.AddQuad(at(p[i], -hw + b), at(p[j], -hw + b), at(p[j], hw - b), at(p[i], hw - b), out);
        soup.AddQuad(at(p[i], hw - b), at(p[j], hw - b), at(inset[j], hw), at(inset[i], hw), out + sideR);
    }
    // One triangulation serves both ends, because the soup flips the winding for whichever side
    // needs it. Using the inset outline makes the caps meet the bevel strips.
    std::vector<int> caps = Triangulate(inset);
    for (size_t k = 0; k + 2 < caps.size(); k += 3) {
        Vector2 a = inset[caps[k]], c1 = inset[caps[k + 1]], c2 = inset[caps[k + 2]];
        soup.Add(at(a, -hw), at(c1, -hw), at(c2, -hw), {-1, 0, 0});
        soup.Add(at(a, hw), at(c1, hw), at(c2, hw), {1, 0, 0});
    }
    return soup.Build("Extrusion");
}

}  // namespace vorin
