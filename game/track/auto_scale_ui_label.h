#pragma once
// A label whose background grows with its text. At the first tick the label on the same object is
// taken and the difference between the background's width and the label's is measured. Each frame,
// while the label has a text, the background becomes `widthStart` + characters * `widthPerUnit` wide
// (its height kept), and the label as wide as the background less that difference and as high as the
// background. Characters are counted as code points. Both rectangles are sized by their sizeDelta
// (anchors that meet), as the buttons' labels are.
#include "engine/scene/component.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_rect.h"

class AutoScaleUILabel : public engine::Component {
    TRAMBOLT_COMPONENT(AutoScaleUILabel)
public:
    float widthStart = 100;  ///< background width with an empty text
    float widthPerUnit = 7;  ///< added per character
    engine::ComponentRef<engine::UiRect> background;

    engine::ComponentRef<engine::Label> myText;  ///< found on the object at the first tick
    float deltaWidth = 0;                        ///< background width less label width

    void Describe(engine::FieldVisitor& v) override;
    void OnFirstTick() override;
    void OnFrame() override;

private:
    engine::UiRect* LabelRect() const;
};
