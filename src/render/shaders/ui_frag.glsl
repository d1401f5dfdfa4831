#version 330 core
// A uv below zero marks a plain colour quad; otherwise a picture's colour tinted, or for text the
// font atlas's coverage.
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uPicture;
out vec4 fragColor;
void main() {
    if (vUv.x < 0.0) {
        fragColor = vColor;
    } else if (uPicture == 1) {
        fragColor = texture(uTexture, vUv) * vColor;
    } else {
        fragColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r);
    }
}
