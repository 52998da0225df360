/*
 * Checks the game's sounds from recipe file to samples. ParseSoundRecipes and ReadSoundRecipes
 * turn JSON into recipes, RegisterGameSounds puts one clip per recipe in the global asset
 * registry, and a clip makes its samples when Samples is first called. Registry and loaded clips
 * are shared by the whole process, so tests that need clips without samples load the recipe file
 * from a new temporary folder. The SoundRecipes tests cover the parser by itself and compare the
 * content's recipes with the engine's stock ones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

#include "engine/audio/synth_recipes.h"
#include "engine/scene/assets.h"
#include "game/assets/game_sounds.h"
#include "game/assets/sound_recipe_loader.h"
#include "tests/support/json_file.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

const fs::path kContent = fs::path(TRAMBOLT_SOURCE_DIR) / "content";

// Adds to `names` the values of the "audio..." fields under `j` that are names, not object paths.
void CollectSoundNames(const nlohmann::json& j, std::set<std::string>& names) {
    // Walks objects and arrays to any depth; a string, number, bool or null matches neither branch
    // and ends the recursion.
    if (j.is_object()) {
        for (const auto& [key, value] : j.items()) {
            // rfind with position 0 can match at the start alone, so this is a prefix test:
            // "audioJump" counts, "myaudio" does not.
            if (key.rfind("audio", 0) == 0 && value.is_string()) {
                const std::string name = value.get<std::string>();
                // An empty text means that no sound is set. A first character of '.' or '/' marks
                // an object path, which the registry would not know.
                if (!name.empty() && name[0] != '.' && name[0] != '/') names.insert(name);
            }
            // Goes on into the value even when the key matched, since an "audio..." field may hold
            // an object or a list with more such fields.
            CollectSoundNames(value, names);
        }
    } else if (j.is_array()) {
        for (const auto& value : j) CollectSoundNames(value, names);
    }
}

// Every sound name the scenes and templates give a component.
std::set<std::string> SoundNamesInContent() {
    std::set<std::string> names;
    for (const char* folder : {"scenes", "templates"}) {
        for (const auto& entry : fs::recursive_directory_iterator(kContent / folder)) {
            // The recursive iterator also yields folders and files of other kinds, which ReadJson
            // must not be given.
            if (entry.path().extension() != ".json") continue;
            CollectSoundNames(test::ReadJson(entry.path()), names);
        }
    }
    return names;
}

// The content's sounds loaded from a copy in `folder`: a file this process has not loaded yet, so
// its clips are new and none is synthesised. Null, with the failure reported, when it cannot load.
const std::deque<engine::SoundClip>* LoadFreshCopy(const test::TempFolder& folder) {
    // The copy gives the same recipes under another path, and the path is what decides whether a
    // file counts as loaded already.
    fs::copy_file(kContent / "sounds.json", folder.Path() / "sounds.json");
    std::string error;
    if (!RegisterGameSounds(folder.Path(), error)) {
        ADD_FAILURE() << error;
        return nullptr;
    }
    // The clips stay owned by the game's sound code; the caller gets a plain pointer and must not
    // delete it.
    return LoadedGameSounds();
}

// Reads the recipes without registering anything. A failure is reported with EXPECT because ASSERT
// cannot be used in a function that returns a value, so callers go on to check the size or look
// for the names they need.
std::vector<engine::SynthRecipe> ContentRecipes() {
    std::vector<engine::SynthRecipe> recipes;
    std::string error;
    EXPECT_TRUE(ReadSoundRecipes(kContent / "sounds.json", recipes, error)) << error;
    return recipes;
}

TEST(GameSounds, EverySoundTheContentNamesIsRegisteredAndAudible) {
    const std::set<std::string> named = SoundNamesInContent();
    // The scan must be finding the fields: the loading scene alone names over twenty sounds.
    ASSERT_GE(named.size(), 20u);

    std::string error;
    ASSERT_TRUE(RegisterGameSounds(kContent, error)) << error;
    for (const std::string& name : named) {
        // Adds the sound's name to every failure in this round, as the checks below do not print
        // it themselves.
        SCOPED_TRACE(name);
        const auto* clip = engine::AssetRegistry::Global().Find<engine::SoundClip>(name);
        ASSERT_NE(clip, nullptr);
        const auto samples = clip->Samples();
        ASSERT_NE(samples, nullptr);
        EXPECT_GT(clip->length, 0.0f);
        // The loudest sample in either direction. A recipe that yields silence has samples and a
        // length above 0 but a peak of 0, so the earlier checks would let it through.
        float peak = 0;
        for (float s : samples->samples) peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.05f);
    }
}

TEST(GameSounds, LoadsEachFileOnceAndReRegistersItsClips) {
    std::string error;
    ASSERT_TRUE(RegisterGameSounds(kContent, error)) << error;
    const auto* loaded = LoadedGameSounds();
    ASSERT_NE(loaded, nullptr);
    const engine::SoundClip* horn = engine::AssetRegistry::Global().Find<engine::SoundClip>("Horn");
    ASSERT_NE(horn, nullptr);

    // Emptying the registry must not destroy the clips. The call without arguments puts the loaded
    // ones back, and the pointer comparison shows that "Horn" is the same object as before.
    engine::AssetRegistry::Global().Clear();
    RegisterGameSounds();
    EXPECT_EQ(engine::AssetRegistry::Global().Find<engine::SoundClip>("Horn"), horn);
    // "content/." is another spelling of the same folder. It must be recognised as the file
    // already loaded; a second load would make new clips and change both pointers.
    ASSERT_TRUE(RegisterGameSounds(kContent / ".", error)) << error;
    EXPECT_EQ(LoadedGameSounds(), loaded);
    EXPECT_EQ(engine::AssetRegistry::Global().Find<engine::SoundClip>("Horn"), horn);
}

// Registering synthesises nothing; each clip's length is already the one its samples will have, and
// the first use makes exactly the recipe's samples, once.
TEST(GameSounds, ClipsKnowTheirLengthAtOnceAndSynthesiseOnFirstUse) {
    const test::TempFolder folder;
    const auto* loaded = LoadFreshCopy(folder);
    ASSERT_NE(loaded, nullptr);
    const std::vector<engine::SynthRecipe> recipes = ContentRecipes();
    ASSERT_EQ(loaded->size(), recipes.size());
    // Has to come before the loop below, because Samples fills a clip for good.
    for (const engine::SoundClip& clip : *loaded) EXPECT_FALSE(clip.HasSamples()) << clip.name;

    for (size_t i = 0; i < recipes.size(); ++i) {
        const engine::SoundClip& clip = (*loaded)[i];
        SCOPED_TRACE(clip.name);
        // Clips and recipes are paired by position, so loading must keep the order of the file.
        ASSERT_EQ(clip.name, recipes[i].name);
        const auto expected = engine::Synthesize(recipes[i]);
        // Exact equality is intended: the length worked out without samples must round to the same
        // float as the length of the finished sound.
        EXPECT_EQ(clip.length, static_cast<float>(expected->Length()));
        const auto first = clip.Samples();
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(clip.HasSamples());
        EXPECT_TRUE(first->samples == expected->samples);
        // A second call returns the same shared object, which shows that the samples were kept and
        // not made again.
        EXPECT_EQ(clip.Samples(), first);
    }
}

// A thread synthesises the sounds while the loading scene shows; the game thread may ask for one
// meanwhile. Each clip is made once, and both get the same samples.
TEST(GameSounds, AThreadCanSynthesiseAheadOfTheGameThread) {
    // A new copy is needed because another test in this process may already have made the samples
    // of the content's own clips, leaving the two threads nothing to compete for.
    const test::TempFolder folder;
    const auto* loaded = LoadFreshCopy(folder);
    ASSERT_NE(loaded, nullptr);
    std::thread ahead(SynthesizeGameSounds);
    std::vector<std::shared_ptr<const engine::AudioClip>> here;
    // Asks for the clips from last to first while the other thread works through them, so that
    // both may want the same clip at once. The shared pointers keep what this thread was given for
    // the comparison below.
    for (auto it = loaded->rbegin(); it != loaded->rend(); ++it) here.push_back(it->Samples());
    // No ASSERT may stand between the start of the thread and this join: an early return would
    // destroy a joinable std::thread, which ends the program.
    ahead.join();
    // `here` is in reverse order, so its index counts down as the clips go up. With three clips
    // the first one is compared with here[2], the last with here[0].
    size_t i = here.size();
    for (const engine::SoundClip& clip : *loaded) {
        ASSERT_NE(here[--i], nullptr) << clip.name;
        EXPECT_EQ(clip.Samples(), here[i]) << clip.name << ": synthesised twice";
    }
}

// The new folder is empty, so reading fails before there is any recipe to parse.
TEST(GameSounds, AFolderWithoutSoundsFailsNamingTheFile) {
    const test::TempFolder folder;
    std::string error;
    EXPECT_FALSE(RegisterGameSounds(folder.Path(), error));
    EXPECT_NE(error.find("sounds.json: cannot be read"), std::string::npos) << error;
}

// The content's recipes were written out from the stock ones; the same samples prove nothing was lost.
TEST(SoundRecipes, ContentRecipesSoundExactlyLikeTheStockOnes) {
    const std::vector<engine::SynthRecipe> recipes = ContentRecipes();
    // Goes through the stock names, not the content's recipes: the content may hold further
    // sounds, but must not lack or alter a stock one.
    for (std::string_view name : engine::StockRecipeNames()) {
        SCOPED_TRACE(std::string(name));
        const auto recipe =
            std::find_if(recipes.begin(), recipes.end(), [&](const engine::SynthRecipe& r) { return r.name == name; });
        ASSERT_NE(recipe, recipes.end());
        const auto fromContent = engine::Synthesize(*recipe);
        const auto stock = engine::Synthesize(*engine::StockRecipe(name));
        // Compared first, and fatally, so that a difference in length shows as two sizes and not
        // as a bare false from the comparison of samples.
        ASSERT_EQ(fromContent->samples.size(), stock->samples.size());
        EXPECT_TRUE(fromContent->samples == stock->samples);
    }
}

TEST(SoundRecipes, LeftOutFieldsTakeTheSynthesiserDefaults) {
    std::vector<engine::SynthRecipe> recipes;
    std::string error;
    ASSERT_TRUE(ParseSoundRecipes(R"({"recipes": [{"name": "Beep", "seed": 7, "loop": true, "length": 1,
        "notes": [{"duration": 0.2, "wave": "triangle", "frequency": 440, "envelope": {"sustain": 0.25}},
                  {"duration": 0.1, "wave": "noise", "frequency": 44100, "exponentialSweep": false}]}]})",
                                  "sounds.json", recipes, error))
        << error;
    ASSERT_EQ(recipes.size(), 1u);
    const engine::SynthRecipe& r = recipes[0];
    // Volume and attack are compared with a default-built note, so the test follows the engine if
    // those defaults change. Gain 1, start 0 and an exponential sweep are pinned as plain values.
    const engine::SynthNote defaults;
    EXPECT_EQ(r.name, "Beep");
    EXPECT_EQ(r.seed, 7u);
    EXPECT_TRUE(r.loop);
    EXPECT_EQ(r.gain, 1.0f);
    ASSERT_EQ(r.notes.size(), 2u);
    EXPECT_EQ(r.notes[0].wave, engine::Waveform::triangle);
    EXPECT_EQ(r.notes[0].start, 0.0f);
    EXPECT_EQ(r.notes[0].volume, defaults.volume);
    // The envelope is given in part: sustain comes from the file while attack keeps its default,
    // so fields are merged one by one.
    EXPECT_EQ(r.notes[0].envelope.sustain, 0.25f);
    EXPECT_EQ(r.notes[0].envelope.attack, defaults.envelope.attack);
    EXPECT_EQ(r.notes[1].wave, engine::Waveform::noise);
    EXPECT_FALSE(r.notes[1].exponentialSweep);
    EXPECT_TRUE(r.notes[0].exponentialSweep);
}

// A recipe named A whose first note is good and whose second note has `fields` (the note's body).
std::string WithNote(const std::string& fields) {
    // The good note comes first so that the error must point at notes[1], which shows that the
    // index is counted and not fixed.
    return R"({"recipes": [{"name": "A", "notes": [{"duration": 0.1, "wave": "sine", "frequency": 440}, {)" + fields +
           "}]}]}";
}

TEST(SoundRecipes, BrokenFilesAreRefusedNamingTheRecipeAndField) {
    // A complete note body without its braces, so that a case can append one more field and have
    // just that field at fault.
    const std::string note = R"("duration": 0.1, "wave": "sine", "frequency": 440)";
    // Pairs of a broken file and the start of the message it must give after "sounds.json: ".
    // Misspelt keys such as "lenght" and "volum" are deliberate: an unknown field is refused, not
    // ignored, or a typing error would silently leave a default in place.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{\"recipes\": [", "not valid JSON"},
        {"[]", "expects an object with \"recipes\""},
        {R"({"recipe": []})", "recipe: unknown field"},
        {R"({"recipes": []})", "recipes: expects a non-empty list of recipes"},
        {R"({"recipes": [{"notes": []}]})", "recipes[0]: name: expects a non-empty text"},
        {R"({"recipes": [{"name": "A", "notes": []}]})", "recipe 'A': notes: expects a non-empty list of notes"},
        {R"({"recipes": [{"name": "A"}]})", "recipe 'A': notes: is missing"},
        {R"({"recipes": [{"name": "A", "lenght": 1, "notes": [{)" + note + "}]}]}", "recipe 'A': lenght: unknown field"},
        {R"({"recipes": [{"name": "A", "loop": true, "notes": [{)" + note + "}]}]}",
         "recipe 'A': length: a looping recipe needs a length above 0"},
        {R"({"recipes": [{"name": "A", "seed": -1, "notes": [{)" + note + "}]}]}",
         "recipe 'A': seed: expects a whole number"},
        {R"({"recipes": [{"name": "A", "gain": "2", "notes": [{)" + note + "}]}]}", "recipe 'A': gain: expects a number"},
        {R"({"recipes": [{"name": "A", "notes": [{)" + note + R"(}]}, {"name": "A", "notes": [{)" + note + "}]}]}",
         "recipe 'A': name: a recipe of that name comes earlier"},
        {WithNote(R"("duration": 0.1, "wave": "sinus", "frequency": 440)"),
         "recipe 'A': notes[1].wave: unknown waveform 'sinus'"},
        {WithNote(R"("duration": 0.1, "wave": 1, "frequency": 440)"), "recipe 'A': notes[1].wave: expects a waveform name"},
        {WithNote(R"("duration": 0.1, "wave": "sine")"), "recipe 'A': notes[1].frequency: is missing"},
        {WithNote(R"("duration": 0.1, "wave": "sine", "frequency": 0)"),
         "recipe 'A': notes[1].frequency: expects a number above 0"},
        {WithNote(note + R"(, "volume": "loud")"), "recipe 'A': notes[1].volume: expects a number"},
        {WithNote(note + R"(, "start": -0.5)"), "recipe 'A': notes[1].start: expects a number from 0"},
        {WithNote(note + R"(, "dutyCycle": 1.5)"), "recipe 'A': notes[1].dutyCycle: expects a number from 0 to 1"},
        {WithNote(note + R"(, "exponentialSweep": 1)"), "recipe 'A': notes[1].exponentialSweep: expects true or false"},
        {WithNote(note + R"(, "volum": 0.5)"), "recipe 'A': notes[1].volum: unknown field"},
        {WithNote(note + R"(, "envelope": [0, 0, 1, 0])"), "recipe 'A': notes[1].envelope: expects an object"},
        {WithNote(note + R"(, "envelope": {"sustain": 2})"),
         "recipe 'A': notes[1].envelope.sustain: expects a number from 0 to 1"},
        {WithNote(note + R"(, "envelope": {"hold": 0.1})"), "recipe 'A': notes[1].envelope.hold: unknown field"},
        {R"({"recipes": [{"name": "A", "notes": [3]}]})", "recipe 'A': notes[0]: expects a note object"},
    };
    for (const auto& [json, expected] : cases) {
        SCOPED_TRACE(json);
        std::vector<engine::SynthRecipe> recipes;
        std::string error;
        EXPECT_FALSE(ParseSoundRecipes(json, "sounds.json", recipes, error));
        // Only the start has to match, so a message may go on with details, such as where the JSON
        // broke off.
        EXPECT_EQ(error.rfind("sounds.json: " + expected, 0), 0u) << error;
        // Nothing is handed out on failure, even when an earlier recipe was good, as in the case
        // with two recipes named 'A'.
        EXPECT_TRUE(recipes.empty());
    }
}

}  // namespace
