#include "platform/render/GlShaderSources.h"

namespace hideout::glsl {

const char* const SceneVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iTint;

uniform mat4 uViewProjection;

out vec3 vWorldPosition;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;

void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Inverse transpose of a rotation-scale matrix without the inverse: M * (n / s^2), s the
    // scale of each axis (column lengths). Exact for translate-rotate-scale transforms.
    vec3 s2 = vec3(dot(model[0].xyz, model[0].xyz), dot(model[1].xyz, model[1].xyz), dot(model[2].xyz, model[2].xyz));
    vNormal = mat3(model) * (aNormal / max(s2, vec3(1e-12)));
    vWorldPosition = world.xyz;
    vColor = aColor * iTint;
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

const char* const SceneFragment = R"(#version 330 core
in vec3 vWorldPosition;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;

uniform sampler2D uTexture;
uniform sampler2D uEmissionMap;
uniform vec3 uEmission;      // emission colour, 0 for none
uniform int uLit;
uniform vec3 uToLight;       // unit, towards the light
uniform vec3 uLightRadiance; // colour * intensity, 0 without a light
uniform vec3 uAmbient;
uniform vec3 uHemiSky;
uniform vec3 uHemiGround;
uniform vec3 uCameraPosition;
uniform int uFog;
uniform vec3 uFogColor;
uniform float uFogDensity;

out vec4 fragColor;

void main() {
    vec4 base = vColor * texture(uTexture, vUv);
    vec3 color = base.rgb;
    if (uLit != 0) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;  // back faces of double-sided materials
        float lambert = max(dot(n, uToLight), 0.0);
        vec3 hemisphere = mix(uHemiGround, uHemiSky, n.y * 0.5 + 0.5);
        color *= uAmbient + hemisphere + uLightRadiance * lambert;
    }
    color += uEmission * texture(uEmissionMap, vUv).rgb;
    if (uFog != 0) {
        float visibility = exp(-uFogDensity * distance(vWorldPosition, uCameraPosition));
        color = mix(uFogColor, color, visibility);
    }
    fragColor = vec4(color, base.a);
}
)";

const char* const SkyVertex = R"(#version 330 core
out float vHeight;  // 0 at the bottom of the screen, 1 at the top
void main() {
    // One triangle covering the screen: (-1,-1), (3,-1), (-1,3).
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vHeight = p.y * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* const SkyFragment = R"(#version 330 core
in float vHeight;
uniform vec4 uTop;
uniform vec4 uHorizon;
uniform vec4 uBottom;
uniform float uHorizonHeight;
uniform int uThreeColors;
out vec4 fragColor;
void main() {
    vec3 c;
    if (uThreeColors == 0) {
        c = mix(uBottom.rgb, uTop.rgb, clamp(vHeight, 0.0, 1.0));
    } else if (vHeight >= uHorizonHeight) {
        c = mix(uHorizon.rgb, uTop.rgb, clamp((vHeight - uHorizonHeight) / max(1.0 - uHorizonHeight, 1e-4), 0.0, 1.0));
    } else {
        c = mix(uBottom.rgb, uHorizon.rgb, clamp(vHeight / max(uHorizonHeight, 1e-4), 0.0, 1.0));
    }
    fragColor = vec4(c, 1.0);
}
)";

const char* const OverlayVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uTargetSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    // Pixels with the origin at the top-left to clip space (y up).
    vec2 ndc = vec2(aPosition.x / uTargetSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uTargetSize.y * 2.0);
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(ndc, 0.0, 1.0);
}
)";

const char* const OverlayFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";

}  // namespace hideout::glsl
