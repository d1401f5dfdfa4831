#version 330 core
// A sun, sky and ground ambient, and distance fog towards the horizon's colour. Unlit materials
// show their colour untouched by light.
in vec3 vNormal;
in vec4 vColor;
in vec3 vWorld;
uniform vec4 uColor;
uniform bool uLit;
uniform vec3 uSunDirection;  // towards the sun
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform vec3 uEye;
out vec4 fragColor;
void main() {
    vec4 base = uColor * vColor;
    if (!uLit) {
        fragColor = base;
        return;
    }
    vec3 n = normalize(vNormal);
    float sun = max(dot(n, uSunDirection), 0.0);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vec3 lit = base.rgb * (ambient + uSunColor * sun);
    float d = length(vWorld - uEye);
    float fog = 1.0 - exp(-uFogDensity * d);
    fragColor = vec4(mix(lit, uFogColor, clamp(fog, 0.0, 1.0)), base.a);
}
