#pragma once
// The in-run effects: the score-gain effect, the flight's speed lines, the effects played at the hero
// (revival, hoverboard breaking), the hoverboard model's data and sparks, the balloon's fog and the
// world effects.
namespace engine {
class ComponentRegistry;
}

/// EffectAddPoint, ParticleStream, HeroEffect, SkisController, PlaySparksSkis, CheckUseSkis,
/// ChangeHeightFog and the world effects (RegisterWorldEffectComponents).
void RegisterEffectComponents(engine::ComponentRegistry& registry);
