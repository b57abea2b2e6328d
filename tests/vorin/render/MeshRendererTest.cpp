// A renderer's far stand-in: which mesh a camera at a given distance draws.
#include <gtest/gtest.h>

#include "vorin/core/GameObject.h"
#include "vorin/render/MeshRenderer.h"
#include "vorin/render/Primitives.h"

using namespace vorin;

namespace {

TEST(MeshRenderer, DrawsTheFarMeshOnlyWhenTheWholeMeshIsBeyondItsDistance) {
    GameObject* go = GameObject::Create("Tree");
    auto* r = go->AddComponent<MeshRenderer>();
    const auto full = Primitives::Sphere(1.0f, 8, 6, true);
    Mesh* near = full.get();
    EXPECT_EQ(r->MeshSeenFrom(near, 1e6f), near);  // no stand-in: always the full mesh
    r->farMesh = Primitives::Box(Vector3::one());
    r->farDistance = 200.0f;
    struct Case {
        float nearest;
        bool far;
    };
    for (const Case c : {Case{0.0f, false}, Case{199.9f, false}, Case{200.0f, false}, Case{200.1f, true},
                         Case{5000.0f, true}})
        EXPECT_EQ(r->MeshSeenFrom(near, c.nearest), c.far ? r->farMesh.get() : near) << c.nearest;
}

}  // namespace
