/*
 * Rasterises glyphs on demand and packs them into square pages, filling each page from the top
 * with horizontal shelves. Find is the entry point: on a miss it rasterises, asks Place for a
 * cell, opens a new page when the last one is full, copies the coverage into alpha and grows the
 * page's dirty rectangle. DirtyPages and MarkClean then let a renderer upload just what changed.
 * Pages and their packing state share one index, so they must grow and be cleared together.
 */
#include "engine/text/glyph_atlas.h"

#include "engine/core/check.h"

#include <algorithm>

#include "engine/text/font_face.h"

namespace engine {

namespace {
// Blank pixels around each glyph, so linear filtering never picks up a neighbour.
constexpr int kPadding = 1;
}  // namespace

GlyphAtlas::GlyphAtlas(int pageSize) : pageSize_(pageSize) { Check(pageSize > 0, "GlyphAtlas needs a positive page size"); }

int GlyphAtlas::AddPage() {
    AtlasPage page;
    page.size = pageSize_;
    page.rgba.assign(static_cast<size_t>(pageSize_) * static_cast<size_t>(pageSize_) * 4, 0);
    // Blank pixels are transparent white, so filtering at a glyph's edge fades alpha, not colour.
    for (size_t i = 0; i < page.rgba.size(); i += 4) page.rgba[i] = page.rgba[i + 1] = page.rgba[i + 2] = 255;
    pages_.push_back(std::move(page));
    // Keeps packing_ parallel to pages_, as Place looks up the shelves by page index.
    packing_.emplace_back();
    return static_cast<int>(pages_.size()) - 1;
}

bool GlyphAtlas::Place(int page, int width, int height, int& x, int& y) {
    PagePacking& packing = packing_[static_cast<size_t>(page)];
    // The first shelf tall enough (but not wastefully taller) with room left on it.
    for (Shelf& shelf : packing.shelves) {
        // A shelf accepts glyphs from three quarters of its height up to its full height: one 20
        // pixels high takes cells of 15 to 20, while a cell of 14 opens a shelf of its own.
        if (height <= shelf.height && height * 4 >= shelf.height * 3 && shelf.x + width <= pageSize_) {
            x = shelf.x;
            y = shelf.y;
            shelf.x += width;
            return true;
        }
    }
    // Out-parameters are left untouched on failure, and no shelf is added.
    if (packing.bottom + height > pageSize_ || width > pageSize_) return false;
    // The new shelf's x starts at width because this cell already takes its left end.
    packing.shelves.push_back({packing.bottom, height, width});
    x = 0;
    y = packing.bottom;
    packing.bottom += height;
    return true;
}

const AtlasGlyph& GlyphAtlas::Find(const GlyphKey& key) {
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    AtlasGlyph entry;
    if (key.face != nullptr) {
        const GlyphBitmap bitmap = key.face->Rasterize(key.glyphIndex, key.pixelSize);
        // Bearings are filled in even when nothing is drawn, while page stays -1.
        entry.bearingX = bitmap.bearingX;
        entry.bearingY = bitmap.bearingY;
        const int cellW = bitmap.width + 2 * kPadding;
        const int cellH = bitmap.height + 2 * kPadding;
        const bool fits = Check(cellW <= pageSize_ && cellH <= pageSize_, "glyph larger than an atlas page");
        if (bitmap.width > 0 && bitmap.height > 0 && fits) {
            // Only the newest page is tried; gaps left on earlier pages are not revisited.
            int page = pages_.empty() ? AddPage() : static_cast<int>(pages_.size()) - 1;
            int cellX = 0, cellY = 0;
            if (!Place(page, cellW, cellH, cellX, cellY)) {
                page = AddPage();
                // This cannot fail: the page is empty and the cell was checked against the page
                // size above.
                Place(page, cellW, cellH, cellX, cellY);
            }
            // Taken after any AddPage, since growing pages_ may move the pages and leave an
            // earlier reference dangling.
            AtlasPage& target = pages_[static_cast<size_t>(page)];
            const int gx = cellX + kPadding;
            const int gy = cellY + kPadding;
            for (int row = 0; row < bitmap.height; ++row) {
                for (int col = 0; col < bitmap.width; ++col) {
                    const size_t dst = (static_cast<size_t>(gy + row) * static_cast<size_t>(pageSize_) +
                                        static_cast<size_t>(gx + col)) * 4;
                    target.rgba[dst + 3] =
                        bitmap.coverage[static_cast<size_t>(row) * static_cast<size_t>(bitmap.width) +
                                        static_cast<size_t>(col)];
                }
            }
            // A clean page still holds its old rectangle, so the first write replaces it and later
            // writes widen it.
            if (!target.dirty) {
                target.dirty = true;
                target.dirtyX0 = gx, target.dirtyY0 = gy;
                target.dirtyX1 = gx + bitmap.width, target.dirtyY1 = gy + bitmap.height;
            } else {
                target.dirtyX0 = std::min(target.dirtyX0, gx);
                target.dirtyY0 = std::min(target.dirtyY0, gy);
                target.dirtyX1 = std::max(target.dirtyX1, gx + bitmap.width);
                target.dirtyY1 = std::max(target.dirtyY1, gy + bitmap.height);
            }
            const float inv = 1.0f / static_cast<float>(pageSize_);
            entry.page = page;
            entry.x = gx;
            entry.y = gy;
            entry.width = bitmap.width;
            entry.height = bitmap.height;
            entry.u0 = static_cast<float>(gx) * inv;
            entry.v0 = static_cast<float>(gy) * inv;
            entry.u1 = static_cast<float>(gx + bitmap.width) * inv;
            entry.v1 = static_cast<float>(gy + bitmap.height) * inv;
        }
    }
    // Blank results are cached too, so they are not rasterised again. References to unordered_map
    // elements survive a rehash, which lets callers keep the result while more glyphs are added.
    return glyphs_.emplace(key, entry).first->second;
}

std::vector<int> GlyphAtlas::DirtyPages() const {
    std::vector<int> out;
    for (size_t i = 0; i < pages_.size(); ++i) {
        if (pages_[i].dirty) out.push_back(static_cast<int>(i));
    }
    return out;
}

void GlyphAtlas::MarkClean(int page) {
    if (!Check(page >= 0 && page < PageCount(), "MarkClean: no such atlas page")) return;
    pages_[static_cast<size_t>(page)].dirty = false;
}

void GlyphAtlas::Clear() {
    pages_.clear();
    packing_.clear();
    glyphs_.clear();
}

}  // namespace engine
