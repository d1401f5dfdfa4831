#version 330 core
// One point per muzzle flash, as wide as the glow in metres at its distance.
uniform mat4 uViewProjection;
uniform float uPixelsPerMetre;
uniform vec3 uFlashPositions[4];
const float kGlowMetres = 0.6;
void main() {
    gl_Position = uViewProjection * vec4(uFlashPositions[gl_VertexID], 1.0);
    gl_PointSize = clamp(kGlowMetres * uPixelsPerMetre / max(gl_Position.w, 0.05), 4.0, 256.0);
}
