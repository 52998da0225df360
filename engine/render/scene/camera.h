#pragma once
// A camera: draws the scene from its object's place (looking along the object's +z, up +y) into
// the screen or a named render target. Every active, enabled camera draws each frame, in order of
// `depth` (lower first; equal depths in creation order), then the UI is drawn over the screen.
//
// Content fields:
//   fieldOfView      vertical, degrees (default 60)
//   nearClip         metres (default 0.3)
//   farClip          metres (default 1000)
//   clearFlags       colorAndDepth | depthOnly | none (default colorAndDepth)
//   backgroundColor  what colorAndDepth clears the viewport to
//   depth            drawing order among cameras (default 0)
//   cullingMask      layer names the camera draws; empty (the default) draws every layer
//   viewport         {"x", "y", "width", "height"}: fractions of the target, origin top-left
//                    (default the whole target)
//   targetTexture    name of a render target to draw into instead of the screen ("" the screen);
//                    the render system makes it at `targetSize` the first time it is drawn
//   targetSize       [width, height] pixels of that target (default [128, 128])
//   fog              linear fog by distance on or off (default off)
//   fogColor, fogStart, fogEnd   its colour and the distances (metres) where it begins and is full
//   bendStrength     how much of the active WorldBend this camera applies (default 1; 0: flat)
//   bendStart        metres in front of the camera before which nothing bends (default 0); the
//                    WorldBend's biases push it further
//   nearCullLayers   layer names whose renderers are left out while they lie wholly within
//   nearCullDistance metres in front of the camera (default none, 0): what a following camera must
//                    not show between itself and what it follows (code moves the distance)
//
// Code may change any field at any time (the fog changer moves fogStart and fogEnd each step);
// the next frame draws with the new values.
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/frame_data.h"
#include "engine/render/scene/live_list.h"
#include "engine/scene/component.h"

namespace engine {

template <>
struct EnumNames<ClearFlags> {
    static constexpr std::string_view names[] = {"colorAndDepth", "depthOnly", "none"};
};

struct CameraViewport {
    float x = 0, y = 0, width = 1, height = 1;
    void Describe(FieldVisitor& v);
};

class Camera : public Component {
    TRAMBOLT_COMPONENT(Camera)
public:
    float fieldOfView = 60;
    float nearClip = 0.3f;
    float farClip = 1000;
    ClearFlags clearFlags = ClearFlags::colorAndDepth;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    float depth = 0;
    std::vector<std::string> cullingMask;
    CameraViewport viewport;
    std::string targetTexture;
    Vec2 targetSize{128, 128};
    bool fog = false;
    Color fogColor{0.7f, 0.8f, 0.9f, 1};
    float fogStart = 70;
    float fogEnd = 130;
    float bendStrength = 1;
    float bendStart = 0;
    std::vector<std::string> nearCullLayers;
    float nearCullDistance = 0;

    void Describe(FieldVisitor& v) override;
    void OnCreate() override;
    void OnDestroyed() override;

    /// The layers drawn, as bits (bit n: layer n). Every bit for an empty list; a name that is no
    /// layer is left out (and logged once).
    uint32_t CullingBits() const;
    bool DrawsLayer(int layer) const;
    /// Whether something on `layer` whose farthest point lies `farthestAhead` metres in front of the
    /// camera is left out by the near cull.
    bool NearCulls(int layer, float farthestAhead) const;

    /// The pass for a target of `targetWidth` x `targetHeight` pixels: view and projection from
    /// the object's world placement, viewport, clearing and fog. Bend, light and target are left
    /// for the caller (the render system fills them).
    CameraView View(float targetWidth, float targetHeight) const;

    /// Where a world point lands on that target, in pixels from its top-left (x, y), with the
    /// distance in front of the camera as z (negative behind it). The world's bend is not applied.
    Vec3 WorldToScreenPoint(Vec3 world, float targetWidth, float targetHeight) const;

private:
    uint32_t LayerBits(const std::vector<std::string>& names) const;
    mutable bool warnedMask_ = false;
    render_scene::Membership<Camera> membership_;
};

}  // namespace engine
