/*
 * Builds the GLSL text of the mesh and UI programs by joining a version line, an optional
 * `TEXTURED` define and one shared body per stage. The define switches the uv varying and the
 * sampler in matching places, so both stages of a program must be requested with the same
 * `textured` value. For meshes, the vertex stage does the lighting and the bend, and hands view
 * depth to the fragment stage for fog.
 */
#include "engine/render/gl/gl_shaders.h"

namespace engine::gl {

namespace {

// The sources below hold no #version line: it must come first, before the variant's define.
std::string Variant(bool textured, const char* body) {
    return std::string("#version 330 core\n") + (textured ? "#define TEXTURED 1\n" : "") + body;
}

// View space looks along -z, so negating z gives a depth that grows away from the camera. The bend
// grows with the square of the depth past `uBend.z`: with start 10, vertical 0.01 and depth 14, d
// is 4 and the vertex drops by 0.16. It moves only x and y, so `vDepth` stays valid for fog.
// Lighting scales rgb and leaves alpha alone.
const char* const kMeshVertexBody = R"glsl(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;

uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uProj;
uniform mat3 uNormalMatrix;
uniform vec4 uTint;
uniform int uLit;
uniform vec3 uToLight;      // unit vector towards the light, world space
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uBend;         // horizontal, vertical, start depth

out vec4 vColor;
#ifdef TEXTURED
out vec2 vUv;
#endif
out float vDepth;

void main() {
    vec4 viewPosition = uView * (uModel * vec4(aPosition, 1.0));
    float depth = -viewPosition.z;

    vec3 light = vec3(1.0);
    if (uLit != 0) {
        vec3 n = normalize(uNormalMatrix * aNormal);
        light = uAmbient + uLightColor * max(dot(n, uToLight), 0.0);
    }
    vColor = aColor * uTint * vec4(light, 1.0);
#ifdef TEXTURED
    vUv = aUv;
#endif
    vDepth = depth;

    float d = max(depth - uBend.z, 0.0);
    viewPosition.x += uBend.x * d * d;
    viewPosition.y -= uBend.y * d * d;
    gl_Position = uProj * viewPosition;
}
)glsl";

// `keep` is the share of the item's own colour: with a range of 20 to 60, depth 50 gives 0.25.
// Equal ends would divide by zero. Alpha passes through unfogged.
const char* const kMeshFragmentBody = R"glsl(
in vec4 vColor;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
in float vDepth;

uniform int uFogEnabled;
uniform vec2 uFogRange;     // start, end (end > start)
uniform vec3 uFogColor;

out vec4 fragColor;

void main() {
#ifdef TEXTURED
    vec4 c = vColor * texture(uTexture, vUv);
#else
    vec4 c = vColor;
#endif
    // Per fragment: the clamp is not linear, so it cannot be interpolated from the vertices.
    float keep = uFogEnabled != 0 ? clamp((uFogRange.y - vDepth) / (uFogRange.y - uFogRange.x), 0.0, 1.0) : 1.0;
    fragColor = vec4(mix(uFogColor, c.rgb, keep), c.a);
}
)glsl";

// On an 800 x 600 canvas, (200, 150) maps to (-0.5, 0.5), or to (-0.5, -0.5) when `uFlipY` is -1.
// That flip also reverses the winding of the quads.
const char* const kUiVertexBody = R"glsl(
layout(location = 0) in vec2 aPosition;   // canvas pixels, origin top-left
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;

uniform vec2 uCanvasSize;
uniform float uFlipY;                     // 1 on the screen, -1 in a render target

#ifdef TEXTURED
out vec2 vUv;
#endif
out vec4 vColor;

void main() {
    vec2 ndc = vec2(aPosition.x / uCanvasSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uCanvasSize.y * 2.0);
    gl_Position = vec4(ndc.x, ndc.y * uFlipY, 0.0, 1.0);
#ifdef TEXTURED
    vUv = aUv;
#endif
    vColor = aColor;
}
)glsl";

const char* const kUiFragmentBody = R"glsl(
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
in vec4 vColor;

out vec4 fragColor;

void main() {
#ifdef TEXTURED
    fragColor = vColor * texture(uTexture, vUv);
#else
    fragColor = vColor;
#endif
}
)glsl";

}  // namespace

std::string MeshVertexShader(bool textured) { return Variant(textured, kMeshVertexBody); }
std::string MeshFragmentShader(bool textured) { return Variant(textured, kMeshFragmentBody); }
std::string UiVertexShader(bool textured) { return Variant(textured, kUiVertexBody); }
std::string UiFragmentShader(bool textured) { return Variant(textured, kUiFragmentBody); }

}  // namespace engine::gl
