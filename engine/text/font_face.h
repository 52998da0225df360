#pragma once
// One face of a font file (a .ttf, or one face of a .ttc collection), used for shaping and rasterising.
// Faces are loaded once at start and shared (std::shared_ptr) by font sets; a glyph atlas and text
// layouts refer to a face by pointer, so a face must outlive every atlas and layout that used it.
// Loading only checks the file; the face opens its FreeType face and HarfBuzz font the first time
// anything asks for a glyph, a bitmap, shaping, its metrics or its name, so the fallback faces of
// languages not on screen cost nothing. That first opening is thread-safe (a face loaded on the
// loading thread may first be used on the game thread); the rest is not: use a face from one thread
// at a time.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class FontFace;

/// The outcome of loading a face: a face, or an error text that names the file.
struct FontLoadResult {
    std::shared_ptr<const FontFace> face;
    std::string error;
    explicit operator bool() const { return face != nullptr; }
};

/// Vertical metrics in font units (y up: ascender > 0, descender < 0).
struct FontMetrics {
    int unitsPerEm = 0;
    int ascender = 0;
    int descender = 0;
    /// Baseline-to-baseline distance at line spacing 1.
    int lineHeight = 0;
};

/// 8-bit coverage of one rasterised glyph, rows top to bottom, `width` bytes per row.
/// `bearingX` is from the pen position to the bitmap's left edge, `bearingY` from the baseline up to
/// its top edge, both in pixels. A blank glyph (a space) has width and height 0.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int bearingX = 0;
    int bearingY = 0;
    std::vector<uint8_t> coverage;
};

class FontFace {
public:
    /// Loads face `faceIndex` of the file at `path`. A missing, unreadable or non-font file, or a face
    /// index the file does not have, gives an error naming the path. The face itself opens on first
    /// use; if it cannot then (the file changed since, or the face is not scalable), that is logged
    /// once as an error and the face covers no code point, with placeholder metrics, so text falls
    /// back to the set's other faces.
    static FontLoadResult Load(const std::string& path, int faceIndex = 0);

    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& Path() const { return path_; }
    int FaceIndex() const { return faceIndex_; }
    /// Family and style as the file names them, e.g. "DejaVu Sans Book".
    /// Empty for a face that could not be opened.
    const std::string& Name() const {
        Opened();
        return name_;
    }
    /// Never zero, so scales divided by unitsPerEm stay finite even for a face that could not be opened.
    const FontMetrics& Metrics() const {
        Opened();
        return metrics_;
    }

    /// The face's glyph for a code point, 0 when the face does not cover it.
    uint32_t GlyphIndex(char32_t codePoint) const;
    bool HasGlyph(char32_t codePoint) const { return GlyphIndex(codePoint) != 0; }

    /// Rasterises a glyph at a whole pixel size (the em height); a bad index gives a blank bitmap.
    GlyphBitmap Rasterize(uint32_t glyphIndex, int pixelSize) const;

    /// Shaping and raster state, defined in font_face_internal.h for the text library's own use;
    /// opens the face.
    struct Impl;
    Impl& Internal() const { return Opened(); }

private:
    FontFace() = default;
    /// The opened state, opening it on the first call.
    Impl& Opened() const {
        if (!opened_.load(std::memory_order_acquire)) Open();
        return *impl_;
    }
    void Open() const;

    std::string path_;
    int faceIndex_ = 0;
    std::unique_ptr<Impl> impl_;
    // Filled by Open, as is the FreeType face and HarfBuzz font in `impl_`.
    mutable std::string name_;
    mutable FontMetrics metrics_;
    mutable std::once_flag openOnce_;
    /// Set once Open has filled `impl_`: after that, use costs one atomic load.
    mutable std::atomic<bool> opened_{false};
};

}  // namespace engine
