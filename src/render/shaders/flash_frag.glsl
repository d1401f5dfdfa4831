#version 330 core
// A warm glow, brightest at the middle, fading to nothing at the point's rim.
out vec4 fragColor;
void main() {
    float r = length(gl_PointCoord * 2.0 - 1.0);
    float glow = pow(max(1.0 - r, 0.0), 2.0);
    fragColor = vec4(1.0, 0.85, 0.5, glow);
}
