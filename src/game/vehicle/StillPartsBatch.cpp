#include "game/vehicle/StillPartsBatch.h"

#include <algorithm>
#include <tuple>

#include "vorin/core/EditedField.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Matrix4x4.h"
#include "vorin/core/Transform.h"
#include "vorin/render/Mesh.h"
#include "vorin/render/MeshFilter.h"
#include "vorin/render/MeshRenderer.h"

namespace dravenna {
using namespace vorin;

namespace {

// The part's mesh is still the one its plain shape stands for: the same one, or a copy of it with
// every vertex where it was (a dent undone puts them back exactly).
bool Undented(const Mesh& mesh, const Mesh& rest) {
    return &mesh == &rest || (mesh.vertices() == rest.vertices() && mesh.triangles() == rest.triangles());
}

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

void StillPartsBatch::Collect(const std::vector<Transform*>& keep, const std::vector<PlainShape>& plain) {
    std::vector<MeshRenderer*> found;
    CollectUnder(transform(), keep, found);
    for (MeshRenderer* r : found) {
        PartRefs refs{r, r->GetComponent<MeshFilter>(), nullptr, nullptr};
        for (const PlainShape& s : plain)
            if (s.part == r->transform() && s.plain && s.rest) {
                refs.plain = s.plain;
                refs.rest = s.rest;
            }
        partRefs_.push_back(std::move(refs));
        r->SetEnabled(false);  // the batch draws it from now on
    }
    Rebuild();
}

// Run on every frame for every car, so it is laid out for memory: each part's renderer, filter,
// material list, mesh and object are separate allocations, and read one after the other they
// miss one after the other once many cars are about. The first pass asks for every part's
// renderer and filter at once, the second (those now at hand) for what they point to, and only
// the third compares, with the parts' memory on its way or there.
bool StillPartsBatch::Changed() const {
    if (Object::lifeEpoch() != seenLifeEpoch_)
        for (const PartRefs& refs : partRefs_)
            if (!refs.renderer || !refs.filter) return true;
    // Nothing switched on or off, moved between parents or given another layer anywhere since the
    // last look: the parts' objects need not be read at all.
    const bool objectsKept = Transform::structureVersion() == seenStructure_ && FieldEdits() == seenFieldEdits_;
    for (const Part& p : parts_) {
        __builtin_prefetch(&p.renderer->materials);
        __builtin_prefetch(&p.renderer->receiveShadows);
        __builtin_prefetch(&p.filter->sharedMesh);
    }
    for (const Part& p : parts_) {
        if (!p.renderer->materials.empty()) __builtin_prefetch(p.renderer->materials.data());
        if (const Mesh* mesh = p.filter->sharedMesh.get()) __builtin_prefetch(mesh->versionAddress());
        if (!objectsKept) __builtin_prefetch(p.renderer->gameObject());
    }
    for (const Part& p : parts_) {
        const MeshRenderer& r = *p.renderer;
        const Mesh* mesh = p.filter->sharedMesh.get();
        if (mesh != p.mesh || (mesh && mesh->version() != p.version) || MaterialOf(r) != p.material ||
            r.shadowCasting != p.shadowCasting || r.receiveShadows != p.receiveShadows)
            return true;
        if (!objectsKept && (r.gameObject()->activeInHierarchy() != p.active || r.gameObject()->layer != p.layer))
            return true;
    }
    return false;
}

void StillPartsBatch::NoteLooked() {
    seenLifeEpoch_ = Object::lifeEpoch();
    seenStructure_ = Transform::structureVersion();
    seenFieldEdits_ = FieldEdits();
}

void StillPartsBatch::LateUpdate() {
    if (Changed()) Rebuild();
    NoteLooked();
}

void StillPartsBatch::Rebuild() {
    ++rebuilds_;
    // The groups and their meshes are kept and refilled, so a dent costs no allocation once the
    // arrays have grown to the parts' size.
    groups_.clear();
    plainParts_ = 0;
    const Matrix4x4 toBatch = transform()->worldToLocalMatrix();
    // Parts gone for good leave the list; a part switched off stays in it, undrawn.
    std::erase_if(partRefs_, [](const PartRefs& p) { return !p.renderer || !p.filter; });
    parts_.resize(partRefs_.size());
    for (size_t i = 0; i < partRefs_.size(); ++i) {
        Part& p = parts_[i];
        MeshRenderer* r = partRefs_[i].renderer.get();
        p.renderer = r;
        p.filter = partRefs_[i].filter.get();
        const Mesh* mesh = p.filter->sharedMesh.get();
        p.mesh = mesh;
        p.version = mesh ? mesh->version() : 0;
        p.material = MaterialOf(*r);
        p.shadowCasting = r->shadowCasting;
        p.receiveShadows = r->receiveShadows;
        p.active = r->gameObject()->activeInHierarchy();
        p.layer = r->gameObject()->layer;
        if (!p.active || !mesh || !p.material || mesh->indexCount() == 0) continue;
        auto g = std::find_if(groups_.begin(), groups_.end(), [&](const Group& x) {
            return std::make_tuple(x.material.get(), x.shadowCasting, x.receiveShadows, x.layer) ==
                   std::make_tuple(p.material, r->shadowCasting, r->receiveShadows, p.layer);
        });
        if (g == groups_.end()) {
            const size_t n = groups_.size();
            if (n == meshes_.size()) meshes_.push_back(std::make_shared<Mesh>(gameObject()->name + " parts"));
            meshes_[n]->Clear();
            groups_.push_back({r->materials[0], r->shadowCasting, r->receiveShadows, p.layer, meshes_[n]});
            g = groups_.end() - 1;
        }
        // Cut into small triangles only so dents have vertices to move: undented, the plain shape
        // shows the same faces with far fewer triangles for the view and the shadow to set up.
        const PartRefs& refs = partRefs_[i];
        const bool plain = refs.plain && Undented(*mesh, *refs.rest);
        plainParts_ += plain ? 1 : 0;
        g->mesh->Append(plain ? *refs.plain : *mesh, toBatch * r->transform()->localToWorldMatrix());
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
    for (const PartRefs& p : partRefs_)
        if (MeshRenderer* r = p.renderer.get()) r->SetEnabled(true);
    for (const auto& b : batches_)
        if (GameObject* go = b.get(); go && go->activeSelf()) go->SetActive(false);
}

}  // namespace dravenna
