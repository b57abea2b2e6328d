#pragma once
// Draws a UiMesh over the current default framebuffer with GLES3: one shader, one vertex buffer,
// one draw call per texture change, straight alpha blending, no depth. GL objects are made on first
// use, so only a process with a window ever touches GL.
#include <memory>

namespace vorin {

class UiMesh;

class UiRenderer {
public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // The mesh's positions span screenWidth x screenHeight; they are stretched over the viewport
    // (the window's drawable pixels), so a window whose size the screen settings lag still fits.
    void Draw(const UiMesh& mesh, int viewportWidth, int viewportHeight, float screenWidth, float screenHeight);
    // Frees the GL objects (call while the context is still current).
    void Release();
    int drawCalls() const { return drawCalls_; }

private:
    bool EnsureObjects();
    unsigned program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0;
    int uScreen_ = -1, uTexture_ = -1, uAlphaOnly_ = -1;
    bool failed_ = false;
    int drawCalls_ = 0;
};

}  // namespace vorin
