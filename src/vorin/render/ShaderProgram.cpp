/*
 * Compiles two GLSL stages, links them into one GL program and feeds its uniforms. Build has to
 * succeed first, and Use must come before Set: glUniform writes to the program in use, while
 * Location looks the name up in this one. id_ changes only after a good link.
 */
#include "vorin/render/ShaderProgram.h"

#include <GLES3/gl3.h>

#include <vector>

#include "vorin/core/Log.h"
#include "vorin/render/GpuContext.h"

namespace vorin {

namespace {
// Returns a shader the caller must delete, or 0 once the error is logged and the shader is already
// deleted.
GLuint CompileStage(GLenum stage, const std::string& source, const std::string& name) {
    GLuint s = glCreateShader(stage);
    const char* src = source.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // The extra zeroed byte keeps the text terminated even when the driver reports a length of
        // 0.
        std::vector<char> log(static_cast<size_t>(len) + 1);
        glGetShaderInfoLog(s, len, nullptr, log.data());
        Log::Error("Shader '" + name + "' (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                   ") does not compile: " + log.data());
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

ShaderProgram::~ShaderProgram() {
    // Without a live context there is nothing to call GL on, and the program went with it.
    if (id_ && GpuContext::alive()) glDeleteProgram(id_);
}

bool ShaderProgram::Build(const std::string& name, const std::string& vs, const std::string& fs) {
    name_ = name;
    // Both stages compile before either is tested, so one run logs the errors of both.
    GLuint v = CompileStage(GL_VERTEX_SHADER, vs, name), f = CompileStage(GL_FRAGMENT_SHADER, fs, name);
    if (!v || !f) {
        if (v) glDeleteShader(v);
        if (f) glDeleteShader(f);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    // Attribute bindings take effect at the next link, so they have to precede glLinkProgram.
    glBindAttribLocation(p, 0, "aPosition");
    glBindAttribLocation(p, 1, "aNormal");
    glBindAttribLocation(p, 2, "aUV");
    glBindAttribLocation(p, 3, "aColor");
    glLinkProgram(p);
    // An attached shader is only marked for deletion here; it goes when the program does.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<size_t>(len) + 1);
        glGetProgramInfoLog(p, len, nullptr, log.data());
        Log::Error("Shader '" + name + "' does not link: " + log.data());
        glDeleteProgram(p);
        return false;
    }
    id_ = p;
    // Locations are valid for one linked program only, so those of an earlier build must go.
    locations_.clear();
    return true;
}

void ShaderProgram::Use() const { glUseProgram(id_); }

int ShaderProgram::Location(const char* uniform) {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    // Not cached, so the same name is looked up properly after a later Build.
    if (!id_) return -1;
    int loc = glGetUniformLocation(id_, uniform);
    // A -1 for a name the program does not use is cached as well; glUniform ignores that location.
    locations_.emplace(uniform, loc);
    return loc;
}

void ShaderProgram::Set(const char* u, int v) { glUniform1i(Location(u), v); }
void ShaderProgram::Set(const char* u, float v) { glUniform1f(Location(u), v); }
void ShaderProgram::Set(const char* u, Vector2 v) { glUniform2f(Location(u), v.x, v.y); }
void ShaderProgram::Set(const char* u, Vector3 v) { glUniform3f(Location(u), v.x, v.y, v.z); }
void ShaderProgram::Set(const char* u, float x, float y, float z, float w) { glUniform4f(Location(u), x, y, z, w); }
void ShaderProgram::Set(const char* u, const Matrix4x4& m) { glUniformMatrix4fv(Location(u), 1, GL_FALSE, m.m); }
// count is in vec4s, not floats: a count of 3 reads 12 floats.
void ShaderProgram::SetArray4(const char* u, const float* xyzw, int count) { glUniform4fv(Location(u), count, xyzw); }

}  // namespace vorin
