#pragma once
// Holds the mesh an object draws. `sharedMesh` may be used by many objects (a template's body);
// mesh() hands out this object's own copy the first time, so denting one car leaves the rest.
#include <memory>

#include "vorin/core/Component.h"
#include "vorin/render/Mesh.h"

namespace vorin {

class MeshFilter final : public Component {
    VORIN_COMPONENT(MeshFilter)
public:
    std::shared_ptr<Mesh> sharedMesh;

    // This object's own mesh (copied from sharedMesh on first use); null without a mesh.
    Mesh* mesh();

private:
    bool ownsCopy_ = false;
};

}  // namespace vorin
