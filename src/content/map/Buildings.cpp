#include "content/map/Buildings.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/map/MapColliders.h"
#include "content/map/MapLayout.h"
#include "content/map/MapPalette.h"
#include "content/map/Nature.h"
#include "content/map/StaticBatch.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Transform.h"
#include "vorin/render/Occluder.h"

namespace dravenna::townmap {
using namespace vorin;

namespace {

constexpr float kFloorHeight = 3.2f;  // m
constexpr float kSetBack = 2.5f;      // m of lawn between the pavement and the walls
constexpr float kPlinthHeight = 0.6f;  // m

struct Family {
    Color wall, band, trim;
};

// The four pastel families; the window band is the wall darkened toward blue-grey glass.
const Family& FamilyAt(int i) {
    static const Family families[] = {
        {Color::FromHex("#E8D5B0"), Color::FromHex("#5B6672"), Color::FromHex("#C9B48E")},  // sand
        {Color::FromHex("#C9694A"), Color::FromHex("#4E3E3E"), Color::FromHex("#A8553B")},  // terracotta
        {Color::FromHex("#9CC9B4"), Color::FromHex("#3F5A5E"), Color::FromHex("#7FAD98")},  // mint
        {Color::FromHex("#6C7A89"), Color::FromHex("#2F3A47"), Color::FromHex("#56626F")},  // slate
    };
    return families[i & 3];
}

struct Footprint {
    float minX, minZ, maxX, maxZ;
    bool Overlaps(const Footprint& o, float gap) const {
        return minX < o.maxX + gap && o.minX < maxX + gap && minZ < o.maxZ + gap && o.minZ < maxZ + gap;
    }
};

void PitchedRoof(StaticBatch& b, Vector3 c, float w, float d, float rise, Color col) {
    // Ridge along the longer side.
    const bool ridgeX = w >= d;
    const float hw = w * 0.5f + 0.4f, hd = d * 0.5f + 0.4f;
    const Vector3 a{c.x - hw, c.y, c.z - hd}, bb{c.x + hw, c.y, c.z - hd}, cc{c.x + hw, c.y, c.z + hd},
        dd{c.x - hw, c.y, c.z + hd};
    if (ridgeX) {
        const Vector3 r0{c.x - hw, c.y + rise, c.z}, r1{c.x + hw, c.y + rise, c.z};
        const Vector3 nS{0, hd, -rise}, nN{0, hd, rise};
        b.AddTriangle(Finish::Matte, a, bb, r1, nS, col);
        b.AddTriangle(Finish::Matte, a, r1, r0, nS, col);
        b.AddTriangle(Finish::Matte, dd, cc, r1, nN, col);
        b.AddTriangle(Finish::Matte, dd, r1, r0, nN, col);
        b.AddTriangle(Finish::Matte, a, dd, r0, Vector3::left(), Shade(col, 1.1f));
        b.AddTriangle(Finish::Matte, bb, cc, r1, Vector3::right(), Shade(col, 1.1f));
    } else {
        const Vector3 r0{c.x, c.y + rise, c.z - hd}, r1{c.x, c.y + rise, c.z + hd};
        const Vector3 nW{-rise, hw, 0}, nE{rise, hw, 0};
        b.AddTriangle(Finish::Matte, a, dd, r1, nW, col);
        b.AddTriangle(Finish::Matte, a, r1, r0, nW, col);
        b.AddTriangle(Finish::Matte, bb, cc, r1, nE, col);
        b.AddTriangle(Finish::Matte, bb, r1, r0, nE, col);
        b.AddTriangle(Finish::Matte, a, bb, r0, Vector3::back(), Shade(col, 1.1f));
        b.AddTriangle(Finish::Matte, dd, cc, r1, Vector3::forward(), Shade(col, 1.1f));
    }
}

void AddBuilding(StaticBatch& b, Transform* colliders, const Footprint& f, int floors, int familyIndex, int seed) {
    const Family& fam = FamilyAt(familyIndex);
    const float w = f.maxX - f.minX, d = f.maxZ - f.minZ, h = floors * kFloorHeight + 0.6f;
    const Vector3 base{(f.minX + f.maxX) * 0.5f, 0, (f.minZ + f.maxZ) * 0.5f};
    const float tone = 0.94f + 0.1f * Hash01(seed, 1, 2);
    const Color wall = Shade(fam.wall, tone);
    // Every piece of one house in one area's mesh, so it is drawn as one.
    b.SetAnchor(base);

    // Walls and corner pilasters stand on the ground under the roof: neither end is ever seen.
    using Unseen = StaticBatch::Unseen;
    b.AddBox(Finish::Matte, base + Vector3{0, h * 0.5f, 0}, {w, h, d}, wall, Unseen::TopAndBottom);
    b.AddBox(Finish::Matte, base + Vector3{0, kPlinthHeight * 0.5f, 0}, {w + 0.2f, kPlinthHeight, d + 0.2f},
             Shade(fam.trim, 0.85f), Unseen::Bottom);
    // Shop windows on the ground floor, then one band per storey.
    b.AddBox(Finish::Window, base + Vector3{0, 1.9f, 0}, {w + 0.1f, 2.0f, d + 0.1f}, fam.band);
    for (int k = 1; k < floors; ++k)
        b.AddBox(Finish::Window, base + Vector3{0, k * kFloorHeight + 1.75f, 0}, {w + 0.1f, 1.3f, d + 0.1f}, fam.band);
    // Pilasters at the corners break the bands into windows seen edge-on. They stand on the
    // plinth: their faces lie in the plinth's, and reaching down through it they would fight it
    // for the same pixels, whichever is drawn last winning.
    const float pilasterH = h - kPlinthHeight;
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            b.AddBox(Finish::Matte,
                     base + Vector3{sx * (w * 0.5f - 0.3f), kPlinthHeight + pilasterH * 0.5f, sz * (d * 0.5f - 0.3f)},
                     {0.8f, pilasterH, 0.8f}, Shade(wall, 0.96f), Unseen::TopAndBottom);

    const bool pitched = floors <= 3 && Hash01(seed, 5, 5) < 0.6f;
    if (pitched) {
        const Color roof = Hash01(seed, 6, 6) < 0.5f ? Color::FromHex("#A8553B") : Color::FromHex("#56626F");
        PitchedRoof(b, base + Vector3{0, h, 0}, w, d, std::min(w, d) * 0.32f, roof);
    } else {
        b.AddBox(Finish::Matte, base + Vector3{0, h + 0.2f, 0}, {w + 0.3f, 0.4f, d + 0.3f}, fam.trim);
        b.AddBox(Finish::Matte, base + Vector3{0, h + 0.05f, 0}, {w - 1.0f, 0.1f, d - 1.0f}, Color::FromHex("#8E8A84"),
                 Unseen::Bottom);
        // Roof units: lift housing and a cooler.
        const float ux = (Hash01(seed, 7, 1) - 0.5f) * (w - 6.0f), uz = (Hash01(seed, 7, 2) - 0.5f) * (d - 6.0f);
        b.AddBox(Finish::Matte, base + Vector3{ux, h + 1.2f, uz}, {3.0f, 2.4f, 3.0f}, Shade(fam.trim, 0.9f),
                 Unseen::Bottom);
        b.AddBox(Finish::Matte, base + Vector3{-ux * 0.6f, h + 0.6f, -uz * 0.6f + 1.0f}, {2.0f, 1.0f, 1.4f},
                 Color::FromHex("#B9B6B0"), Unseen::Bottom);
    }
    b.ClearAnchor();
    GameObject* solid = AddSolidBox(colliders, "Building", base + Vector3{0, h * 0.5f, 0}, {w + 0.2f, h, d + 0.2f});
    // The walls stand closed from the ground up to the roof: the view leaves out what they hide.
    solid->AddComponent<Occluder>()->size = {w, h, d};
}

}  // namespace

int BuildBuildings(Transform* parent, StaticBatch& batch) {
    GameObject* root = GameObject::Create("Buildings", parent);
    Transform* colliders = root->transform();
    int placed = 0;
    for (const Block& block : Blocks()) {
        if (block.kind != BlockKind::Buildings) continue;
        const GroundRect lot = block.rect.Inset(kSidewalkWidth + kSetBack);
        const int seed = block.col * 17 + block.row * 131;
        const Vector3 c = lot.center();
        const float centreness = std::max(0.0f, 1.0f - std::sqrt(c.x * c.x + c.z * c.z) / 330.0f);
        std::vector<Footprint> taken;
        auto tryPlace = [&](Footprint f, int k) {
            for (const Footprint& t : taken)
                if (f.Overlaps(t, 3.0f)) return;
            if (f.minX < lot.minX - 0.01f || f.maxX > lot.maxX + 0.01f || f.minZ < lot.minZ - 0.01f ||
                f.maxZ > lot.maxZ + 0.01f)
                return;
            taken.push_back(f);
            const int floors = 2 + static_cast<int>(Hash01(seed, k, 11) * 3.0f + centreness * 4.5f * Hash01(seed, k, 12));
            AddBuilding(batch, colliders, f, floors, static_cast<int>(Hash01(seed, k, 13) * 4.0f), seed * 100 + k);
            ++placed;
        };
        int k = 0;
        // Frontages along the four sides, the long sides first so the corners go to them.
        for (int side = 0; side < 4; ++side) {
            const bool alongX = side < 2;
            const float from = alongX ? lot.minX : lot.minZ, to = alongX ? lot.maxX : lot.maxZ;
            float t = from;
            while (t < to - 8.0f) {
                const float len = std::min(to - t, 14.0f + 14.0f * Hash01(seed, k, 1));
                const float depth = 11.0f + 9.0f * Hash01(seed, k, 2);
                Footprint f{};
                if (side == 0) f = {t, lot.minZ, t + len, lot.minZ + depth};
                if (side == 1) f = {t, lot.maxZ - depth, t + len, lot.maxZ};
                if (side == 2) f = {lot.minX, t, lot.minX + depth, t + len};
                if (side == 3) f = {lot.maxX - depth, t, lot.maxX, t + len};
                if (len >= 8.0f) tryPlace(f, k);
                t += len + 3.0f + 6.0f * Hash01(seed, k, 3);
                ++k;
            }
        }
        // A courtyard tree or two where there is room.
        const Footprint yard{c.x - 2.0f, c.z - 2.0f, c.x + 2.0f, c.z + 2.0f};
        bool free = true;
        for (const Footprint& t : taken) free = free && !yard.Overlaps(t, 2.0f);
        if (free) AddTree(batch, colliders, c, 1.1f, TreeKind::Round);
    }
    return placed;
}

}  // namespace dravenna::townmap
