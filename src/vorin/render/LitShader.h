#pragma once
// The lit surface program in its variants. What changes between quality levels is compiled in
// rather than branched on: a software rasteriser pays for every instruction of a branch it cannot
// prove unused, so each level gets a program with only what it draws.
#include <string>

namespace vorin {

struct LitVariant {
    int shadowTaps = 4;         // 1 or 4 filtered shadow-map lookups per pixel
    bool skyReflection = true;  // glossy surfaces mirror the sky
    int maxLights = 8;          // point and spot lights (1..8)
    bool perVertex = false;     // light at the vertices; the pixel adds texture, shadow and fog
    bool flatNormals = false;   // per pixel, the normal read from each triangle's last corner
                                // (meshes uploaded with shared corners, Mesh::flatOnGpu)

    int Key() const;  // distinct for every distinct variant
    std::string VertexSource() const;
    std::string FragmentSource() const;
};

}  // namespace vorin
