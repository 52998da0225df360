/*
 * Walks the active children in order with a running depth `y`, placing rows and then sizing the
 * content.
 */
#include "game/shop/row_stack.h"

#include "engine/scene/fields.h"
#include "engine/scene/object.h"
#include "engine/ui/ui_rect.h"

void RowStack::Describe(engine::FieldVisitor& v) {
    v.Field("spacing", spacing, {0, 10000});
    v.Field("padding", padding, {0, 10000});
}

void RowStack::Stack() {
    float y = padding;
    bool first = true;
    for (engine::Transform* child : object().transform().children()) {
        if (!child->object().activeSelf()) continue;
        auto* row = child->object().GetComponent<engine::UiRect>();
        if (!row) continue;
        // With padding 10, spacing 5 and heights 100 and 50, the rows land at -10 and -115 and the
        // content becomes 175 tall.
        if (!first) y += spacing;
        first = false;
        row->anchoredPosition.y = -y;
        y += row->sizeDelta.y;
    }
    if (auto* content = object().GetComponent<engine::UiRect>()) content->sizeDelta.y = y + padding;
}
