#pragma once
// A linked GLSL program with its uniform locations looked up once and cached by name.
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/core/MathTypes.h"

namespace hideout {

class GlProgram {
public:
    // Null (and an error line with the compiler's log) when a stage does not compile or link.
    static std::unique_ptr<GlProgram> Create(const std::string& name, const char* vertexSource,
                                             const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const;
    // Forgets the GL name without deleting it (its context is already gone).
    void Abandon() { program = 0; }
    // -1 for a uniform the program does not have (the driver may drop unused ones).
    int Location(const char* uniform);
    void Set(const char* uniform, int v);
    void Set(const char* uniform, float v);
    void Set(const char* uniform, const Vector2& v);
    void Set(const char* uniform, const Vector3& v);
    void Set(const char* uniform, const Color& c);  // as vec4
    void Set(const char* uniform, const Matrix4& m);

private:
    GlProgram() = default;
    unsigned program = 0;
    std::unordered_map<std::string, int> locations;
};

}  // namespace hideout
