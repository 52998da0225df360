#pragma once
// Internal to the GL renderer: GLSL 3.30 sources of its two programs.

namespace engine::gl {

/// Meshes: per-vertex colour x tint x texture, one directional light plus ambient (per vertex),
/// linear fog by view depth, and the world bend applied in view space.
extern const char* const kMeshVertexShader;
extern const char* const kMeshFragmentShader;

/// UI quads: canvas pixels mapped to clip space, colour x texture.
extern const char* const kUiVertexShader;
extern const char* const kUiFragmentShader;

}  // namespace engine::gl
