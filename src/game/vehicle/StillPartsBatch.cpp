#include "game/vehicle/StillPartsBatch.h"

#include <algorithm>
#include <tuple>

#include "vorin/core/GameObject.h"
#include "vorin/core/Matrix4x4.h"
#include "vorin/core/Transform.h"
#include "vorin/render/Mesh.h"
#include "vorin/render/MeshFilter.h"
#include "vorin/render/MeshRenderer.h"

namespace dravenna {
using namespace vorin;

namespace {

bool Under(const Transform* t, const std::vector<Transform*>& keep) {
    for (; t; t = t->parent())
        if (std::find(keep.begin(), keep.end(), t) != keep.end()) return true;
    return false;
}

void CollectUnder(Transform* t, const std::vector<Transform*>& keep, std::vector<MeshRenderer*>& out) {
    if (Under(t, keep)) return;
    auto* renderer = t->gameObject()->GetComponent<MeshRenderer>();
    auto* filter = t->gameObject()->GetComponent<MeshFilter>();
    if (renderer && filter && renderer->enabled() && filter->sharedMesh && !filter->sharedMesh->onGpuOnly() &&
        renderer->materials.size() == 1 && renderer->materials[0] && !renderer->farMesh && !renderer->shadowMesh)
        out.push_back(renderer);
    for (Transform* c : t->children()) CollectUnder(c, keep, out);
}

const Material* MaterialOf(const MeshRenderer& r) { return r.materials.size() == 1 ? r.materials[0].get() : nullptr; }

}  // namespace

void StillPartsBatch::Collect(const std::vector<Transform*>& keep) {
    std::vector<MeshRenderer*> found;
    CollectUnder(transform(), keep, found);
    for (MeshRenderer* r : found) {
        Part p;
        p.renderer = r;
        p.filter = r->GetComponent<MeshFilter>();
        parts_.push_back(p);
        r->SetEnabled(false);  // the batch draws it from now on
    }
    Rebuild();
}

bool StillPartsBatch::Changed() const {
    for (const Part& p : parts_) {
        const MeshRenderer* r = p.renderer.get();
        const MeshFilter* f = p.filter.get();
        if (!r || !f) return true;
        const Mesh* mesh = f->sharedMesh.get();
        if (mesh != p.mesh || (mesh && mesh->version() != p.version) || MaterialOf(*r) != p.material ||
            static_cast<int>(r->shadowCasting) != p.shadowCasting || r->receiveShadows != p.receiveShadows ||
            r->gameObject()->activeInHierarchy() != p.active || r->gameObject()->layer != p.layer)
            return true;
    }
    return false;
}

void StillPartsBatch::LateUpdate() {
    if (Changed()) Rebuild();
}

void StillPartsBatch::Rebuild() {
    ++rebuilds_;
    // The groups and their meshes are kept and refilled, so a dent costs no allocation once the
    // arrays have grown to the parts' size.
    groups_.clear();
    const Matrix4x4 toBatch = transform()->worldToLocalMatrix();
    // Parts gone for good leave the list; a part switched off stays in it, undrawn.
    parts_.erase(std::remove_if(parts_.begin(), parts_.end(), [](const Part& p) { return !p.renderer || !p.filter; }),
                 parts_.end());
    for (Part& p : parts_) {
        MeshRenderer* r = p.renderer.get();
        const Mesh* mesh = p.filter->sharedMesh.get();
        p.mesh = mesh;
        p.version = mesh ? mesh->version() : 0;
        p.material = MaterialOf(*r);
        p.shadowCasting = static_cast<int>(r->shadowCasting);
        p.receiveShadows = r->receiveShadows;
        p.active = r->gameObject()->activeInHierarchy();
        p.layer = r->gameObject()->layer;
        if (!p.active || !mesh || !p.material || mesh->indexCount() == 0) continue;
        auto g = std::find_if(groups_.begin(), groups_.end(), [&](const Group& x) {
            return std::make_tuple(x.material.get(), x.shadowCasting, x.receiveShadows, x.layer) ==
                   std::make_tuple(p.material, r->shadowCasting, r->receiveShadows, p.layer);
        });
        if (g == groups_.end()) {
            const size_t i = groups_.size();
            if (i == meshes_.size()) meshes_.push_back(std::make_shared<Mesh>(gameObject()->name + " parts"));
            meshes_[i]->Clear();
            groups_.push_back({r->materials[0], r->shadowCasting, r->receiveShadows, p.layer, meshes_[i]});
            g = groups_.end() - 1;
        }
        g->mesh->Append(*mesh, toBatch * r->transform()->localToWorldMatrix());
    }
    // One child object per finish, made once and used again; the ones left over are switched off.
    for (size_t i = 0; i < groups_.size(); ++i) {
        if (i == batches_.size() || !batches_[i]) {
            GameObject* go = GameObject::Create(gameObject()->name + " Parts", transform());
            go->AddComponent<MeshFilter>();
            go->AddComponent<MeshRenderer>();
            if (i == batches_.size()) batches_.emplace_back(go);
            else batches_[i] = go;
        }
        GameObject* go = batches_[i].get();
        go->layer = groups_[i].layer;
        go->GetComponent<MeshFilter>()->sharedMesh = groups_[i].mesh;
        auto* renderer = go->GetComponent<MeshRenderer>();
        renderer->SetMaterial(groups_[i].material);
        renderer->shadowCasting = groups_[i].shadowCasting;
        renderer->receiveShadows = groups_[i].receiveShadows;
        if (!go->activeSelf()) go->SetActive(true);
    }
    for (size_t i = groups_.size(); i < batches_.size(); ++i)
        if (GameObject* go = batches_[i].get(); go && go->activeSelf()) go->SetActive(false);
}

void StillPartsBatch::OnDestroy() {
    // Without the batch each part draws itself again.
    for (const Part& p : parts_)
        if (MeshRenderer* r = p.renderer.get()) r->SetEnabled(true);
    for (const auto& b : batches_)
        if (GameObject* go = b.get(); go && go->activeSelf()) go->SetActive(false);
}

}  // namespace dravenna
