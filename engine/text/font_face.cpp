#include "engine/text/font_face.h"

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/text/font_face_internal.h"

namespace engine {

FontFace::Impl::~Impl() {
    if (hbFont) hb_font_destroy(hbFont);
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
}

FontFace::~FontFace() = default;

namespace {

std::string Describe(const std::string& path, int faceIndex, const std::string& why) {
    return "font file '" + path + "' (face " + std::to_string(faceIndex) + "): " + why;
}

// What a face that could not be opened measures: the proportions of a usual Latin face.
constexpr FontMetrics kPlaceholderMetrics{1000, 800, -200, 1200};

// Opens the FreeType face and the HarfBuzz font; the reason when that fails, else empty.
std::string OpenFace(FontFace::Impl& impl, const std::string& path, int faceIndex) {
    if (FT_New_Face(impl.library, path.c_str(), faceIndex, &impl.face) != 0) {
        impl.face = nullptr;
        return "the face cannot be opened";
    }
    if (!FT_IS_SCALABLE(impl.face)) return "not a scalable font";
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str());
    if (!blob) return "cannot be mapped for shaping";
    hb_face_t* hbFace = hb_face_create(blob, static_cast<unsigned>(faceIndex));
    hb_blob_destroy(blob);
    impl.hbFont = hb_font_create(hbFace);
    hb_face_destroy(hbFace);
    const int upem = impl.face->units_per_EM;
    hb_font_set_scale(impl.hbFont, upem, upem);
    return {};
}

}  // namespace

FontLoadResult FontFace::Load(const std::string& path, int faceIndex) {
    auto fail = [&](const std::string& why) { return FontLoadResult{nullptr, Describe(path, faceIndex, why)}; };
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return fail("not found");
    if (!std::ifstream(path, std::ios::binary).good()) return fail("cannot be read");
    if (faceIndex < 0) return fail("negative face index");

    auto impl = std::make_unique<Impl>();
    // One FreeType library per face keeps faces independent of each other (no shared global state).
    if (FT_Init_FreeType(&impl->library) != 0) return fail("FreeType could not start");
    // Face index -1 only reads the file's header and its face count: a small part of opening a
    // face, which waits for the face's first use.
    FT_Face probe = nullptr;
    if (FT_New_Face(impl->library, path.c_str(), -1, &probe) != 0) return fail("not a font file FreeType can read");
    const FT_Long faceCount = probe->num_faces;
    FT_Done_Face(probe);
    if (faceIndex >= faceCount) {
        return fail("the file has only " + std::to_string(faceCount) + " face(s)");
    }

    std::shared_ptr<FontFace> font(new FontFace());
    font->path_ = path;
    font->faceIndex_ = faceIndex;
    font->impl_ = std::move(impl);
    return FontLoadResult{std::move(font), {}};
}

void FontFace::Open() const {
    std::call_once(openOnce_, [this] {
        Impl& impl = *impl_;
        const std::string why = OpenFace(impl, path_, faceIndex_);
        if (why.empty()) {
            name_ = std::string(impl.face->family_name ? impl.face->family_name : "") +
                    (impl.face->style_name ? std::string(" ") + impl.face->style_name : std::string());
            metrics_ = {impl.face->units_per_EM, impl.face->ascender, impl.face->descender, impl.face->height};
        } else {
            if (impl.face) FT_Done_Face(impl.face);
            impl.face = nullptr;
            // HarfBuzz's empty font shapes every code point as glyph 0 with no advance.
            impl.hbFont = hb_font_get_empty();
            metrics_ = kPlaceholderMetrics;
            Log::Error(Describe(path_, faceIndex_, why) + "; its text falls back to the other faces of its set");
        }
        opened_.store(true, std::memory_order_release);
    });
}

uint32_t FontFace::GlyphIndex(char32_t codePoint) const {
    const Impl& impl = Opened();
    return impl.face ? FT_Get_Char_Index(impl.face, static_cast<FT_ULong>(codePoint)) : 0;
}

GlyphBitmap FontFace::Rasterize(uint32_t glyphIndex, int pixelSize) const {
    GlyphBitmap out;
    Impl& impl = Opened();
    if (!impl.face || pixelSize <= 0 || glyphIndex >= static_cast<uint32_t>(impl.face->num_glyphs)) return out;
    if (impl.pixelSize != pixelSize) {
        if (FT_Set_Pixel_Sizes(impl.face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return out;
        impl.pixelSize = pixelSize;
    }
    // Light hinting moves outlines only vertically, so bitmaps keep the unhinted advances the
    // shaper lays out with.
    if (FT_Load_Glyph(impl.face, glyphIndex, FT_LOAD_TARGET_LIGHT) != 0) return out;
    FT_GlyphSlot slot = impl.face->glyph;
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return out;
    const FT_Bitmap& bitmap = slot->bitmap;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.bearingX = slot->bitmap_left;
    out.bearingY = slot->bitmap_top;
    out.coverage.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
    for (int y = 0; y < out.height; ++y) {
        const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
        uint8_t* dst = out.coverage.data() + static_cast<size_t>(y) * static_cast<size_t>(out.width);
        for (int x = 0; x < out.width; ++x) {
            if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
                dst[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
            } else {
                dst[x] = row[x];
            }
        }
    }
    return out;
}

}  // namespace engine
