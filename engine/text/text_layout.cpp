/*
 * Lays out text as lines of positioned glyphs and turns them into textured quads. LayoutText cuts
 * the text at newlines and gives each code point of a paragraph a script, a face and a bidi level;
 * stretches that agree in all three are shaped together by HarfBuzz. The paragraph is shaped once
 * to measure it, broken into lines in logical order, then shaped again line by line with the runs
 * in visual order. Alignment comes last, when the widest line is known. BuildQuads fetches each
 * glyph from the atlas and snaps it to whole pixels.
 */
#include "engine/text/text_layout.h"

#include "engine/core/check.h"

#include <fribidi.h>

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"
#include "engine/text/font_face_internal.h"
#include "engine/text/utf8.h"

namespace engine {

namespace {

// --- character classes ---

bool IsBreakingSpace(char32_t c) {
    // The no-break spaces U+00A0, U+2007 and U+202F are left out on purpose of the ranges, so a
    // line does not break after them.
    return c == U' ' || c == 0x1680 || (c >= 0x2000 && c <= 0x2006) || (c >= 0x2008 && c <= 0x200A) ||
           c == 0x205F || c == 0x3000;
}

// Characters drawn as nothing and not counted as missing when no face has them.
bool IsInvisible(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x00AD || (c >= 0x200B && c <= 0x200F) ||
           (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) || (c >= 0xFE00 && c <= 0xFE0F) ||
           c == 0xFEFF || (c >= 0xE0100 && c <= 0xE01EF);
}

bool IsCjkScript(hb_script_t s) {
    // Hangul is not in the list, so Korean text breaks at its spaces like Latin.
    return s == HB_SCRIPT_HAN || s == HB_SCRIPT_HIRAGANA || s == HB_SCRIPT_KATAKANA || s == HB_SCRIPT_BOPOMOFO;
}

// Closing punctuation and small kana never start a line.
bool NoBreakBefore(char32_t c) {
    static constexpr std::u32string_view kSet =
        U")]}>,.!?:;%、。，．：；！？）」』】〕〉》〗〙〛ー・ゝゞヽヾぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ～…";
    return kSet.find(c) != std::u32string_view::npos;
}

// Opening punctuation never ends a line.
bool NoBreakAfter(char32_t c) {
    static constexpr std::u32string_view kSet = U"([{<（「『【〔〈《〖〘〚";
    return kSet.find(c) != std::u32string_view::npos;
}

// --- per-paragraph analysis ---

struct CharInfo {
    hb_script_t script = HB_SCRIPT_COMMON;
    int face = 0;
    FriBidiLevel level = 0;
    // Width of the whole cluster in pixels, held by its first code point; the other code points of
    // the cluster keep 0.
    float advance = 0;
    // False inside a cluster, for instance on the second letter of a ligature, where a line must
    // not be cut.
    bool clusterStart = false;
};

// A stretch [start, end) of the paragraph with one face, script and level, which can be shaped in
// a single call.
struct Run {
    size_t start = 0, end = 0;
    int face = 0;
    hb_script_t script = HB_SCRIPT_COMMON;
    FriBidiLevel level = 0;
};

struct ShapedGlyph {
    uint32_t glyph = 0;
    // Index into the paragraph of the first code point this glyph stands for.
    uint32_t cluster = 0;
    float advance = 0, xOffset = 0, yOffset = 0;
};

struct Paragraph {
    std::u32string text;
    // Parallel to text: one entry per code point, so it must be resized whenever text is filled.
    std::vector<CharInfo> chars;
    bool rightToLeft = false;
};

void ResolveScripts(Paragraph& p) {
    hb_unicode_funcs_t* funcs = hb_unicode_funcs_get_default();
    const size_t n = p.text.size();
    // The scripts as found are kept apart from the resolved ones, so the look-ahead below still
    // sees which characters have a script of their own.
    std::vector<hb_script_t> raw(n);
    for (size_t i = 0; i < n; ++i) raw[i] = hb_unicode_script(funcs, p.text[i]);
    // Common and inherited characters (spaces, digits, punctuation, marks) join the script before
    // them, or the one after them at the start of a paragraph, so they shape within the same run.
    hb_script_t current = HB_SCRIPT_COMMON;
    for (size_t i = 0; i < n; ++i) {
        if (raw[i] == HB_SCRIPT_COMMON || raw[i] == HB_SCRIPT_INHERITED || raw[i] == HB_SCRIPT_UNKNOWN) {
            // True only until the first real script is met. In "12 ab" both digits and the space
            // look ahead and take Latin; a paragraph with no letters stays common.
            if (current == HB_SCRIPT_COMMON) {
                for (size_t j = i + 1; j < n; ++j) {
                    if (raw[j] != HB_SCRIPT_COMMON && raw[j] != HB_SCRIPT_INHERITED && raw[j] != HB_SCRIPT_UNKNOWN) {
                        current = raw[j];
                        break;
                    }
                }
            }
            p.chars[i].script = current;
        } else {
            current = raw[i];
            p.chars[i].script = raw[i];
        }
    }
}

// Picks a face for each code point and returns how many visible ones no face covers. The set must
// not be empty, since index 0 is the last resort; LayoutText checks that first.
int ResolveFaces(Paragraph& p, const FontSet& fonts) {
    hb_unicode_funcs_t* funcs = hb_unicode_funcs_get_default();
    int missing = 0;
    int previous = -1;
    for (size_t i = 0; i < p.text.size(); ++i) {
        const char32_t c = p.text[i];
        const hb_script_t script = hb_unicode_script(funcs, c);
        const bool weak = script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED;
        int face = -1;
        // Marks, spaces and digits stay in the face of the letter before them when it has them, so a
        // fallback face does not split a word into several runs.
        if (weak && previous >= 0 && (IsInvisible(c) || fonts.Faces()[static_cast<size_t>(previous)]->HasGlyph(c))) {
            face = previous;
        }
        if (face < 0) face = fonts.FindFace(c);
        if (face < 0) {
            if (!IsInvisible(c)) ++missing;
            // Staying in the previous face avoids an extra run; the shaper then uses that face's
            // missing-glyph shape.
            face = previous >= 0 ? previous : 0;
        }
        p.chars[i].face = face;
        previous = face;
    }
    return missing;
}

void ResolveLevels(Paragraph& p, TextDirection direction) {
    const auto n = static_cast<FriBidiStrIndex>(p.text.size());
    std::vector<FriBidiCharType> types(p.text.size());
    std::vector<FriBidiBracketType> brackets(p.text.size());
    std::vector<FriBidiLevel> levels(p.text.size());
    // Both types are 32-bit code points, so FriBidi can read the text in place.
    const auto* str = reinterpret_cast<const FriBidiChar*>(p.text.data());
    fribidi_get_bidi_types(str, n, types.data());
    fribidi_get_bracket_types(str, n, types.data(), brackets.data());
    // FRIBIDI_PAR_ON lets FriBidi take the direction from the first strong character; base is then
    // overwritten with the direction it found.
    FriBidiParType base = direction == TextDirection::leftToRight   ? FRIBIDI_PAR_LTR
                          : direction == TextDirection::rightToLeft ? FRIBIDI_PAR_RTL
                                                                    : FRIBIDI_PAR_ON;
    // A return of 0 means failure. The paragraph is then laid out left to right with all levels at
    // 0, instead of using levels that were not computed.
    if (n > 0 && fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base, levels.data()) == 0) {
        std::fill(levels.begin(), levels.end(), FriBidiLevel{0});
        base = FRIBIDI_PAR_LTR;
    }
    // FriBidi was not called for an empty paragraph, so its automatic direction is settled here.
    if (n == 0 && base == FRIBIDI_PAR_ON) base = FRIBIDI_PAR_LTR;
    p.rightToLeft = FRIBIDI_IS_RTL(base);
    for (size_t i = 0; i < p.text.size(); ++i) p.chars[i].level = levels[i];
}

// Groups neighbours in logical order. It serves both the whole paragraph, for measuring, and a
// single line, for drawing, so the same rules decide the runs in both passes.
std::vector<Run> SplitRuns(const Paragraph& p, size_t start, size_t end) {
    std::vector<Run> runs;
    for (size_t i = start; i < end; ++i) {
        const CharInfo& c = p.chars[i];
        if (!runs.empty() && runs.back().face == c.face && runs.back().script == c.script &&
            runs.back().level == c.level) {
            runs.back().end = i + 1;
        } else {
            runs.push_back({i, i + 1, c.face, c.script, c.level});
        }
    }
    return runs;
}

// Shapes one run; the glyphs come back left to right on the line, clusters as paragraph indices.
std::vector<ShapedGlyph> ShapeRun(const Paragraph& p, const Run& run, const FontSet& fonts, float pixelSize) {
    const FontFace& face = *fonts.Faces()[static_cast<size_t>(run.face)];
    hb_buffer_t* buffer = hb_buffer_create();
    // The whole paragraph is passed with the run as a window into it. HarfBuzz can then see the
    // letters around the run, which matters for joining scripts such as Arabic, and its cluster
    // values count from the paragraph's start.
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(p.text.data()), static_cast<int>(p.text.size()),
                        static_cast<unsigned>(run.start), static_cast<int>(run.end - run.start));
    // Odd bidi levels read right to left, even ones left to right.
    hb_buffer_set_direction(buffer, (run.level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, run.script);
    hb_buffer_set_language(buffer, hb_language_get_default());
    hb_shape(face.Internal().hbFont, buffer, nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    // The font is shaped in font units, so this turns them into pixels: with 2048 units per em at
    // 32 pixels, an advance of 1024 becomes 16.
    const float scale = pixelSize / static_cast<float>(face.Metrics().unitsPerEm);
    std::vector<ShapedGlyph> out(count);
    for (unsigned i = 0; i < count; ++i) {
        // After shaping, the codepoint field holds a glyph index, not a character.
        out[i].glyph = infos[i].codepoint;
        out[i].cluster = infos[i].cluster;
        out[i].advance = static_cast<float>(positions[i].x_advance) * scale;
        out[i].xOffset = static_cast<float>(positions[i].x_offset) * scale;
        out[i].yOffset = static_cast<float>(positions[i].y_offset) * scale;
    }
    // The infos and positions point into the buffer, so it may go only after they are copied.
    hb_buffer_destroy(buffer);
    return out;
}

// Gives each cluster its width, on the cluster's first code point, in logical order.
void MeasureClusters(Paragraph& p, const FontSet& fonts, float pixelSize) {
    for (const Run& run : SplitRuns(p, 0, p.text.size())) {
        for (const ShapedGlyph& g : ShapeRun(p, run, fonts, pixelSize)) {
            CharInfo& c = p.chars[g.cluster];
            c.clusterStart = true;
            // Added up rather than assigned, because a base letter and its marks can be several
            // glyphs of one cluster. Indexing by cluster also puts the widths of right-to-left
            // runs back in logical order.
            c.advance += g.advance;
        }
    }
}

// Tells whether a line may start at i. Position 0 is refused because it already starts a line, and
// so is a position inside a cluster.
bool CanBreakBefore(const Paragraph& p, size_t i) {
    if (i == 0 || i >= p.text.size() || !p.chars[i].clusterStart) return false;
    const char32_t before = p.text[i - 1];
    const char32_t here = p.text[i];
    // Only the last of several spaces allows a break: in "a  b" the next line may start at b, not
    // at the second space.
    if (IsBreakingSpace(before) && !IsBreakingSpace(here)) return true;
    if (IsBreakingSpace(here)) return false;
    // Chinese and Japanese have no spaces between words: a line may break between any two of their
    // characters, except before closing and after opening punctuation.
    if ((IsCjkScript(p.chars[i - 1].script) || IsCjkScript(p.chars[i].script)) && !NoBreakBefore(here) &&
        !NoBreakAfter(before)) {
        return true;
    }
    return false;
}

// Greedy line filling in logical order; returns [start, end) of each line.
std::vector<std::pair<size_t, size_t>> BreakLines(const Paragraph& p, float maxWidth) {
    std::vector<std::pair<size_t, size_t>> lines;
    const size_t n = p.text.size();
    size_t lineStart = 0;
    size_t lastBreak = 0;
    float width = 0;
    size_t i = 0;
    while (i < n) {
        // Noted before the width test, so the character that overflows can itself begin the next
        // line.
        if (i > lineStart && CanBreakBefore(p, i)) lastBreak = i;
        width += p.chars[i].advance;
        // Spaces may hang past the edge; only a visible character overflows.
        if (maxWidth > 0 && i > lineStart && width > maxWidth && p.chars[i].clusterStart &&
            !IsBreakingSpace(p.text[i])) {
            // A word wider than the line has no break in it and is cut before the cluster that
            // overflows. As i is past lineStart, each line takes at least one code point and the
            // loop moves on.
            const size_t breakAt = lastBreak > lineStart ? lastBreak : i;
            lines.emplace_back(lineStart, breakAt);
            lineStart = breakAt;
            lastBreak = lineStart;
            width = 0;
            // Goes back to the break and measures the moved characters again. With five characters
            // of width 10, "ab cd" and a limit of 45, the d reaches 50; the break before c gives
            // [0, 3) and [3, 5), and counting restarts at c.
            i = lineStart;
            continue;
        }
        ++i;
    }
    // Added even when n is 0, so an empty paragraph still yields a line and keeps its height.
    lines.emplace_back(lineStart, n);
    return lines;
}

// Bidi rule L2 on whole runs: HarfBuzz already returns each run's glyphs in their visual order, so
// only the order of the runs is reversed, from the highest level down to the lowest odd level.
void ReorderRuns(std::vector<Run>& runs) {
    if (runs.empty()) return;
    int highest = 0;
    // Higher than any bidi level, so the loop below does not run when no run is right to left.
    int lowestOdd = 1000;
    for (const Run& r : runs) {
        highest = std::max(highest, static_cast<int>(r.level));
        if (r.level & 1) lowestOdd = std::min(lowestOdd, static_cast<int>(r.level));
    }
    // Runs A B C D E with levels 0 1 2 1 0: level 2 reverses C alone, level 1 reverses B C D, and
    // the line reads A D C B E.
    for (int level = highest; level >= lowestOdd && level > 0; --level) {
        size_t i = 0;
        while (i < runs.size()) {
            if (runs[i].level >= level) {
                size_t j = i;
                while (j < runs.size() && runs[j].level >= level) ++j;
                std::reverse(runs.begin() + static_cast<std::ptrdiff_t>(i), runs.begin() + static_cast<std::ptrdiff_t>(j));
                i = j;
            } else {
                ++i;
            }
        }
    }
}

// Spreads the spans into one colour per code point, so a glyph finds its colour by source index.
// Code points outside the spans keep base, and a span reaching past the text is cut at its end.
std::vector<Color> ColoursOf(const RichText& text, Color base) {
    std::vector<Color> colours(text.text.size(), base);
    for (const ColorSpan& span : text.spans) {
        for (uint32_t i = span.begin; i < span.end && i < colours.size(); ++i) colours[i] = span.color;
    }
    return colours;
}

}  // namespace

// Does the work for every overload. The line height comes from the primary face alone, so a line
// with fallback glyphs is spaced like the others. An empty set or a size that is not positive
// gives back an empty layout.
TextLayout LayoutText(const FontSet& fonts, const RichText& text, const TextStyle& style) {
    TextLayout layout;
    if (!Check(!fonts.Empty(), "LayoutText needs at least one face") ||
        !Check(style.pixelSize > 0, "LayoutText needs a positive pixel size"))
        return layout;

    const FontFace& primary = *fonts.Primary();
    const float primaryScale = style.pixelSize / static_cast<float>(primary.Metrics().unitsPerEm);
    const float ascent = static_cast<float>(primary.Metrics().ascender) * primaryScale;
    // The descender lies below the baseline and is negative in the font, so the sign is turned to
    // get a height.
    const float descent = -static_cast<float>(primary.Metrics().descender) * primaryScale;
    const float lineAdvance = static_cast<float>(primary.Metrics().lineHeight) * primaryScale * style.lineSpacing;
    // Bitmaps exist in whole pixel sizes only, while advances keep the exact size: at 15.6 the
    // glyphs are drawn at 16 but spaced for 15.6.
    const int rasterSize = std::max(1, RoundToInt(style.pixelSize));
    const std::vector<Color> colours = ColoursOf(text, style.color);

    size_t paragraphStart = 0;
    // The comparison includes the end, so empty text gives one line and "a\n" gives two, the
    // second one empty.
    while (paragraphStart <= text.text.size()) {
        size_t paragraphEnd = text.text.find(U'\n', paragraphStart);
        if (paragraphEnd == std::u32string::npos) paragraphEnd = text.text.size();

        Paragraph p;
        p.text.assign(text.text, paragraphStart, paragraphEnd - paragraphStart);
        // Tabs read as spaces; other control characters become zero-width spaces, which the shaper
        // hides, so indices into the text stay as they were.
        for (char32_t& c : p.text) {
            if (c == U'\t') c = U' ';
            else if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) c = 0x200B;
        }
        p.chars.resize(p.text.size());
        ResolveScripts(p);
        layout.missingGlyphs += ResolveFaces(p, fonts);
        ResolveLevels(p, style.direction);
        // Needs the script, face and level of each character, as these decide the runs; BreakLines
        // in turn needs the widths set here.
        MeasureClusters(p, fonts, style.pixelSize);

        for (auto [lineStart, lineEnd] : BreakLines(p, style.maxWidth)) {
            while (lineEnd > lineStart && IsBreakingSpace(p.text[lineEnd - 1])) --lineEnd;
            TextLine line;
            line.baseline = ascent + static_cast<float>(layout.lines.size()) * lineAdvance;
            line.firstGlyph = static_cast<int>(layout.glyphs.size());
            line.rightToLeft = p.rightToLeft;
            const int lineIndex = static_cast<int>(layout.lines.size());

            // A line break can cut a run in two, so the runs are built and shaped anew for this
            // line's range. Trailing spaces were trimmed just before and add nothing to the line's
            // width.
            std::vector<Run> runs = SplitRuns(p, lineStart, lineEnd);
            ReorderRuns(runs);
            float pen = 0;
            for (const Run& run : runs) {
                const FontFace* face = fonts.Faces()[static_cast<size_t>(run.face)].get();
                for (const ShapedGlyph& g : ShapeRun(p, run, fonts, style.pixelSize)) {
                    PositionedGlyph out;
                    // The key holds a plain pointer to the face, so the faces must outlive the
                    // layout's use.
                    out.key = GlyphKey{face, g.glyph, rasterSize};
                    out.x = pen + g.xOffset;
                    // HarfBuzz offsets grow upwards and layout y grows downwards, hence the minus.
                    out.y = line.baseline - g.yOffset;
                    // Clusters count from the paragraph; adding its start gives an index into the
                    // whole plain text, as the colours need.
                    out.sourceIndex = static_cast<uint32_t>(paragraphStart + g.cluster);
                    out.color = colours[out.sourceIndex];
                    out.line = lineIndex;
                    layout.glyphs.push_back(out);
                    pen += g.advance;
                }
            }
            line.width = pen;
            line.glyphCount = static_cast<int>(layout.glyphs.size()) - line.firstGlyph;
            layout.width = std::max(layout.width, line.width);
            layout.lines.push_back(line);
        }
        paragraphStart = paragraphEnd + 1;
    }

    // Without a maximum width, lines are aligned within the widest of them.
    const float box = style.maxWidth > 0 ? style.maxWidth : layout.width;
    for (TextLine& line : layout.lines) {
        switch (style.alignment) {
            case TextAlignment::left: line.x = 0; break;
            case TextAlignment::center: line.x = (box - line.width) * 0.5f; break;
            case TextAlignment::right: line.x = box - line.width; break;
        }
        // Glyph x was relative to its line until here.
        for (int i = 0; i < line.glyphCount; ++i) layout.glyphs[static_cast<size_t>(line.firstGlyph + i)].x += line.x;
    }
    // There is at least one line, so the subtraction does not wrap; three lines give ascent,
    // descent and two line advances.
    layout.height = ascent + descent + static_cast<float>(layout.lines.size() - 1) * lineAdvance;
    return layout;
}

TextLayout LayoutText(const FontSet& fonts, std::u32string_view text, const TextStyle& style) {
    if (style.richText) return LayoutText(fonts, ParseRichText(text), style);
    return LayoutText(fonts, RichText{std::u32string(text), {}}, style);
}

TextLayout LayoutText(const FontSet& fonts, std::string_view utf8, const TextStyle& style) {
    // Source indices in the result count decoded code points, after tags are removed when rich
    // text is on, and not UTF-8 bytes.
    return LayoutText(fonts, std::u32string_view(DecodeUtf8(utf8)), style);
}

TextLayout LayoutText(const FontSet& fonts, std::string_view utf8, float pixelSize, float maxWidth,
                      TextAlignment alignment, float lineSpacing) {
    // Style fields not named here, such as colour, direction and rich text, keep the defaults of
    // TextStyle.
    return LayoutText(fonts, utf8,
                      TextStyle{.pixelSize = pixelSize, .maxWidth = maxWidth, .alignment = alignment,
                                .lineSpacing = lineSpacing});
}

TextLayout LayoutText(const FontSet& fonts, std::u32string_view text, float pixelSize, float maxWidth,
                      TextAlignment alignment, float lineSpacing) {
    return LayoutText(fonts, text,
                      TextStyle{.pixelSize = pixelSize, .maxWidth = maxWidth, .alignment = alignment,
                                .lineSpacing = lineSpacing});
}

// Makes the quads in glyph order. Find may rasterise glyphs and add pages on the way, so the dirty
// pages have to be uploaded after this call and before drawing.
std::vector<GlyphQuad> BuildQuads(const TextLayout& layout, GlyphAtlas& atlas) {
    std::vector<GlyphQuad> quads;
    quads.reserve(layout.glyphs.size());
    for (const PositionedGlyph& g : layout.glyphs) {
        const AtlasGlyph& entry = atlas.Find(g.key);
        // Blank glyphs such as spaces have no page and need no quad; their advance is already part
        // of the layout.
        if (entry.page < 0) continue;
        GlyphQuad q;
        q.page = entry.page;
        // Rounding the pen lines the bitmap up with whole pixels, so it is not blurred by
        // filtering. With x at 10.4, a bearing of 2 and a width of 8, the quad runs from 12 to 20.
        q.x0 = std::round(g.x) + static_cast<float>(entry.bearingX);
        q.y0 = std::round(g.y) - static_cast<float>(entry.bearingY);
        q.x1 = q.x0 + static_cast<float>(entry.width);
        q.y1 = q.y0 + static_cast<float>(entry.height);
        q.u0 = entry.u0, q.v0 = entry.v0, q.u1 = entry.u1, q.v1 = entry.v1;
        q.color = g.color;
        quads.push_back(q);
    }
    return quads;
}

}  // namespace engine
