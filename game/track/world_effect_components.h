#pragma once
// Registers the world effects, so that content may name them: the wobble of the curved world, fence
// lights, the turning sky, spinning props, self-destroying effects, objects that switch themselves off
// and the label whose background grows with its text.
namespace engine {
class ComponentRegistry;
}

void RegisterWorldEffectComponents(engine::ComponentRegistry& registry);
