#pragma once
// Tyre marks on the ground: a ring buffer of quads drawn in one call. Each wheel keeps the index
// its last call returned and passes it back, so consecutive marks join into a strip; -1 starts a
// new strip. The oldest marks fade out before their slots are reused.
#include <memory>
#include <vector>

#include "vorin/core/Color.h"
#include "vorin/core/Component.h"
#include "vorin/core/Vector.h"
#include "vorin/render/Material.h"

namespace vorin {

class TypeInfo;

class SkidmarkRenderer : public Component {
    VORIN_COMPONENT(SkidmarkRenderer)
public:
    SkidmarkRenderer();
    ~SkidmarkRenderer() override;

    int maxMarks = 2048;         // ring size (read when the first mark is added)
    float markWidth = 0.28f;     // metres
    float groundOffset = 0.02f;  // metres above the surface, against z-fighting
    float minDistance = 0.2f;    // metres between marks; closer calls return lastIndex unchanged
    float maxGap = 4.0f;         // metres; a longer jump starts a new strip (teleports)
    float fadeFraction = 0.25f;  // the oldest quarter of the ring fades to nothing
    // Drawn opacity per unit of intensity (clamped to 1): games whose callers pass small slip
    // figures scale them up to visible rubber here, leaving the stored intensities as given.
    float intensityGain = 1.0f;
    std::shared_ptr<Material> material;  // colour and alpha of full-intensity rubber

    // Adds a mark at `pos` on a surface with `normal`; intensity 0..1 (slip). Returns its index,
    // or lastIndex when the wheel has not moved far enough.
    int AddSkidMark(Vector3 pos, Vector3 normal, float intensity, int lastIndex);
    void ClearMarks();

    int markCount() const { return count_; }
    // Effective opacity of the quad ending at mark `index` (0: no quad there).
    float QuadAlpha(int index) const;

    // Renderer side: four vertices per live quad (position 3, uv 2, colour 4 floats).
    const std::vector<float>& Vertices();
    int quadCount() const { return quads_; }
    static void Reflect(TypeInfo& t);

private:
    struct Mark {
        Vector3 pos, normal, left, right;
        float intensity = 0;
        int lastIndex = -1;
        long long seq = -1;  // -1: slot unused
        bool hasQuad = false;
    };
    void EnsureRing();

    std::vector<Mark> marks_;
    int next_ = 0, count_ = 0, quads_ = 0;
    long long seq_ = 0;
    bool dirty_ = true;
    std::vector<float> vertices_;
};

}  // namespace vorin
