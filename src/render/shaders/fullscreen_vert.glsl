#version 330 core
// One triangle over the whole screen (the sky, the image filter); vNdc is the fragment's place on
// it, from -1 to 1 across and up.
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
