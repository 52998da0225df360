/*
 * Turns a camera component's fields and its object's placement into what a draw pass needs.
 * Describe exposes the fields by name, OnCreate and OnDestroyed bracket its membership of the live
 * list, and the layer queries decide what is left out. View builds the matrices, and
 * WorldToScreenPoint reuses them so that its pixels agree with the drawn picture. Values are
 * computed afresh on each call, so field changes need no notification.
 */
#include "engine/render/scene/camera.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/view_matrix.h"
#include "engine/scene/layers.h"
#include "engine/scene/object.h"

namespace engine {

void CameraViewport::Describe(FieldVisitor& v) {
    v.Field("x", x);
    v.Field("y", y);
    v.Field("width", width);
    v.Field("height", height);
}

void Camera::Describe(FieldVisitor& v) {
    v.Field("fieldOfView", fieldOfView, Range{1, 179});
    v.Field("nearClip", nearClip);
    v.Field("farClip", farClip);
    v.Field("clearFlags", clearFlags);
    v.Field("backgroundColor", backgroundColor);
    v.Field("depth", depth);
    v.Field("cullingMask", cullingMask);
    v.Field("nearCullLayers", nearCullLayers);
    v.Field("nearCullDistance", nearCullDistance);
    v.Field("viewport", viewport);
    v.Field("targetTexture", targetTexture);
    v.Field("targetSize", targetSize, Range{1, 4096});  // pixels of a texture
    v.Field("fog", fog);
    v.Field("fogColor", fogColor);
    v.Field("fogStart", fogStart);
    v.Field("fogEnd", fogEnd);
    v.Field("bendStrength", bendStrength);
    v.Field("bendStart", bendStart);
}

void Camera::OnCreate() {
    membership_.Join(this);
}

void Camera::OnDestroyed() {
    membership_.Leave();
}

uint32_t Camera::CullingBits() const {
    if (cullingMask.empty()) return 0xffffffffu;
    return LayerBits(cullingMask);
}

bool Camera::NearCulls(int layer, float farthestAhead) const {
    // Layers outside 0 to 31 are turned away before the shift below, which is undefined for them
    // on 32 bits. The distance test is strict: with a distance of 5, something reaching 4.9 is
    // culled and something reaching 5 is kept.
    if (nearCullDistance <= 0 || nearCullLayers.empty() || layer < 0 || layer >= 32) return false;
    return farthestAhead < nearCullDistance && (LayerBits(nearCullLayers) & (1u << layer)) != 0;
}

uint32_t Camera::LayerBits(const std::vector<std::string>& names) const {
    uint32_t bits = 0;
    for (const std::string& name : names) {
        const int layer = Layers::NameToLayer(name);
        if (layer >= 0) {
            bits |= 1u << layer;
        } else if (!warnedMask_) {
            warnedMask_ = true;
            Log::Warning("camera " + object().Path() + ": a layer list names no layer '" + name + "'");
        }
    }
    return bits;
}

bool Camera::DrawsLayer(int layer) const {
    return layer >= 0 && layer < 32 && (CullingBits() & (1u << layer)) != 0;
}

CameraView Camera::View(float targetWidth, float targetHeight) const {
    CameraView view;
    view.view = CameraViewMatrix(transform().position(), transform().rotation());
    // At least one pixel each way, so a zero-sized viewport can't make the aspect ratio divide by
    // zero.
    const float w = std::max(viewport.width * targetWidth, 1.0f);
    const float h = std::max(viewport.height * targetHeight, 1.0f);
    // A far plane at or before the near one would give a broken projection.
    const float nearZ = std::max(nearClip, 0.001f);
    // With nearClip 0.3 and farClip 0.1 the far plane becomes 0.31.
    const float farZ = std::max(farClip, nearZ + 0.01f);
    view.proj = Mat4::Perspective(std::clamp(fieldOfView, 1.0f, 179.0f), w / h, nearZ, farZ);
    view.viewport = {viewport.x, viewport.y, viewport.width, viewport.height};
    view.clear = clearFlags;
    view.clearColor = backgroundColor;
    // The end is kept beyond the start, so the fog range never has zero length for ordinary
    // distances.
    view.fog = {fog, fogColor, fogStart, std::max(fogEnd, fogStart + 0.001f)};
    return view;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world, float targetWidth, float targetHeight) const {
    const CameraView v = View(targetWidth, targetHeight);
    const Vec3 p = v.view.MultiplyPoint(world);
    // View space looks along -z, so negating gives the distance ahead.
    const float ahead = -p.z;
    // Avoids dividing by zero level with the camera. Behind it the divisor is negative and mirrors
    // x and y, so callers should check the returned z first.
    const float w = ahead != 0 ? ahead : 1e-6f;
    const float ndcX = v.proj.m[0][0] * p.x / w;
    const float ndcY = v.proj.m[1][1] * p.y / w;
    // Maps -1..1 to the viewport's fraction, then to pixels. With viewport x 0.5, width 0.5 and an
    // 800-pixel target, ndcX 0 lands at 600. The y line subtracts because pixels count downwards.
    const float x = (viewport.x + (ndcX * 0.5f + 0.5f) * viewport.width) * targetWidth;
    const float y = (viewport.y + (0.5f - ndcY * 0.5f) * viewport.height) * targetHeight;
    return {x, y, ahead};
}

}  // namespace engine
