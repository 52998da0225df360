/*
 * Sizes a text's background by its character count and fits the label inside it, keeping the width
 * difference measured at the first tick.
 */
#include "game/track/auto_scale_ui_label.h"

#include "engine/scene/object.h"
#include "engine/text/utf8.h"

void AutoScaleUILabel::Describe(engine::FieldVisitor& v) {
    v.Field("widthStart", widthStart);
    v.Field("widthPerUnit", widthPerUnit);
    v.Field("background", background);
}

engine::UiRect* AutoScaleUILabel::LabelRect() const { return object().GetComponent<engine::UiRect>(); }

void AutoScaleUILabel::OnFirstTick() {
    myText = object().GetComponent<engine::Label>();
    const engine::UiRect* back = background.get();
    const engine::UiRect* own = LabelRect();
    // Stays 0 if either rectangle is missing, which makes both equally wide.
    if (back && own) deltaWidth = back->sizeDelta.x - own->sizeDelta.x;
}

void AutoScaleUILabel::OnFrame() {
    const engine::Label* label = myText.get();
    engine::UiRect* back = background.get();
    if (!label || !back || label->text.empty()) return;
    const float characters = static_cast<float>(engine::DecodeUtf8(label->text).size());
    // Computed afresh, so nothing accumulates: 10 characters give 100 + 10 * 7 = 170, and a
    // difference of 20 leaves the label 150.
    back->sizeDelta.x = widthStart + characters * widthPerUnit;
    if (engine::UiRect* own = LabelRect()) own->sizeDelta = {back->sizeDelta.x - deltaWidth, back->sizeDelta.y};
}
