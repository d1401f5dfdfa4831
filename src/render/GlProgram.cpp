// Compiling and linking the renderer's shaders; the first line of the driver's log names the fault.
#include "render/GlProgram.h"

#include <epoxy/gl.h>

namespace ws {
namespace {

// Without a newline, find gives npos and substr keeps the whole text.
std::string firstLine(const char* log) {
    std::string first(log);
    return first.substr(0, first.find('\n'));
}

// Returns 0 on failure, which is never the name of a shader, and deletes the failed shader itself,
// so the caller has nothing to free.
unsigned compile(GLenum kind, const char* source, const char* name, std::string& why) {
    unsigned s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    int ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // A longer log is cut to fit, always with its closing zero.
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        why = "expected the shader src/render/shaders/" + std::string(name) +
              ".glsl to compile, found: " + firstLine(log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

// The caller owns the program returned. `why` is written only on failure and tells of the first
// stage that failed: a bad vertex shader ends the work before the fragment shader is compiled.
unsigned linkProgram(const char* vert, const char* vertName, const char* frag, const char* fragName,
                     std::string& why) {
    unsigned v = compile(GL_VERTEX_SHADER, vert, vertName, why);
    if (!v) return 0;
    unsigned f = compile(GL_FRAGMENT_SHADER, frag, fragName, why);
    if (!f) {
        glDeleteShader(v);
        return 0;
    }
    unsigned p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // While attached, a shader is only marked for deletion and goes with its program, so both
    // exits below need to delete just the program.
    glDeleteShader(v);
    glDeleteShader(f);
    int ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        why = "expected the shaders " + std::string(vertName) + " and " + fragName +
              " to link, found: " + firstLine(log);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// Gives -1 for a name the linked program does not use; glUniform calls silently ignore that
// location.
int uniformAt(unsigned program, const char* name) {
    return glGetUniformLocation(program, name);
}

}  // namespace ws
