/*
 * Gives copy-on-write access to the drawn mesh.
 */
#include "vorin/render/MeshFilter.h"

namespace vorin {

Mesh* MeshFilter::mesh() {
    if (!sharedMesh) return nullptr;
    // A second holder of the copy makes the next call copy again.
    if (!ownsCopy_ || sharedMesh.use_count() > 1) {
        sharedMesh = std::make_shared<Mesh>(*sharedMesh);
        sharedMesh->name += " (Instance)";
        ownsCopy_ = true;
    }
    return sharedMesh.get();
}

}  // namespace vorin
