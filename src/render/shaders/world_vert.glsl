#version 330 core
// World meshes, instanced: each instance brings its model matrix and colour. Flat-shaded by the
// face normals baked into the vertices at upload. Water rises and falls in slow, small waves.
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iColor;
uniform mat4 uViewProjection;
uniform mat4 uShadowViewProjection;
uniform bool uWater;
uniform float uTime;
out vec3 vNormal;
out vec4 vColor;
out vec3 vWorld;
out vec4 vShadow;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    if (uWater) world.y += 0.04 * sin(world.x * 0.8 + uTime * 1.4) * cos(world.z * 0.6 + uTime * 1.1);
    vWorld = world.xyz;
    vNormal = transpose(inverse(mat3(iModel))) * aNormal;
    vColor = aColor * iColor;
    vShadow = uShadowViewProjection * world;
    gl_Position = uViewProjection * world;
}
