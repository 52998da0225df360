#include "game/assets/game_sounds.h"

#include <deque>

#include "engine/audio/source/sound_clip.h"
#include "engine/audio/synth.h"
#include "engine/audio/synth_recipes.h"
#include "engine/scene/assets.h"

void RegisterGameSounds() {
    // Made once per process; the registry holds plain pointers, so the clips stay here.
    static std::deque<engine::SoundClip> clips;
    if (!clips.empty()) return;
    for (std::string_view name : engine::StockRecipeNames()) {
        auto recipe = engine::StockRecipe(name);
        if (!recipe) continue;
        engine::SoundClip& clip = clips.emplace_back();
        clip.name = std::string(name);
        clip.samples = engine::Synthesize(*recipe);
        clip.length = clip.samples ? static_cast<float>(clip.samples->Length()) : 0.0f;
        engine::AssetRegistry::Global().Add(&clip, clip.name);
    }
}
