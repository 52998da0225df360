/*
 * Fills the caller's registry, passing it by reference through one helper per subsystem;
 * AudioSource is registered directly.
 */
#include "engine/content/engine_components.h"

#include "engine/anim/anim_components.h"
#include "engine/audio/source/audio_source.h"
#include "engine/physics/physics_components.h"
#include "engine/render/scene/scene_components.h"
#include "engine/scene/registry.h"
#include "engine/ui/ui_components.h"

namespace engine {

// A component type that never reaches the registry is unknown to content, and strict loading fails
// on it.
void RegisterEngineComponents(ComponentRegistry& registry) {
    registry.Register<AudioSource>();
    RegisterAnimComponents(registry);
    RegisterPhysicsComponents(registry);
    RegisterUiComponents(registry);
    RegisterRenderComponents(registry);
}

}  // namespace engine
