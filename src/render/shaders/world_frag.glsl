#version 330 core
// The sun (in the shadow map's light or not), sky and ground ambient, the brief light of a muzzle
// flash, and distance fog towards the horizon's colour. Unlit materials show their colour untouched
// by light or fog. Water ripples, shows the sky at a glancing angle and glints in the sun.
in vec3 vNormal;
in vec4 vColor;
in vec3 vWorld;
in vec4 vShadow;
uniform bool uLit;
uniform bool uWater;
uniform float uTime;
uniform vec3 uTowardSun;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform vec3 uEye;
uniform bool uShadows;
uniform sampler2DShadow uShadowMap;
uniform int uFlashes;
uniform vec3 uFlashPositions[4];
out vec4 fragColor;

const vec3 kFlashColor = vec3(1.0, 0.75, 0.4);

// 1 in full sun, 0 in shadow. The map compares with linear filtering, so one tap weighs the four
// nearest texels (PCF) and softens the edge. Outside the map's box, or with shadows off: sunlit.
float sunlight(float facing) {
    if (!uShadows) return 1.0;
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = mix(0.002, 0.0004, facing);
    return texture(uShadowMap, vec3(p.xy, p.z - bias));
}

vec3 rippled() {
    vec2 p = vWorld.xz;
    float t = uTime;
    return normalize(vec3(0.07 * cos(p.x * 0.9 + t * 1.3) + 0.04 * cos((p.x + p.y) * 1.7 + t * 0.9), 1.0,
                          0.07 * cos(p.y * 1.1 - t * 1.1) + 0.04 * sin((p.x - p.y) * 1.3 + t * 1.7)));
}

void main() {
    vec4 base = vColor;
    if (!uLit && !uWater) {
        fragColor = base;
        return;
    }
    vec3 n = uWater ? rippled() : normalize(vNormal);
    float facing = max(dot(n, uTowardSun), 0.0);
    float sun = facing > 0.0 ? facing * sunlight(facing) : 0.0;
    vec3 light = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5) + uSunColor * sun;
    for (int i = 0; i < uFlashes; ++i) {
        vec3 d = uFlashPositions[i] - vWorld;
        float dist = length(d);
        light += kFlashColor * max(dot(n, d / max(dist, 0.001)), 0.0) * 3.0 / (1.0 + dist * dist);
    }
    // A soft shoulder: midtones keep their colour while sunlit snow stays short of flat white.
    vec3 color = 1.0 - exp(-1.4 * base.rgb * light);
    float alpha = base.a;
    if (uWater) {
        vec3 toEye = normalize(uEye - vWorld);
        float fresnel = pow(1.0 - max(dot(n, toEye), 0.0), 3.0);
        float glint = pow(max(dot(n, normalize(toEye + uTowardSun)), 0.0), 90.0) * sunlight(facing);
        color = mix(color, uFogColor, fresnel * 0.7) + uSunColor * glint;
        alpha = mix(alpha, 1.0, fresnel);
    }
    float fog = 1.0 - exp(-uFogDensity * length(vWorld - uEye));
    fragColor = vec4(mix(color, uFogColor, clamp(fog, 0.0, 1.0)), alpha);
}
