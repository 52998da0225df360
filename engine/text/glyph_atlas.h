#pragma once
// Glyph bitmaps packed into square RGBA pages (white, alpha = coverage), rasterised the first time a
// glyph is asked for. A renderer uploads the pages that are dirty and then marks them clean.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace engine {

class FontFace;

/// One glyph of one face at one whole pixel size.
struct GlyphKey {
    const FontFace* face = nullptr;
    uint32_t glyphIndex = 0;
    int pixelSize = 0;
    bool operator==(const GlyphKey&) const = default;
};

struct GlyphKeyHash {
    size_t operator()(const GlyphKey& k) const {
        const size_t h = std::hash<const void*>()(k.face);
        return h ^ (std::hash<uint64_t>()((static_cast<uint64_t>(k.glyphIndex) << 16) ^
                                          static_cast<uint64_t>(k.pixelSize)) +
                    0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
    }
};

/// Where a glyph sits in the atlas. `page` is -1 for a blank glyph (nothing to draw).
/// x, y, width, height are pixels inside the page; u0, v0 (top left) to u1, v1 (bottom right) are the
/// same rectangle in 0..1 texture coordinates, v growing downwards with the rows. The bearings place
/// the bitmap relative to the pen: left edge = pen x + bearingX, top edge = baseline - bearingY.
struct AtlasGlyph {
    int page = -1;
    int x = 0, y = 0, width = 0, height = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int bearingX = 0, bearingY = 0;
};

/// Rows top to bottom, 4 bytes per pixel (R, G, B, A). The dirty rectangle covers every pixel written
/// since the page was last marked clean.
struct AtlasPage {
    int size = 0;
    std::vector<uint8_t> rgba;
    bool dirty = false;
    int dirtyX0 = 0, dirtyY0 = 0, dirtyX1 = 0, dirtyY1 = 0;
};

class GlyphAtlas {
public:
    /// `pageSize` is the width and height of every page, in pixels.
    explicit GlyphAtlas(int pageSize = 1024);

    /// The glyph's place, rasterising and packing it on first use. The reference stays valid until
    /// Clear(). A glyph larger than a page is a caller's mistake: asserts, and comes back blank.
    const AtlasGlyph& Find(const GlyphKey& key);

    int PageSize() const { return pageSize_; }
    int PageCount() const { return static_cast<int>(pages_.size()); }
    const AtlasPage& Page(int index) const { return pages_.at(static_cast<size_t>(index)); }
    size_t GlyphCount() const { return glyphs_.size(); }

    /// Indices of the pages written since they were last marked clean.
    std::vector<int> DirtyPages() const;
    void MarkClean(int page);

    /// Drops every glyph and page (for instance before the faces it refers to are released).
    void Clear();

private:
    struct Shelf {
        int y = 0, height = 0, x = 0;
    };
    struct PagePacking {
        std::vector<Shelf> shelves;
        int bottom = 0;
    };

    bool Place(int page, int width, int height, int& x, int& y);
    int AddPage();

    int pageSize_;
    std::vector<AtlasPage> pages_;
    std::vector<PagePacking> packing_;
    std::unordered_map<GlyphKey, AtlasGlyph, GlyphKeyHash> glyphs_;
};

}  // namespace engine
