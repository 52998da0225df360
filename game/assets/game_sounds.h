#pragma once
// The game's sounds: one clip per recipe of content/sounds.json (sound_recipe_loader.h), with its
// length known at start and its samples synthesised when a mixer first plays it (a headless run
// synthesises none), registered as "sound" assets under the recipe's name ("EatCoin", "BackgroundMusic", ...),
// for content to refer to.
#include <deque>
#include <filesystem>
#include <string>

#include "engine/audio/source/sound_clip.h"

/// Reads sounds.json from the content folder, makes a clip of every recipe (SoundClip::SetRecipe: the
/// length now, the samples on first use) and registers the clips in the global AssetRegistry. Each
/// file is read once per process; a later call for the same
/// file only registers its clips again. False with an error naming the file, the recipe and the field
/// (see ParseSoundRecipes) when the file is missing or broken; nothing is registered then and the game
/// refuses to start.
bool RegisterGameSounds(const std::filesystem::path& contentFolder, std::string& error);

/// Registers the clips of the last successful RegisterGameSounds(folder, error) again (after the
/// registry was cleared, say). Before any, loads them from engine::DefaultContentFolder(), logging the
/// error when that fails: content that names a sound then fails to load, naming the missing sound.
void RegisterGameSounds();

/// The clips of the last successful load, in file order; null before one.
const std::deque<engine::SoundClip>* LoadedGameSounds();

/// Synthesises every clip of the last successful load now, on the calling thread, the game's
/// music first: a thread can do it while the loading scene shows, so that no frame waits for a
/// sound's first play. Safe beside the game thread (SoundClip::Samples).
void SynthesizeGameSounds();
