/*
 * Records tyre marks in a fixed ring and turns them into quads on demand. AddSkidMark writes a
 * slot, links it to the mark the caller names and sets the dirty flag; Vertices rebuilds its
 * cached array only when that flag is set, asking QuadAlpha which slots still show. A sequence
 * number that keeps growing, even across ClearMarks, gives each mark its age and reveals links
 * whose slot has been reused.
 */
#include "vorin/render/SkidmarkRenderer.h"

#include <algorithm>

#include "vorin/core/Mathf.h"
#include "vorin/core/TypeRegistry.h"
#include "vorin/render/Registry.h"

namespace vorin {

SkidmarkRenderer::SkidmarkRenderer() {
    Registry<SkidmarkRenderer>::Add(this);
    material = std::make_shared<Material>(Color::FromHex("#1C1C1FD0"));
    material->blend = BlendMode::Transparent;
    material->name = "Skidmarks";
}
SkidmarkRenderer::~SkidmarkRenderer() { Registry<SkidmarkRenderer>::Remove(this); }

void SkidmarkRenderer::EnsureRing() {
    // The ring is sized once: later changes to maxMarks have no effect, and clearing keeps the
    // slots. Two is the minimum, so a mark and its predecessor can coexist.
    if (marks_.empty()) marks_.resize(static_cast<size_t>(std::max(2, maxMarks)));
}

void SkidmarkRenderer::ClearMarks() {
    for (Mark& m : marks_) m = Mark{};
    next_ = count_ = 0;
    dirty_ = true;
}

int SkidmarkRenderer::AddSkidMark(Vector3 pos, Vector3 normal, float intensity, int lastIndex) {
    EnsureRing();
    intensity = Mathf::Clamp01(intensity);
    int size = static_cast<int>(marks_.size());
    // An index held from before ClearMarks points at a slot with seq -1, so it starts a new strip
    // instead of joining a blank mark.
    const Mark* last = lastIndex >= 0 && lastIndex < size && marks_[lastIndex].seq >= 0 ? &marks_[lastIndex] : nullptr;
    if (last) {
        float d = Vector3::Distance(pos, last->pos);
        if (d < minDistance) return lastIndex;
        if (d > maxGap) last = nullptr;
    }
    if (normal.sqrMagnitude() < 1e-8f) normal = Vector3::up();
    normal = normal.normalized();

    int index = next_;
    next_ = (next_ + 1) % size;
    count_ = std::min(count_ + 1, size);
    Mark& m = marks_[index];
    m = Mark{};
    m.pos = pos + normal * groundOffset;
    m.normal = normal;
    m.intensity = intensity;
    m.seq = seq_++;
    // When the ring has come round to the caller's own last slot, the predecessor was just
    // overwritten and there is nothing to join.
    if (last && &marks_[lastIndex] != &m) {
        Mark& prev = marks_[lastIndex];
        Vector3 dir = m.pos - prev.pos;
        // Heading along +z on flat ground, the cross product points to -x, so a width of 0.28 puts
        // the left edge 0.14 towards -x.
        Vector3 side = Vector3::Cross(dir, normal).normalized() * (markWidth * 0.5f);
        m.left = m.pos + side;
        m.right = m.pos - side;
        m.lastIndex = lastIndex;
        m.hasQuad = true;
        // The strip's first mark takes its sides from the first segment.
        if (prev.lastIndex < 0) {
            prev.left = prev.pos + side;
            prev.right = prev.pos - side;
        }
    } else {
        m.left = m.right = m.pos;
    }
    dirty_ = true;
    return index;
}

float SkidmarkRenderer::QuadAlpha(int index) const {
    if (index < 0 || index >= static_cast<int>(marks_.size())) return 0;
    const Mark& m = marks_[index];
    if (m.seq < 0 || !m.hasQuad) return 0;
    // hasQuad is set together with lastIndex, so the index is valid here; a larger seq in that
    // slot means a newer mark took it.
    const Mark& prev = marks_[m.lastIndex];
    // A quad whose start was overwritten has lost its strip.
    if (prev.seq < 0 || prev.seq > m.seq) return 0;
    float size = static_cast<float>(marks_.size());
    float age = static_cast<float>(seq_ - 1 - m.seq);  // 0 for the newest mark
    float fadeLength = std::max(1.0f, size * Mathf::Clamp01(fadeFraction));
    // With 2048 slots and a fraction of 0.25 the fade covers 512 marks: age 1536 is still at 1,
    // age 1792 at 0.5 and age 2047 at 1/512.
    float fade = Mathf::Clamp01((size - age) / fadeLength);
    return m.intensity * fade;
}

const std::vector<float>& SkidmarkRenderer::Vertices() {
    if (!dirty_) return vertices_;
    vertices_.clear();
    quads_ = 0;
    for (int i = 0; i < static_cast<int>(marks_.size()); ++i) {
        float a = QuadAlpha(i);
        // This also keeps the division by m.intensity below from meeting zero.
        if (a <= 0) continue;
        const Mark& m = marks_[i];
        const Mark& prev = marks_[m.lastIndex];
        const Vector3 v[4] = {prev.left, m.left, m.right, prev.right};
        const float uv[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        // The quad blends from the previous mark's intensity to this one's under the same fade.
        float prevA = prev.intensity * (a / m.intensity);
        for (int k = 0; k < 4; ++k) {
            float alpha = Mathf::Clamp01(((k == 0 || k == 3) ? prevA : a) * intensityGain);
            vertices_.insert(vertices_.end(), {v[k].x, v[k].y, v[k].z, uv[k][0], uv[k][1], 1, 1, 1, alpha});
        }
        ++quads_;
    }
    dirty_ = false;
    return vertices_;
}

void SkidmarkRenderer::Reflect(TypeInfo& t) {
    VORIN_FIELD(t, SkidmarkRenderer, intensityGain);
    t.Property("markCount", &SkidmarkRenderer::markCount);
    t.Property("quadCount", &SkidmarkRenderer::quadCount);
}

}  // namespace vorin
