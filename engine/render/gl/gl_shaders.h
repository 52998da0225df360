#pragma once
// Internal to the GL renderer: GLSL 3.30 sources of its programs.
#include <string>

namespace engine::gl {

/// Meshes: per-vertex colour x tint (x texture), one directional light plus ambient (per vertex),
/// linear fog by view depth, and the world bend applied in view space. The `textured` variant
/// samples the item's texture; the plain one reads no texture and interpolates no uv, since nearly
/// every item is a plain colour and a software rasteriser pays for each texture read per pixel.
/// Both give a plain item the same colour (a white texel multiplies by exactly 1).
std::string MeshVertexShader(bool textured);
std::string MeshFragmentShader(bool textured);

/// UI quads: canvas pixels mapped to clip space, colour (x texture, in the `textured` variant).
std::string UiVertexShader(bool textured);
std::string UiFragmentShader(bool textured);

}  // namespace engine::gl
