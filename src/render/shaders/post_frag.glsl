#version 330 core
// The drawn world copied onto the window, through the camera's image filter while it is on.
// Night vision turns the view to one bright hue by its lightness, with the glowing animals (marked
// in the alpha channel) standing out: green, or in the colour-blind-safe tint a blue world and
// amber animals, which differ in lightness and in the blue-yellow hues every eye tells apart.
in vec2 vNdc;
uniform sampler2D uWorld;
uniform int uTint;  // 0 none (the world as drawn), 1 night vision, 2 night vision, colour-blind-safe
out vec4 fragColor;
void main() {
    vec4 world = texture(uWorld, vNdc * 0.5 + 0.5);
    if (uTint == 0) {
        fragColor = vec4(world.rgb, 1.0);
        return;
    }
    // Amplified as an image intensifier does: a moonlit field shows, a sunlit one is not blinding.
    float lightness = sqrt(dot(world.rgb, vec3(0.299, 0.587, 0.114)));
    float glow = clamp(world.a, 0.0, 1.0);
    float vignette = 1.0 - 0.45 * dot(vNdc, vNdc) * 0.5;
    vec3 scene = uTint == 1 ? vec3(0.15, 0.85, 0.2) : vec3(0.25, 0.45, 0.95);
    vec3 animal = uTint == 1 ? vec3(0.75, 1.0, 0.7) : vec3(1.0, 0.75, 0.15);
    vec3 c = scene * (0.15 + 0.7 * lightness) * vignette;
    fragColor = vec4(mix(c, animal, glow), 1.0);
}
