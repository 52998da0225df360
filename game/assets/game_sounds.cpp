#include "game/assets/game_sounds.h"

#include <map>

#include "engine/audio/synth.h"
#include "engine/content/content_library.h"
#include "engine/core/log.h"
#include "engine/scene/assets.h"
#include "game/assets/sound_recipe_loader.h"

namespace {

// Clips by the file they came from. The registry holds plain pointers, so every set made stays for the
// whole process; the deques keep their elements in place.
std::map<std::filesystem::path, std::deque<engine::SoundClip>>& LoadedSets() {
    static std::map<std::filesystem::path, std::deque<engine::SoundClip>> sets;
    return sets;
}

std::deque<engine::SoundClip>* lastLoaded = nullptr;

void Register(std::deque<engine::SoundClip>& clips) {
    for (engine::SoundClip& clip : clips) engine::AssetRegistry::Global().Add(&clip, clip.name);
}

}  // namespace

bool RegisterGameSounds(const std::filesystem::path& contentFolder, std::string& error) {
    const std::filesystem::path file = (contentFolder / "sounds.json").lexically_normal();
    auto& sets = LoadedSets();
    auto found = sets.find(file);
    if (found == sets.end()) {
        std::vector<engine::SynthRecipe> recipes;
        if (!ReadSoundRecipes(file, recipes, error)) return false;
        std::deque<engine::SoundClip> clips;
        for (const engine::SynthRecipe& recipe : recipes) {
            engine::SoundClip& clip = clips.emplace_back();
            clip.name = recipe.name;
            // Only the length now; the samples when a mixer first plays the clip.
            clip.SetRecipe(recipe);
        }
        found = sets.emplace(file, std::move(clips)).first;
    }
    Register(found->second);
    lastLoaded = &found->second;
    return true;
}

void RegisterGameSounds() {
    if (lastLoaded) {
        Register(*lastLoaded);
        return;
    }
    std::string error;
    if (!RegisterGameSounds(engine::DefaultContentFolder(), error)) engine::Log::Error("sounds: " + error);
}

const std::deque<engine::SoundClip>* LoadedGameSounds() { return lastLoaded; }

void SynthesizeGameSounds() {
    const std::deque<engine::SoundClip>* clips = LoadedGameSounds();
    if (!clips) return;
    // The music (content/sounds.json's "BackgroundMusic") plays from the menu's first frame on;
    // the rest when the player does something.
    for (const engine::SoundClip& clip : *clips)
        if (clip.name == "BackgroundMusic") clip.Samples();
    for (const engine::SoundClip& clip : *clips) clip.Samples();
}
