#pragma once
// "Showroom Preview": every catalogue car lined up on a lit floor, for looking at them side by
// side and taking screenshots.
namespace dravenna {

inline constexpr const char* kShowroomPreviewScene = "Showroom Preview";

void RegisterShowroomPreview();

}  // namespace dravenna
