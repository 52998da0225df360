/*
 * Hands an image's fields to the visitor, the shared graphic ones first, with fillAmount bound to
 * a range.
 */
#include "engine/ui/image.h"

namespace engine {

void Image::Describe(FieldVisitor& v) {
    DescribeGraphic(v);
    v.Field("sprite", sprite);
    v.Field("fillAmount", fillAmount, kShareRange);
    v.Field("fillMethod", fillMethod);
    v.Field("fillOrigin", fillOrigin);
    v.Field("fillClockwise", fillClockwise);
    v.Field("preserveAspect", preserveAspect);
}

}  // namespace engine
