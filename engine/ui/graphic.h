#pragma once
// What images and labels share: a colour, whether the widget takes the pointer, and a tint.
#include "engine/scene/component.h"

namespace engine {

class Graphic : public Component {
public:
    /// The widget's own colour (with alpha), as content sets it.
    Color color{1, 1, 1, 1};
    /// Whether the widget catches the pointer. A widget that does not is looked through.
    bool raycastTarget = true;
    /// Multiplied into `color` when drawn; a button's state colours go here, so that they never
    /// overwrite the colour content or code gave the widget. Not saved or copied.
    Color tint{1, 1, 1, 1};

    /// color x tint.
    Color DrawColor() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }

protected:
    void DescribeGraphic(FieldVisitor& v) {
        v.Field("color", color);
        v.Field("raycastTarget", raycastTarget);
    }
};

}  // namespace engine
