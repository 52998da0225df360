#pragma once
// The curved world: while an enabled WorldBend sits on an active object, every camera bends the
// world by its values (scaled by the camera's bendStrength). Switching the object off flattens the
// world. Game code drifts the four values each step within bounds of its own.
//
// With d the distance in front of the camera beyond the bend's start, a vertex is drawn
// verticalBend * d^2 metres lower and horizontalBend * d^2 metres to the camera's right. The
// start is the camera's bendStart plus both biases (metres; never before the camera), so a
// positive bias keeps more of the near world flat.
//
// Content fields: horizontalBend, verticalBend (1/metre, default 0), horizontalBias, verticalBias
// (metres, default 0). With several active, the first made wins.
#include "engine/render/frame_data.h"
#include "engine/render/scene/live_list.h"
#include "engine/scene/component.h"

namespace engine {

class WorldBend : public Component {
    TRAMBOLT_COMPONENT(WorldBend)
public:
    float horizontalBend = 0;
    float verticalBend = 0;
    float horizontalBias = 0;
    float verticalBias = 0;

    void Describe(FieldVisitor& v) override;
    void OnCreate() override;
    void OnDestroyed() override;

    /// The renderer's bend for a camera with that strength and start.
    Bend ForCamera(float bendStrength, float bendStart) const;

private:
    render_scene::Membership<WorldBend> membership_;
};

}  // namespace engine
