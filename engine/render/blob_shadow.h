#pragma once
// The blob shadow: a flat ground quad (PlaneMesh) drawn as an unlit transparent item with a
// soft round texture made here.
#include <cstdint>
#include <vector>

#include "engine/render/frame_data.h"

namespace engine {

/// RGBA pixels of a `size` x `size` image (size >= 1), `color` in every pixel, its alpha
/// `color.a` in the middle and falling smoothly to 0 at the inscribed circle and beyond.
/// `softness` in (0, 1] is the outer share of the radius over which it falls (1: from the middle).
std::vector<uint8_t> BlobShadowRgba(int size, Color color = {0, 0, 0, 0.55f}, float softness = 0.6f);

/// The draw item for a shadow of `diameter` metres lying at `position` on a horizontal ground.
/// `planeMesh` is a unit PlaneMesh, `texture` the one made from BlobShadowRgba.
DrawItem BlobShadowItem(MeshId planeMesh, TextureId texture, Vec3 position, float diameter);

}  // namespace engine
