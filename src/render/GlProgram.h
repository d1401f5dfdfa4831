// Shader programs from the sources under src/render/shaders, with one clear line when a shader
// does not compile or link, and uniform look-ups by name.
#pragma once

#include <string>

namespace ws {

// Compiles and links a vertex and a fragment shader, named as their files are (without ".glsl");
// 0 with `why` filled when either fails.
unsigned linkProgram(const char* vert, const char* vertName, const char* frag, const char* fragName,
                     std::string& why);

int uniformAt(unsigned program, const char* name);

}  // namespace ws
