/*
 * Describes a label's fields and creates its layout cache on first request, keeping it for the
 * label's lifetime.
 */
#include "engine/ui/label.h"

#include "engine/ui/label_layout_cache.h"

namespace engine {

Label::Label() { raycastTarget = false; }
// Defined here because the unique_ptr needs the complete LabelLayoutCache to delete it.
Label::~Label() = default;

void Label::Describe(FieldVisitor& v) {
    v.Field("text", text);
    v.Field("font", font);
    v.Field("fontSize", fontSize, Range{1, 256});  // pixels: the glyphs are drawn at this size
    DescribeGraphic(v);
    v.Field("alignment", alignment);
    v.Field("richText", richText);
    v.Field("wordWrap", wordWrap);
    v.Field("lineSpacing", lineSpacing);
}

LabelLayoutCache& Label::LayoutCache() {
    if (!cache_) cache_ = std::make_unique<LabelLayoutCache>();
    return *cache_;
}

}  // namespace engine
