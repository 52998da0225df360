#pragma once
// Private to engine/text: the FreeType and HarfBuzz objects behind a FontFace.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include "engine/text/font_face.h"

namespace engine {

struct FontFace::Impl {
    /// Made when the face loads; `face` and `hbFont` when it opens (FontFace::Open).
    FT_Library library = nullptr;
    /// Null when the face could not be opened.
    FT_Face face = nullptr;
    /// The raster size last set on `face`, so repeated glyphs of one size skip FT_Set_Pixel_Sizes.
    int pixelSize = 0;
    /// Shaping font at a scale of one unit per font unit: shaping does not depend on the pixel size.
    /// HarfBuzz's empty font (no glyphs, zero advances) when the face could not be opened.
    hb_font_t* hbFont = nullptr;

    ~Impl();
};

}  // namespace engine
