/*
 * Prepares a world for its first scene in a fixed order: types, then assets, text and clips, then
 * the templates that may refer to them. The first failing step returns false and skips the rest,
 * but what was registered before it stays registered.
 */
#include "game/game_content.h"

#include <memory>

#include "engine/anim/animation_system.h"
#include "engine/anim/clip_loader.h"
#include "engine/content/content_library.h"
#include "engine/content/engine_components.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "game/assets/game_fonts.h"
#include "game/assets/game_sounds.h"
#include "game/game_components.h"
#include "game/hero/hero_content_check.h"
#include "game/state/modules.h"
#include "game/text/all_languages.h"

// LoadGameContent does not add these systems, so the caller has to make both calls.
void AddGameSystems(engine::World& world) {
    world.AddSystem(std::make_unique<engine::PhysicsWorld>());
    world.AddSystem(std::make_unique<engine::AnimationSystem>());
}

bool LoadGameContent(engine::World& world, engine::ContentLibrary& content, std::string& error) {
    auto& registry = engine::ComponentRegistry::Global();
    engine::RegisterEngineComponents(registry);
    RegisterGameComponents(registry);
    // The sounds come first: RegisterGameAssets then registers these rather than load the default folder's.
    if (!RegisterGameSounds(content.root(), error)) return false;
    RegisterGameAssets();
    if (!RegisterGameFonts(content.root(), error)) return false;
    if (!AllLanguages::Load(AllLanguages::FileIn(content.root()), {Modules::coinBonusInvite}, error)) return false;
    if (!engine::LoadClips(content.root() / "clips", error)) return false;
    if (!content.LoadTemplates(world, error)) return false;
    // Runs after LoadTemplates because it examines the loaded content.
    if (!HeroContent::Check(content, error)) return false;
    // Reached only when every step has succeeded, so a failed load never installs the builder.
    content.InstallSceneBuilder(world);
    return true;
}
