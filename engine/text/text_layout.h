#pragma once
// Lays a text out as positioned glyphs: paragraphs at "\n", word wrap at a maximum width, bidi
// reordering per paragraph (Arabic runs right to left, numbers inside them left to right), shaping
// per run of one script, direction and face, and colours from rich-text tags.
//
// Coordinates are pixels with y growing downwards from the top of the text block; glyph positions
// are pen positions on the baseline. Layout itself never rasterises: BuildQuads turns a layout into
// textured rectangles through a GlyphAtlas.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/text/font_set.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/rich_text.h"

namespace engine {

enum class TextAlignment { left, center, right };

/// Base direction of each paragraph; automatic takes it from the paragraph's first strong letter
/// (so an Arabic text reads right to left and a Latin one left to right).
enum class TextDirection { automatic, leftToRight, rightToLeft };

struct TextStyle {
    /// Em size in pixels; glyphs are rasterised at the nearest whole size. Must be > 0.
    float pixelSize = 16.0f;
    /// Lines wrap to this width; 0 or less means no wrapping (only "\n" breaks lines).
    float maxWidth = 0.0f;
    /// Each line is placed inside the box of width maxWidth (or of the widest line when not wrapping).
    TextAlignment alignment = TextAlignment::left;
    /// Multiple of the primary face's line height between baselines.
    float lineSpacing = 1.0f;
    /// Colour of text outside colour tags.
    Color color{1, 1, 1, 1};
    TextDirection direction = TextDirection::automatic;
    /// When true, the plain-text overloads parse colour tags first (see rich_text.h).
    bool richText = true;
};

struct PositionedGlyph {
    GlyphKey key;
    /// Pen position: x from the box's left edge, y of the baseline from the box's top.
    float x = 0, y = 0;
    Color color;
    /// Index of the first code point of this glyph's cluster in the text (tags removed).
    uint32_t sourceIndex = 0;
    int line = 0;
};

struct TextLine {
    /// Left edge after alignment, width without trailing spaces, baseline from the box's top.
    float x = 0, width = 0, baseline = 0;
    /// The line's glyphs are glyphs[firstGlyph, firstGlyph + glyphCount), left to right.
    int firstGlyph = 0, glyphCount = 0;
    bool rightToLeft = false;
};

struct TextLayout {
    std::vector<PositionedGlyph> glyphs;
    std::vector<TextLine> lines;
    /// Widest line, and the height from the first line's ascent to the last line's descent.
    float width = 0, height = 0;
    /// Code points that no face of the set covers (control and invisible format characters aside);
    /// they are drawn as the primary face's missing-glyph box.
    int missingGlyphs = 0;
};

TextLayout LayoutText(const FontSet& fonts, const RichText& text, const TextStyle& style);
TextLayout LayoutText(const FontSet& fonts, std::u32string_view text, const TextStyle& style);
TextLayout LayoutText(const FontSet& fonts, std::string_view utf8, const TextStyle& style);
/// The same with the common settings spelled out (white text, colour tags parsed).
TextLayout LayoutText(const FontSet& fonts, std::string_view utf8, float pixelSize, float maxWidth = 0.0f,
                      TextAlignment alignment = TextAlignment::left, float lineSpacing = 1.0f);
TextLayout LayoutText(const FontSet& fonts, std::u32string_view text, float pixelSize, float maxWidth = 0.0f,
                      TextAlignment alignment = TextAlignment::left, float lineSpacing = 1.0f);

/// A textured rectangle for one glyph: position in the layout's pixels, uv in the atlas page.
struct GlyphQuad {
    int page = 0;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    Color color;
};

/// The quads of every visible glyph (blank ones such as spaces are left out), rasterising glyphs
/// the atlas has not seen yet. Pen positions are rounded to whole pixels so that text drawn at one
/// layout pixel per screen pixel stays sharp. The layout's faces must still be alive.
std::vector<GlyphQuad> BuildQuads(const TextLayout& layout, GlyphAtlas& atlas);

}  // namespace engine
