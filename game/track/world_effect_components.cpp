/*
 * Hands nine component types to one registry and keeps no state of its own. Register takes the
 * type as a template argument, so a new world effect needs both its include and its own line here
 * before content can name it.
 */
#include "game/track/world_effect_components.h"

#include "engine/scene/registry.h"
#include "game/track/auto_scale_ui_label.h"
#include "game/track/change_light_fence.h"
#include "game/track/curved_controller.h"
#include "game/track/destroy_particle.h"
#include "game/track/disable_me.h"
#include "game/track/rotate_particle_speed.h"
#include "game/track/rotate_quads.h"
#include "game/track/rotate_sky_box.h"

void RegisterWorldEffectComponents(engine::ComponentRegistry& registry) {
    registry.Register<CurvedController>();
    registry.Register<ChangeLightFence>();
    registry.Register<RotateSkyBox>();
    registry.Register<RotateQuads>();
    registry.Register<RotateParticleSpeed>();
    registry.Register<DestroyParticle>();
    registry.Register<DisableMe>();
    registry.Register<AutoDisableMe>();
    registry.Register<AutoScaleUILabel>();
}
