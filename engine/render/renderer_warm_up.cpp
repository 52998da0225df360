/*
 * Walks through each pairing of target, pass and texture kind, one draw per Step. The constructor
 * makes the resources, Step turns its counter into a combination, and the destructor frees them
 * through the same renderer, which must therefore outlive this object.
 */
#include "engine/render/renderer_warm_up.h"

#include <cstdint>

#include "engine/render/frame_data.h"
#include "engine/render/mesh_data.h"

namespace engine {

RendererWarmUp::RendererWarmUp(Renderer& renderer) : renderer_(renderer) {
    // Three vertices at one point: every stage up to the rasteriser runs, and it finds nothing.
    MeshData point;
    point.positions.assign(3, Vec3{});
    point.normals.assign(3, Vec3::Up());
    point.indices = {0, 1, 2};
    mesh_ = renderer_.CreateMesh(point);
    // The none handle takes slot 0, so untextured drawing is just another texture kind. The loops
    // below add 2 x 2 x 2 = 8 more, making 9 kinds and 2 x 3 x 9 = 54 steps.
    textures_.push_back(TextureId{});
    for (int side : {1, 3})  // a power of two, and not
        for (bool smooth : {false, true})
            for (bool repeat : {false, true}) {
                const std::vector<uint8_t> white(static_cast<size_t>(side * side * 4), 255);
                textures_.push_back(renderer_.CreateTexture(side, side, white, TextureSampling{smooth, repeat}));
            }
    target_ = renderer_.CreateRenderTarget(4, 4);
}

RendererWarmUp::~RendererWarmUp() {
    // Handles are tested because creation can return none. The target's own texture isn't in
    // textures_; it goes with the target.
    if (target_) renderer_.DestroyRenderTarget(target_);
    for (TextureId texture : textures_)
        if (texture) renderer_.DestroyTexture(texture);
    if (mesh_) renderer_.DestroyMesh(mesh_);
}

int RendererWarmUp::StepCount() const {
    return kTargets * kPasses * static_cast<int>(textures_.size());
}

bool RendererWarmUp::Step() {
    if (done()) return false;
    // The counter is read as mixed digits: texture fastest, then pass, then target. With 9 kinds,
    // step 40 is texture 4, the blended pass and the render target; steps 0 to 26 go to the
    // screen.
    const int step = next_++;
    const int kinds = static_cast<int>(textures_.size());
    const TextureId texture = textures_[static_cast<size_t>(step % kinds)];
    const auto pass = static_cast<Pass>((step / kinds) % kPasses);
    const RenderTargetId into = step / (kinds * kPasses) == 0 ? RenderTargetId{} : target_;
    if (pass == Pass::ui) {
        UiQuad quad;
        quad.rect = {0, 0, 0, 0};
        quad.color = {1, 1, 1, 1};
        quad.texture = texture;
        renderer_.DrawUi({480, 800, into}, std::span<const UiQuad>(&quad, 1));
        return true;
    }
    CameraView view;
    view.clear = ClearFlags::none;  // the frame's picture stays as it is
    view.target = into;
    view.proj = Mat4::Perspective(60, 1, 0.3f, 100);
    DrawItem item;
    item.mesh = mesh_;
    item.texture = texture;
    item.unlitTransparent = pass == Pass::blended;
    renderer_.DrawCamera(view, std::span<const DrawItem>(&item, 1));
    return true;
}

}  // namespace engine
