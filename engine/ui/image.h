#pragma once
// A UI image: a sprite (or a flat colour without one) drawn in its rectangle, optionally filled only
// in part. Hidden with Component::SetEnabled(false) (it then neither draws nor takes the pointer).
//
// Fill: `fillAmount` 0..1 of the image is drawn (the whole image at 1):
//   horizontal  from the left edge (fillOrigin 0) or the right edge (1)
//   vertical    from the bottom edge (fillOrigin 0) or the top edge (1)
//   radial360   a sector swept from the bottom (fillOrigin 0), right (1), top (2) or left (3) of
//               the centre, clockwise or not
// The sprite's texture is cut with the rectangle, so a half-filled bar shows the left half of its
// sprite rather than the whole sprite squeezed.
#include <string_view>

#include "engine/scene/fields.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace engine {

enum class FillMethod { horizontal, vertical, radial360 };
template <>
struct EnumNames<FillMethod> {
    static constexpr std::string_view names[] = {"horizontal", "vertical", "radial360"};
};

class Image final : public Graphic {
    TRAMBOLT_COMPONENT(Image)
public:
    /// None draws a flat rectangle of the colour.
    AssetRef<Sprite> sprite;
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    /// Draws the sprite at its own aspect, as large as fits and centred in the rectangle.
    bool preserveAspect = false;

    void Describe(FieldVisitor& v) override;
    void SetSprite(Sprite* s) { sprite.Set(s ? s->name : std::string(), s); }
};

}  // namespace engine
