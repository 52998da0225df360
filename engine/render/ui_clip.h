#pragma once
// Clipping of UI quads on the CPU, so that a whole UI pass can be drawn in a few batches.
#include "engine/render/frame_data.h"

namespace engine {

/// Cuts `quad` to its clip rect, moving the uv rect with the cut edges. Returns false when
/// nothing is left (nothing to draw, or a clip that misses it); `out` is then unspecified.
/// An empty clip keeps the quad whole. A quad of zero size gives false. A turned quad is not cut:
/// it is kept whole when its bounds meet the clip and dropped when they miss it.
bool ClipUiQuad(const UiQuad& quad, UiQuad& out);

}  // namespace engine
