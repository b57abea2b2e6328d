#pragma once
// A coloured, optionally textured rectangle: drawn whole (Simple), nine-sliced with the texture's
// border kept at its size (Sliced: panels and rounded buttons), or partly, by fillAmount
// (Filled: bars, gauges, the radial boost ring).
#include <memory>

#include "vorin/ui/Graphic.h"

namespace vorin {

class TypeInfo;

class UiTexture;

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// fillOrigin values: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
// Radial360 0 bottom, 1 right, 2 top, 3 left.

class Image final : public Graphic {
    VORIN_COMPONENT(Image)

    std::shared_ptr<UiTexture> sprite;  // null: plain colour
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1.0f;  // 0..1
    bool fillClockwise = true;
    // Sliced: border pixels per canvas unit; 2 draws the corners at half their texture size.
    float pixelsPerUnitMultiplier = 1.0f;

    // A rounded panel: the rounded-rectangle texture, sliced so the corners have `radius` units.
    void SetRounded(float radius);

    void Populate(UiMesh& mesh) const override;
    static void Reflect(TypeInfo& t);

private:
    void PopulateSimple(UiMesh& mesh, const Matrix4x4& m, Rect r) const;
    void PopulateSliced(UiMesh& mesh, const Matrix4x4& m, Rect r) const;
    void PopulateFilled(UiMesh& mesh, const Matrix4x4& m, Rect r) const;
};

}  // namespace vorin
