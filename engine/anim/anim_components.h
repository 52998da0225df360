#pragma once
// Registers the animation component types that content may name: Animator and ClipPlayer.
namespace engine {
class ComponentRegistry;
void RegisterAnimComponents(ComponentRegistry& registry);
}  // namespace engine
