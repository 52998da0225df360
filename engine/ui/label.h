#pragma once
// A UI text label: text in a font set, laid out in its rectangle.
//
// "\n" starts a new line; with `wordWrap` lines also break at the rectangle's width. With
// `richText`, colour tags (<color=orange>...</color>, see engine/text/rich_text.h) colour parts of
// the text; the rest takes `color`. Text that does not fit runs over the rectangle's edges. Sizes are
// canvas units (glyphs are rasterised at the size they take on the window). A label with no font
// uses the default font the drawing is given.
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/fields.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"

namespace engine {

/// Where the text block sits in the rectangle.
enum class TextAnchor {
    upperLeft, upperCenter, upperRight,
    middleLeft, middleCenter, middleRight,
    lowerLeft, lowerCenter, lowerRight,
};
template <>
struct EnumNames<TextAnchor> {
    static constexpr std::string_view names[] = {"upperLeft",  "upperCenter",  "upperRight",
                                                 "middleLeft", "middleCenter", "middleRight",
                                                 "lowerLeft",  "lowerCenter",  "lowerRight"};
};

struct LabelLayoutCache;

class Label final : public Graphic {
    TRAMBOLT_COMPONENT(Label)
public:
    std::string text;
    AssetRef<Font> font;
    float fontSize = 24;
    TextAnchor alignment = TextAnchor::middleCenter;
    bool richText = true;
    bool wordWrap = true;
    /// Multiple of the font's line height between baselines.
    float lineSpacing = 1;

    /// Labels do not take the pointer unless content says so (a caption over a button or over the
    /// input surface must not swallow the press).
    Label();
    ~Label() override;

    void Describe(FieldVisitor& v) override;
    void SetText(std::string t) { text = std::move(t); }

    /// The drawing's cache of the laid-out text (rebuilt when anything it depends on changes).
    LabelLayoutCache& LayoutCache();

private:
    std::unique_ptr<LabelLayoutCache> cache_;
};

}  // namespace engine
