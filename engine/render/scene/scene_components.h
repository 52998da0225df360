#pragma once
// Registers the render component types that content may name: MeshRenderer, Camera, SceneLight,
// WorldBend.
namespace engine {
class ComponentRegistry;
void RegisterRenderComponents(ComponentRegistry& registry);
}  // namespace engine
