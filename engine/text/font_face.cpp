#include "engine/text/font_face.h"

#include <filesystem>
#include <fstream>

#include "engine/text/font_face_internal.h"

namespace engine {

FontFace::Impl::~Impl() {
    if (hbFont) hb_font_destroy(hbFont);
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
}

FontFace::~FontFace() = default;

FontLoadResult FontFace::Load(const std::string& path, int faceIndex) {
    auto fail = [&](const std::string& why) {
        return FontLoadResult{nullptr, "font file '" + path + "' (face " + std::to_string(faceIndex) + "): " + why};
    };
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return fail("not found");
    if (!std::ifstream(path, std::ios::binary).good()) return fail("cannot be read");
    if (faceIndex < 0) return fail("negative face index");

    std::shared_ptr<FontFace> font(new FontFace());
    font->impl_ = std::make_unique<Impl>();
    Impl& impl = *font->impl_;
    // One FreeType library per face keeps faces independent of each other (no shared global state).
    if (FT_Init_FreeType(&impl.library) != 0) return fail("FreeType could not start");

    FT_Face probe = nullptr;
    if (FT_New_Face(impl.library, path.c_str(), -1, &probe) != 0) return fail("not a font file FreeType can read");
    const FT_Long faceCount = probe->num_faces;
    FT_Done_Face(probe);
    if (faceIndex >= faceCount) {
        return fail("the file has only " + std::to_string(faceCount) + " face(s)");
    }
    if (FT_New_Face(impl.library, path.c_str(), faceIndex, &impl.face) != 0) return fail("the face cannot be opened");
    if (!FT_IS_SCALABLE(impl.face)) return fail("not a scalable font");

    hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str());
    if (!blob) return fail("cannot be mapped for shaping");
    hb_face_t* hbFace = hb_face_create(blob, static_cast<unsigned>(faceIndex));
    hb_blob_destroy(blob);
    impl.hbFont = hb_font_create(hbFace);
    hb_face_destroy(hbFace);
    const int upem = impl.face->units_per_EM;
    hb_font_set_scale(impl.hbFont, upem, upem);

    font->path_ = path;
    font->faceIndex_ = faceIndex;
    font->name_ = std::string(impl.face->family_name ? impl.face->family_name : "") +
                  (impl.face->style_name ? std::string(" ") + impl.face->style_name : std::string());
    font->metrics_.unitsPerEm = upem;
    font->metrics_.ascender = impl.face->ascender;
    font->metrics_.descender = impl.face->descender;
    font->metrics_.lineHeight = impl.face->height;
    return FontLoadResult{std::move(font), {}};
}

uint32_t FontFace::GlyphIndex(char32_t codePoint) const {
    return FT_Get_Char_Index(impl_->face, static_cast<FT_ULong>(codePoint));
}

GlyphBitmap FontFace::Rasterize(uint32_t glyphIndex, int pixelSize) const {
    GlyphBitmap out;
    if (pixelSize <= 0 || glyphIndex >= static_cast<uint32_t>(impl_->face->num_glyphs)) return out;
    if (impl_->pixelSize != pixelSize) {
        if (FT_Set_Pixel_Sizes(impl_->face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return out;
        impl_->pixelSize = pixelSize;
    }
    // Light hinting moves outlines only vertically, so bitmaps keep the unhinted advances the
    // shaper lays out with.
    if (FT_Load_Glyph(impl_->face, glyphIndex, FT_LOAD_TARGET_LIGHT) != 0) return out;
    FT_GlyphSlot slot = impl_->face->glyph;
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
