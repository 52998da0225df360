/*
 * Hands the caller's registry the four render component types, whose full definitions come from
 * the headers included here.
 */
#include "engine/render/scene/scene_components.h"

#include "engine/render/scene/camera.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/render/scene/scene_light.h"
#include "engine/render/scene/world_bend.h"
#include "engine/scene/registry.h"

namespace engine {

void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Register<MeshRenderer>();
    registry.Register<Camera>();
    registry.Register<SceneLight>();
    registry.Register<WorldBend>();
}

}  // namespace engine
