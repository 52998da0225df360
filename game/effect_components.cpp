/*
 * Adds the effect component types to the registry it is given, as one group of
 * RegisterGameComponents.
 */
#include "game/effect_components.h"

#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "game/hero/change_height_fog.h"
#include "game/hero/check_use_skis.h"
#include "game/hero/hero_effect.h"
#include "game/hero/play_sparks_skis.h"
#include "game/hero/skis_controller.h"
#include "game/track/particle_stream.h"
#include "game/track/world_effect_components.h"
#include "game/ui/effect_add_point.h"

void RegisterEffectComponents(engine::ComponentRegistry& registry) {
    registry.Register<EffectAddPoint>();
    registry.Register<ParticleStream>();
    registry.Register<HeroEffect>();
    registry.Register<SkisController>();
    registry.Register<PlaySparksSkis>();
    registry.Register<CheckUseSkis>();
    registry.Register<ChangeHeightFog>();
    // The world effects keep their own list. They are reached only through this call here, so
    // registering them again beside this group would repeat them.
    RegisterWorldEffectComponents(registry);
}
