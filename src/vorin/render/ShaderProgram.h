#pragma once
// A linked GLSL ES 3.00 program with cached uniform locations. Compile errors are logged with the
// driver's text and leave the program invalid (draws with it are skipped).
#include <string>
#include <unordered_map>

#include "vorin/core/Color.h"
#include "vorin/core/Matrix4x4.h"
#include "vorin/core/Vector.h"

namespace vorin {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Vertex attributes are bound to fixed slots: 0 position, 1 normal, 2 uv, 3 colour.
    bool Build(const std::string& name, const std::string& vertexSource, const std::string& fragmentSource);
    bool valid() const { return id_ != 0; }
    void Use() const;
    // Forgets the GL name without deleting it (its context is gone).
    void Abandon() { id_ = 0; locations_.clear(); }

    int Location(const char* uniform);
    void Set(const char* uniform, int v);
    void Set(const char* uniform, float v);
    void Set(const char* uniform, Vector2 v);
    void Set(const char* uniform, Vector3 v);
    void Set(const char* uniform, float x, float y, float z, float w);
    void Set(const char* uniform, const Matrix4x4& m);
    void SetArray4(const char* uniform, const float* xyzw, int count);

private:
    unsigned id_ = 0;
    std::string name_;
    // Keyed by the literal's address: callers pass string literals, so no string is built per draw.
    std::unordered_map<const char*, int> locations_;
};

}  // namespace vorin
