/*
 * Compiles a vertex and a fragment shader, links them and sets uniforms on the result. Create
 * returns either a linked program or null, and on failure frees what it had made. The Set
 * overloads write through glUniform calls, which act on the program in use, so Use must come
 * first.
 */
#include "platform/render/GlProgram.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "platform/core/Log.h"

namespace hideout {

namespace {

GLuint Compile(const std::string& name, GLenum stage, const char* source) {
    const GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed char, so that log.data() is a terminated string even when the driver
        // has no log to give.
        std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
        glGetShaderInfoLog(s, length, nullptr, log.data());
        Log::Error("Shader '" + name + "' (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                   ") does not compile: " + log.data());
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

std::unique_ptr<GlProgram> GlProgram::Create(const std::string& name, const char* vs, const char* fs) {
    const GLuint v = Compile(name, GL_VERTEX_SHADER, vs);
    // Skipped when the vertex stage failed. Compile deletes a shader that fails, so only v can be
    // left to free below.
    const GLuint f = v ? Compile(name, GL_FRAGMENT_SHADER, fs) : 0;
    if (!v || !f) {
        if (v) glDeleteShader(v);
        return nullptr;
    }
    std::unique_ptr<GlProgram> p(new GlProgram());
    p->program = glCreateProgram();
    glAttachShader(p->program, v);
    glAttachShader(p->program, f);
    glLinkProgram(p->program);
    // Attached shaders are only marked for deletion here; GL frees them when the program goes.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p->program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(p->program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
        glGetProgramInfoLog(p->program, length, nullptr, log.data());
        Log::Error("Shader '" + name + "' does not link: " + log.data());
        // The destructor of p deletes the program that failed to link.
        return nullptr;
    }
    return p;
}

GlProgram::~GlProgram() {
    if (program) glDeleteProgram(program);
}

void GlProgram::Use() const { glUseProgram(program); }

int GlProgram::Location(const char* uniform) {
    auto it = locations.find(uniform);
    if (it != locations.end()) return it->second;
    const int loc = glGetUniformLocation(program, uniform);
    // A -1 is cached too, so a missing uniform is looked up just once; glUniform calls silently
    // ignore location -1.
    locations.emplace(uniform, loc);
    return loc;
}

void GlProgram::Set(const char* u, int v) { glUniform1i(Location(u), v); }
void GlProgram::Set(const char* u, float v) { glUniform1f(Location(u), v); }
void GlProgram::Set(const char* u, const Vector2& v) { glUniform2f(Location(u), v.x, v.y); }
void GlProgram::Set(const char* u, const Vector3& v) { glUniform3f(Location(u), v.x, v.y, v.z); }
void GlProgram::Set(const char* u, const Color& c) { glUniform4f(Location(u), c.r, c.g, c.b, c.a); }
void GlProgram::Set(const char* u, const Matrix4& m) {
    // GL_FALSE means no transpose: glm stores matrices column by column, as GL expects.
    glUniformMatrix4fv(Location(u), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace hideout
