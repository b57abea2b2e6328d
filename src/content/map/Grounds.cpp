#include "content/map/Grounds.h"

#include <string>

#include "content/map/MapColliders.h"
#include "content/map/MapLayout.h"
#include "content/map/MapPalette.h"
#include "content/map/StaticBatch.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Transform.h"
#include "vorin/physics/BoxCollider.h"

namespace dravenna::townmap {
using namespace vorin;

namespace {

constexpr float kFarField = 1400.0f;  // m, the fields beyond the fence reach into the fog

void Slab(GroundColliders& g, StaticBatch& b, const std::string& tag, const GroundRect& r, Color c) {
    if (r.width() <= 0.01f || r.depth() <= 0.01f) return;
    g.Add(tag, r);
    b.AddQuad(Finish::Ground, r.minX, r.minZ, r.maxX, r.maxZ, 0.0f, c);
}

// Lighter and darker mown patches on a lawn (paint only; the slab under them is the lawn's).
void LawnPatches(StaticBatch& b, const GroundRect& lawn, int seed) {
    for (int k = 0; k < 5; ++k) {
        const float w = 8.0f + 16.0f * Hash01(seed, k, 1), d = 6.0f + 14.0f * Hash01(seed, k, 2);
        if (w > lawn.width() - 4.0f || d > lawn.depth() - 4.0f) continue;
        const float x = lawn.minX + 2.0f + Hash01(seed, k, 3) * (lawn.width() - w - 4.0f);
        const float z = lawn.minZ + 2.0f + Hash01(seed, k, 4) * (lawn.depth() - d - 4.0f);
        b.AddQuad(Finish::Ground, x, z, x + w, z + d, 0.004f, palette::GrassDark());
    }
}

// A pavement ring of `width` round `r`, as four slabs that do not overlap.
void PavementRing(GroundColliders& g, StaticBatch& b, const GroundRect& r, float width) {
    const Color c = palette::Paving();
    Slab(g, b, "Asphalt", {r.minX, r.minZ, r.maxX, r.minZ + width}, c);
    Slab(g, b, "Asphalt", {r.minX, r.maxZ - width, r.maxX, r.maxZ}, c);
    Slab(g, b, "Asphalt", {r.minX, r.minZ + width, r.minX + width, r.maxZ - width}, c);
    Slab(g, b, "Asphalt", {r.maxX - width, r.minZ + width, r.maxX, r.maxZ - width}, c);
    // Joints every 3 m read as paving stones from the road.
    for (float x = r.minX + 3.0f; x < r.maxX - 1.0f; x += 3.0f) {
        b.AddQuad(Finish::Ground, x, r.minZ + 0.6f, x + 0.08f, r.minZ + width, 0.004f, palette::PavingDark());
        b.AddQuad(Finish::Ground, x, r.maxZ - width, x + 0.08f, r.maxZ - 0.6f, 0.004f, palette::PavingDark());
    }
    for (float z = r.minZ + 3.0f; z < r.maxZ - 1.0f; z += 3.0f) {
        b.AddQuad(Finish::Ground, r.minX + 0.6f, z, r.minX + width, z + 0.08f, 0.004f, palette::PavingDark());
        b.AddQuad(Finish::Ground, r.maxX - width, z, r.maxX - 0.6f, z + 0.08f, 0.004f, palette::PavingDark());
    }
}

}  // namespace

void BuildGrounds(Transform* parent, StaticBatch& batch, GroundColliders& ground) {
    GameObject* grounds = GameObject::Create("Grounds", parent);
    Transform* root = grounds->transform();
    for (const Block& block : Blocks()) {
        switch (block.kind) {
            case BlockKind::Buildings: {
                PavementRing(ground, batch, block.rect, kSidewalkWidth);
                const GroundRect lawn = block.rect.Inset(kSidewalkWidth);
                Slab(ground, batch, "Grass", lawn, palette::Grass());
                LawnPatches(batch, lawn, block.col * 10 + block.row);
                break;
            }
            case BlockKind::Park:
                Slab(ground, batch, "Grass", block.rect, palette::Grass());
                LawnPatches(batch, block.rect, 100 + block.col * 10 + block.row);
                break;
            case BlockKind::MissionPlaza: {
                Slab(ground, batch, "Asphalt", block.rect, palette::Paving());
                // Large paving squares.
                for (float x = block.rect.minX + 6.0f; x < block.rect.maxX - 1.0f; x += 6.0f)
                    batch.AddQuad(Finish::Ground, x, block.rect.minZ + 0.6f, x + 0.1f, block.rect.maxZ - 0.6f, 0.004f,
                                  palette::PavingDark());
                for (float z = block.rect.minZ + 6.0f; z < block.rect.maxZ - 1.0f; z += 6.0f)
                    batch.AddQuad(Finish::Ground, block.rect.minX + 0.6f, z, block.rect.maxX - 0.6f, z + 0.1f, 0.004f,
                                  palette::PavingDark());
                break;
            }
            case BlockKind::DriftPad:
            case BlockKind::Dirt:
            case BlockKind::RampPark: break;  // the stunt areas lay their own ground
        }
    }

    // The verge between the ring road and the fence, in four strips.
    const auto& xs = RoadXs();
    const auto& zs = RoadZs();
    const float inX0 = xs.front() - HalfWidthAlongZ(0), inX1 = xs.back() + HalfWidthAlongZ(static_cast<int>(xs.size()) - 1);
    const float inZ0 = zs.front() - HalfWidthAlongX(0), inZ1 = zs.back() + HalfWidthAlongX(static_cast<int>(zs.size()) - 1);
    const GroundRect town = TownRect();
    const Color g = palette::Grass();
    Slab(ground, batch, "Grass", {town.minX, town.minZ, town.maxX, inZ0}, g);
    Slab(ground, batch, "Grass", {town.minX, inZ1, town.maxX, town.maxZ}, g);
    Slab(ground, batch, "Grass", {town.minX, inZ0, inX0, inZ1}, g);
    Slab(ground, batch, "Grass", {inX1, inZ0, town.maxX, inZ1}, g);

    // The ground meshes are single faces; anything that tunnels through them lands on this box
    // 30 cm below instead of falling out of the world.
    GameObject* base = GameObject::Create("Catch Slab", root);
    base->tag = "Grass";
    base->transform()->SetPosition({0.0f, -0.8f, 0.0f});
    base->AddComponent<BoxCollider>()->size = {town.width() + 40.0f, 1.0f, town.depth() + 40.0f};

    // Fields to the horizon (seen, never reached: the fence stops the car).
    const float f = kFarField;
    const Color field = Shade(palette::Grass(), 0.94f);
    batch.AddQuad(Finish::Ground, -f, -f, f, town.minZ, -0.02f, field);
    batch.AddQuad(Finish::Ground, -f, town.maxZ, f, f, -0.02f, field);
    batch.AddQuad(Finish::Ground, -f, town.minZ, town.minX, town.maxZ, -0.02f, field);
    batch.AddQuad(Finish::Ground, town.maxX, town.minZ, f, town.maxZ, -0.02f, field);
}

}  // namespace dravenna::townmap
