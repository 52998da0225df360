#pragma once
// A hook on the quads a widget draws: a component deriving from UiQuadEffect, on the same object as
// an image or a label, is handed that widget's quads right after they are built and may change them
// (colour them by position for a gradient, for example).
#include <span>

#include "engine/render/frame_data.h"
#include "engine/scene/component.h"

namespace engine {

class UiQuadEffect : public Component {
public:
    /// `quads` are in window pixels (origin top-left, y down), in drawing order. Called only while
    /// the effect is enabled.
    virtual void ModifyQuads(std::span<UiQuad> quads) = 0;
};

}  // namespace engine
