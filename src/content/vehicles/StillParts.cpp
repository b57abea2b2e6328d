/*
 * Cuts a car's draw count in two passes. MergeStillParts groups drawable parts by material and
 * shadow flags and folds each group into its first part; MergeStillShadows then gives the
 * remaining casters one common shadow mesh. Both walk the tree depth first, prune kept and
 * switched-off branches, and finish collecting before they change anything. The order matters: the
 * shadow pass turns casting off on most parts, which would split the groups if it ran first.
 */
#include "content/vehicles/StillParts.h"

#include <algorithm>
#include <memory>
#include <tuple>

#include "vorin/core/GameObject.h"
#include "vorin/core/Matrix4x4.h"
#include "vorin/core/Transform.h"
#include "vorin/core/World.h"
#include "vorin/render/Mesh.h"
#include "vorin/render/MeshFilter.h"
#include "vorin/render/MeshRenderer.h"

namespace dravenna {
using namespace vorin;

namespace {

// Checks `t` and its ancestors. The loop stops before `root`, so the return line tests `root`
// itself.
bool UnderAny(const Transform* t, const Transform* root, const std::vector<Transform*>& keep) {
    for (; t && t != root; t = t->parent())
        if (std::find(keep.begin(), keep.end(), t) != keep.end()) return true;
    return t == root && std::find(keep.begin(), keep.end(), root) != keep.end();
}

// Parts can only share a draw when everything the renderer decides per object is the same.
struct Group {
    // Compared by address: two materials that look alike but are separate objects stay in separate
    // groups.
    Material* material;
    ShadowCasting shadowCasting;
    bool receiveShadows;
    Transform* host;
    std::vector<Transform*> parts;  // host first
};

void Collect(Transform* t, Transform* root, const std::vector<Transform*>& keep, std::vector<Group>& groups) {
    // Returning here drops the whole branch, so activeSelf is enough: the walk comes down through
    // active parts alone, apart from `root`.
    if ((t != root && !t->gameObject()->activeSelf()) || UnderAny(t, root, keep)) return;
    auto* filter = t->gameObject()->GetComponent<MeshFilter>();
    auto* renderer = t->gameObject()->GetComponent<MeshRenderer>();
    // The merged mesh is drawn with one material, so a renderer with several is left out. So is a
    // mesh held only on the GPU, because merging has to read its geometry.
    if (filter && renderer && renderer->enabled() && filter->sharedMesh && !filter->sharedMesh->onGpuOnly() &&
        renderer->materials.size() == 1 && renderer->materials[0]) {
        const auto key = std::make_tuple(renderer->materials[0].get(), renderer->shadowCasting, renderer->receiveShadows);
        auto g = std::find_if(groups.begin(), groups.end(), [&](const Group& x) {
            return std::make_tuple(x.material, x.shadowCasting, x.receiveShadows) == key;
        });
        if (g == groups.end())
            groups.push_back({renderer->materials[0].get(), renderer->shadowCasting, renderer->receiveShadows, t, {t}});
        else
            g->parts.push_back(t);
    }
    // Copy: nothing is destroyed while walking, but children() is a reference into the tree.
    const std::vector<Transform*> children = t->children();
    for (Transform* c : children) Collect(c, root, keep, groups);
}

// Still parts that cast the sun's shadow as they are, in tree order.
void CollectCasters(Transform* t, Transform* root, const std::vector<Transform*>& keep, std::vector<MeshRenderer*>& out) {
    if ((t != root && !t->gameObject()->activeSelf()) || UnderAny(t, root, keep)) return;
    auto* filter = t->gameObject()->GetComponent<MeshFilter>();
    auto* renderer = t->gameObject()->GetComponent<MeshRenderer>();
    // Unlike Collect, this takes renderers with any number of materials, since a shadow needs just
    // the shape.
    if (filter && renderer && renderer->enabled() && filter->sharedMesh && !filter->sharedMesh->onGpuOnly() &&
        renderer->shadowCasting == ShadowCasting::On && !renderer->shadowMesh)
        out.push_back(renderer);
    const std::vector<Transform*> children = t->children();
    for (Transform* c : children) CollectCasters(c, root, keep, out);
}

}  // namespace

// A repeat call on an unchanged tree returns 0: the host now has a shadowMesh and the others no
// longer cast, so CollectCasters passes them over.
int MergeStillShadows(Transform* root, const std::vector<Transform*>& keep) {
    if (!root) return 0;
    std::vector<MeshRenderer*> casters;
    CollectCasters(root, root, keep, casters);
    if (casters.size() < 2) return 0;
    MeshRenderer* host = casters.front();
    Transform* hostTransform = host->transform();
    auto outline = std::make_shared<Mesh>(host->GetComponent<MeshFilter>()->sharedMesh->name + " (shadow)");
    // Appended vertices go from the part's frame to the world and then into the host's frame. The
    // host's own mesh gets a plain identity, which avoids the rounding of a matrix times its
    // inverse.
    const Matrix4x4 toHost = hostTransform->worldToLocalMatrix();
    for (MeshRenderer* r : casters) {
        const Mesh& mesh = *r->GetComponent<MeshFilter>()->sharedMesh;
        outline->Append(mesh, r == host ? Matrix4x4::identity() : toHost * r->transform()->localToWorldMatrix());
    }
    host->shadowMesh = outline;
    for (MeshRenderer* r : casters)
        if (r != host) r->shadowCasting = ShadowCasting::Off;
    return static_cast<int>(casters.size()) - 1;
}

int MergeStillParts(Transform* root, const std::vector<Transform*>& keep) {
    if (!root) return 0;
    std::vector<Group> groups;
    Collect(root, root, keep, groups);
    int folded = 0;
    for (Group& g : groups) {
        if (g.parts.size() < 2) continue;
        auto* hostFilter = g.host->gameObject()->GetComponent<MeshFilter>();
        // A new mesh, because the host's current one may be shared with other objects and must not
        // grow.
        auto merged = std::make_shared<Mesh>(hostFilter->sharedMesh->name + " (merged)");
        const Matrix4x4 toHost = g.host->worldToLocalMatrix();
        for (Transform* part : g.parts) {
            const Mesh& mesh = *part->gameObject()->GetComponent<MeshFilter>()->sharedMesh;
            merged->Append(mesh, part == g.host ? Matrix4x4::identity() : toHost * part->localToWorldMatrix());
        }
        hostFilter->sharedMesh = merged;
        // Runs after the whole group has been appended, as it destroys the filters the meshes were
        // read from.
        for (Transform* part : g.parts) {
            if (part == g.host) continue;
            GameObject* go = part->gameObject();
            // A bare leaf (transform, filter, renderer) goes entirely; anything with children or
            // other components keeps its object and only loses what drew it.
            if (part->children().empty() && go->components().size() == 3) {
                // Limited to childless objects because destroying a parent would take its children
                // along, and those may be parts or hosts of a group still to come.
                World::Get().DestroyImmediate(go);
            } else {
                World::Get().DestroyImmediate(go->GetComponent<MeshRenderer>());
                World::Get().DestroyImmediate(go->GetComponent<MeshFilter>());
            }
            ++folded;
        }
    }
    // Hosts are not counted: groups of 6, 3 and 1 parts give 5 + 2 + 0 = 7.
    return folded;
}

}  // namespace dravenna
