#pragma once
// Everything the game needs before its first scene is built, in one place for the game and its tests:
// the world's systems, the component types, the sounds, sprites and fonts, the text table, the clips and
// the templates.
#include <string>

namespace engine {
class World;
class ContentLibrary;
}  // namespace engine

/// Adds the physics and animation systems to `world`.
void AddGameSystems(engine::World& world);
/// Registers the game's types and assets and reads the content's fonts, clips and templates into `world`;
/// then `world` builds scenes from `content`. False with a message naming the broken file otherwise.
bool LoadGameContent(engine::World& world, engine::ContentLibrary& content, std::string& error);
