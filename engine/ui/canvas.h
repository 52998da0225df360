#pragma once
// The root of a UI: a canvas of a reference size (480 x 800 units by default) scaled to the window.
//
// The canvas covers the whole window. One canvas unit is `scale()` window pixels; the canvas is
// window size / scale units large, so with the reference aspect it is exactly the reference size, and
// otherwise it is wider or taller than the reference along one axis.
//
// Scale modes (the game's default is `shrink`):
//   shrink              min(window w / reference w, window h / reference h): the whole reference area
//                       always fits in the window
//   matchWidthOrHeight  exp(lerp(log(w / ref w), log(h / ref h), match)): match 0 follows the width,
//                       1 the height, 0.5 a geometric mean
//   constantPixelSize   1: one unit per window pixel
//
// Canvases are drawn in order of `sortOrder` (lower first), then in hierarchy order (depth first over
// the world's roots). A canvas under another canvas is laid out as a plain rectangle of its parent.
#include <span>
#include <string_view>
#include <vector>

#include "engine/render/render_types.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_geometry.h"

namespace engine {

enum class CanvasScaleMode { shrink, matchWidthOrHeight, constantPixelSize };
template <>
struct EnumNames<CanvasScaleMode> {
    static constexpr std::string_view names[] = {"shrink", "matchWidthOrHeight", "constantPixelSize"};
};

class Canvas final : public Component {
    TRAMBOLT_COMPONENT(Canvas)
public:
    float referenceWidth = 480;
    float referenceHeight = 800;
    CanvasScaleMode scaleMode = CanvasScaleMode::shrink;
    /// 0..1, used by matchWidthOrHeight.
    float match = 0;
    int sortOrder = 0;

    Canvas() = default;
    ~Canvas() override;
    void Describe(FieldVisitor& v) override;
    void OnCreate() override;
    void OnDestroyed() override;

    /// Window pixels per canvas unit for a window of that size (1 for an empty window or reference).
    static float ScaleFor(CanvasScaleMode mode, float referenceWidth, float referenceHeight, float match,
                          float screenWidth, float screenHeight);

    /// Sets the window size and recomputes the scale (the layout calls this every pass).
    void Resize(float screenWidth, float screenHeight);
    /// Window pixels per canvas unit, for the size given to the last Resize (the reference size
    /// before the first).
    float scale() const { return scale_; }
    /// The canvas in its own units.
    Vec2 size() const { return {screenWidth_ / scale_, screenHeight_ / scale_}; }
    Vec2 screenSize() const { return {screenWidth_, screenHeight_}; }

    /// Canvas units (origin bottom-left, y up) to window pixels (origin top-left, y down), and back.
    Vec2 CanvasToScreen(Vec2 canvasPoint) const;
    Vec2 ScreenToCanvas(Vec2 screenPoint) const;
    /// A canvas rectangle as window pixels (top-left origin).
    RenderRect CanvasToScreen(const CanvasRect& r) const;

    /// The enabled canvases of `world` on objects active in the hierarchy and not inside another
    /// canvas, in drawing order.
    static std::vector<Canvas*> RootCanvases(const World& world);

private:
    void Unlist();
    float screenWidth_ = 480, screenHeight_ = 800;
    float scale_ = 1;
    bool listed_ = false;
};

}  // namespace engine
