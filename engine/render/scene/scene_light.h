#pragma once
// The scene's light: one directional light plus ambient, shining along its object's +z (turn the
// object to aim it). One per scene: when several are active the first made wins; with none the
// render system uses DirectionalLight's defaults.
//
// Content fields:
//   color      the light's colour (default warm white)
//   intensity  multiplies `color` (default 1)
//   ambient    what every lit surface gets whatever way it faces
#include "engine/render/frame_data.h"
#include "engine/render/scene/live_list.h"
#include "engine/scene/component.h"

namespace engine {

class SceneLight : public Component {
    TRAMBOLT_COMPONENT(SceneLight)
public:
    Color color{0.75f, 0.75f, 0.72f, 1};
    float intensity = 1;
    Color ambient{0.45f, 0.45f, 0.5f, 1};

    void Describe(FieldVisitor& v) override;
    void OnCreate() override;
    void OnDestroyed() override;

    /// The light as the renderer takes it, from the object's current rotation.
    DirectionalLight Light() const;

private:
    render_scene::Membership<SceneLight> membership_;
};

}  // namespace engine
