/*
 * Makes the trigger-driven scale animator and the keyframe clip player known to the given
 * registry.
 */
#include "engine/anim/anim_components.h"

#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/scene/registry.h"

namespace engine {

void RegisterAnimComponents(ComponentRegistry& registry) {
    registry.Register<Animator>();
    registry.Register<ClipPlayer>();
}

}  // namespace engine
