#pragma once
// The in-run effects: the score-gain effect, the flight's speed lines, the effects played at the hero
// (revival, hoverboard breaking) and the hoverboard model's data and sparks.
namespace engine {
class ComponentRegistry;
}

/// EffectAddPoint, ParticleStream, HeroEffect, SkisController and PlaySparksSkis.
void RegisterEffectComponents(engine::ComponentRegistry& registry);
