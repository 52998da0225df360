#pragma once
// A UI image: a sprite (or a flat colour) drawn in its rectangle, optionally filled only in part.
#include "engine/scene/component.h"

namespace engine {

class Image : public Component {
    TRAMBOLT_COMPONENT(Image)
public:
    Color color{1, 1, 1, 1};
    /// 0..1: how much of the image is drawn, along the fill direction.
    float fillAmount = 1;
    void Describe(FieldVisitor& v) override {
        v.Field("color", color);
        v.Field("fillAmount", fillAmount);
    }
};

}  // namespace engine
