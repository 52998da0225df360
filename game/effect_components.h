#pragma once
// The in-run effects: the score-gain effect, the flight's speed lines, the effects played at the hero
// (revival, hoverboard breaking) and the hoverboard model's data and sparks.
namespace engine {
class ComponentRegistry;
}

/// EffectAddPoint, ParticleStream, HeroEffect, SkisController and PlaySparksSkis.
void RegisterEffectComponents(engine::ComponentRegistry& registry);
/// Fills the main page's hooks these effects serve, when empty: showPanelEffectAddPoint, stopParticles
/// (the message "Stop" to the effect) and skisCode (the board model's SkisController.idSkis).
void InstallEffectHooks();
