#version 330 core
// The shadow map's pass: instanced meshes seen from the sun, depth only.
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 iModel;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * iModel * vec4(aPosition, 1.0);
}
