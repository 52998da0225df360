#pragma once
// Gradient: colours the glyphs of the label on its object from `EndColor` at the bottom (Vertical)
// or left (Horizontal) edge of the text to `StartColor` at the top or right edge. Each glyph takes
// the colour at its centre: t = (centre - lowest edge) / (highest edge - lowest edge) - Offset,
// clamped to 0..1, and the colour replaces the glyph's own. Used by the in-run captions.
#include <span>
#include <string_view>

#include "engine/scene/fields.h"
#include "engine/ui/ui_quad_effect.h"

class Gradient final : public engine::UiQuadEffect {
    TRAMBOLT_COMPONENT(Gradient)
public:
    enum class Type { Vertical = 0, Horizontal = 1 };

    Type GradientType = Type::Vertical;
    float Offset = 0;
    engine::Color StartColor{1, 1, 1, 1};
    engine::Color EndColor{0, 0, 0, 1};

    void Describe(engine::FieldVisitor& v) override;
    void ModifyQuads(std::span<engine::UiQuad> quads) override;
};

template <>
struct engine::EnumNames<Gradient::Type> {
    static constexpr std::string_view names[] = {"Vertical", "Horizontal"};
};
