#pragma once
// RowStack: on a scrolled list's content, keeps the shown children one under the other from the
// top, `spacing` apart, each at its own height (sizeDelta.y; rows are anchored to the top), and
// makes the content as tall as they are together, so a row folding open pushes the rows below it
// down and lengthens the scroll. It runs each frame, after the steps that fold the rows.
#include "engine/scene/component.h"

class RowStack : public engine::Component {
    TRAMBOLT_COMPONENT(RowStack)
public:
    float spacing = 0;
    float padding = 0;  ///< above the first row and below the last

    void Describe(engine::FieldVisitor& v) override;
    void OnFirstTick() override { Stack(); }
    void OnFrame() override { Stack(); }

    void Stack();
};
