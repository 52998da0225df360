/*
 * Recolours the quads of a text in two passes, keeping nothing between calls. The first pass finds
 * the outer edges of the whole text along the chosen axis, and the second mixes the two colours by
 * where each quad's centre lies between them.
 */
#include "game/ui/gradient.h"

#include <algorithm>
#include <limits>

void Gradient::Describe(engine::FieldVisitor& v) {
    v.Field("GradientType", GradientType);
    v.Field("Offset", Offset);
    v.Field("StartColor", StartColor);
    v.Field("EndColor", EndColor);
}

void Gradient::ModifyQuads(std::span<engine::UiQuad> quads) {
    if (quads.empty()) return;
    const bool vertical = GradientType == Type::Vertical;
    // Window pixels grow downward: "up" is -y, so the vertical coordinate is negated.
    auto low = [vertical](const engine::UiQuad& q) { return vertical ? -q.rect.Bottom() : q.rect.x; };
    auto high = [vertical](const engine::UiQuad& q) { return vertical ? -q.rect.y : q.rect.Right(); };
    float lowest = std::numeric_limits<float>::max(), highest = std::numeric_limits<float>::lowest();
    for (const engine::UiQuad& q : quads) {
        lowest = std::min(lowest, low(q));
        highest = std::max(highest, high(q));
    }
    const float span = highest - lowest;
    for (engine::UiQuad& q : quads) {
        const float centre = (low(q) + high(q)) * 0.5f;
        // Edges at 0 and 100 with a centre at 25 give t = 0.25, or 0.15 with an Offset of 0.1. A
        // text with no extent would divide by zero, so it takes EndColor.
        const float t = span > 0 ? std::clamp((centre - lowest) / span - Offset, 0.0f, 1.0f) : 0.0f;
        q.color = engine::Lerp(EndColor, StartColor, t);
    }
}
