/*
 * Computes a soft round shadow image on the CPU and describes the quad that shows it. The caller
 * uploads the pixels from BlobShadowRgba as a texture and passes its id to BlobShadowItem for each
 * shadow drawn.
 */
#include "engine/render/blob_shadow.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

std::vector<uint8_t> BlobShadowRgba(int size, Color color, float softness) {
    size = std::max(size, 1);
    // The lower bound keeps the division by `softness` below away from zero.
    softness = std::clamp(softness, 1e-3f, 1.0f);
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
    // Measured between pixel centres, so that the outermost pixels of each edge are clear.
    const float half = std::max(static_cast<float>(size - 1) * 0.5f, 0.5f);
    // With softness 0.6 the inner radius is 0.4. At distance 0.7, t is 0.5 and `fall` is 1 - 0.25
    // * 2 = 0.5, half of color.a.
    const float inner = 1.0f - softness;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distance of the pixel centre from the middle, 1 at the inscribed circle.
            const float dx = (static_cast<float>(x) - static_cast<float>(size - 1) * 0.5f) / half;
            const float dy = (static_cast<float>(y) - static_cast<float>(size - 1) * 0.5f) / half;
            const float t = std::clamp((std::sqrt(dx * dx + dy * dy) - inner) / softness, 0.0f, 1.0f);
            const float fall = 1.0f - t * t * (3.0f - 2.0f * t);
            uint8_t* p = &rgba[(static_cast<size_t>(y) * size + x) * 4];
            p[0] = ToByte(color.r);
            p[1] = ToByte(color.g);
            p[2] = ToByte(color.b);
            p[3] = ToByte(color.a * fall);
        }
    }
    return rgba;
}

DrawItem BlobShadowItem(MeshId planeMesh, TextureId texture, Vec3 position, float diameter) {
    DrawItem item;
    item.mesh = planeMesh;
    item.model = Mat4::TRS(position, Quat::Identity(), {diameter, 1.0f, diameter});
    item.texture = texture;
    item.lit = false;
    // Makes the renderer blend by the texture's alpha without writing depth.
    item.unlitTransparent = true;
    return item;
}

}  // namespace engine
