/*
 * Uploads a whole UI mesh to two streaming buffers and issues one indexed draw per command. Draw
 * checks its input, has EnsureObjects build the program and buffers if needed, sets the GL state
 * it relies on, and puts part of it back. Release returns the object names to zero, so a later
 * Draw builds them again.
 */
#include "vorin/ui/UiRenderer.h"

#include <GLES3/gl3.h>

#include <string>

#include "vorin/core/Log.h"
#include "vorin/ui/UiMesh.h"
#include "vorin/ui/UiTexture.h"

namespace vorin {

namespace {

// Maps 0..uScreen to clip space -1..1 with y pointing up: on a screen 800 wide, x = 400 gives 400
// / 800 * 2 - 1 = 0, the middle.
constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Coverage textures (the font atlas) keep their value in the red channel.
constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform bool uAlphaOnly;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    fragColor = uAlphaOnly ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
}
)";

// Returns 0 after logging the compiler's message, which EnsureObjects takes as failure.
GLuint Compile(GLenum type, const char* src) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error(std::string("UI shader did not compile: ") + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

UiRenderer::UiRenderer() = default;
UiRenderer::~UiRenderer() = default;  // GL objects go with Release (the context may be gone here)

// A failure is remembered in failed_, so a broken shader is logged once and not again on each
// frame.
bool UiRenderer::EnsureObjects() {
    if (program_) return true;
    if (failed_) return false;
    GLuint vs = Compile(GL_VERTEX_SHADER, kVertex), fs = Compile(GL_FRAGMENT_SHADER, kFragment);
    if (!vs || !fs) {
        failed_ = true;
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Attached shaders are only marked for deletion here; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        Log::Error("UI shader program did not link; the UI is not drawn.");
        glDeleteProgram(program_);
        program_ = 0;
        failed_ = true;
        return false;
    }
    uScreen_ = glGetUniformLocation(program_, "uScreen");
    uTexture_ = glGetUniformLocation(program_, "uTexture");
    uAlphaOnly_ = glGetUniformLocation(program_, "uAlphaOnly");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    // The vertex array records the index buffer binding and the attribute layout, so Draw only has
    // to bind it. It is unbound at the end so that later buffer bindings cannot alter it.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    // GL_TRUE normalises the four colour bytes, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, rgba)));
    glBindVertexArray(0);
    return true;
}

void UiRenderer::Draw(const UiMesh& mesh, int width, int height, float screenWidth, float screenHeight) {
    // Reset before the early return, so a skipped draw reports 0 calls.
    drawCalls_ = 0;
    if (mesh.indices().empty() || width <= 0 || height <= 0 || screenWidth <= 0 || screenHeight <= 0 || !EnsureObjects())
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha has its own source factor, GL_ONE, to keep an opaque target opaque: 0.5 over 1 gives
    // 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glUseProgram(program_);
    glUniform2f(uScreen_, screenWidth, screenHeight);
    glUniform1i(uTexture_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    // The vertex array does not hold this binding, so it must be made before the upload.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(UiVertex)),
                 mesh.vertices().data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)),
                 mesh.indices().data(), GL_STREAM_DRAW);
    for (const UiDrawCommand& cmd : mesh.commands()) {
        // White texels leave the vertex colour unchanged, so untextured commands need no second
        // shader.
        const UiTexture* tex = cmd.texture ? cmd.texture : UiTexture::White().get();
        glBindTexture(GL_TEXTURE_2D, tex->GlTexture());
        glUniform1i(uAlphaOnly_, tex->channels() == 1 ? 1 : 0);
        // The last argument is a byte offset into the bound index buffer: firstIndex 6 becomes 6 *
        // 4 = 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(cmd.firstIndex) * sizeof(std::uint32_t)));
        ++drawCalls_;
    }
    glBindVertexArray(0);
    glUseProgram(0);
    // Depth writes must be back on, because glClear leaves the depth buffer untouched while the
    // mask is off. Depth test, culling, scissor and stencil stay disabled for whatever draws next.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void UiRenderer::Release() {
    if (program_) glDeleteProgram(program_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    program_ = vao_ = vbo_ = ibo_ = 0;
}

}  // namespace vorin
