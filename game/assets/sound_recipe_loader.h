#pragma once
// The game's sound recipes as content/sounds.json writes them: synthesiser recipes (engine/audio/synth.h)
// as plain data, one per sound the content names.
//
//   { "recipes": [
//       { "name": "EatCoin", "length": 0, "loop": false, "gain": 1, "seed": 1,
//         "notes": [ { "start": 0, "duration": 0.06, "wave": "square", "frequency": 987.77,
//                      "endFrequency": 0, "exponentialSweep": true, "volume": 0.25,
//                      "envelope": { "attack": 0.002, "decay": 0.01, "sustain": 0.9, "release": 0.01 },
//                      "dutyCycle": 0.5, "vibratoRate": 0, "vibratoDepth": 0, "lowPass": 6000, "lowPassEnd": 0 } ] },
//       ... ] }
//
// Field names, units and defaults are those of SynthRecipe, SynthNote and Envelope. A recipe needs
// "name" (unique, not empty) and a non-empty "notes"; a note needs "duration", "wave" (sine, square,
// saw, triangle or noise) and "frequency"; everything else may be left out and takes the struct's
// default. Reading is strict: an unknown key, a value of the wrong type or out of range, or an unknown
// waveform is an error.
//
// Ranges: times, frequencies other than "frequency" (> 0), filter cutoffs, volumes and "gain" are >= 0;
// "sustain" and "dutyCycle" lie in [0, 1]; "seed" is a whole number that fits 32 bits; a recipe with
// "loop" needs "length" > 0.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/synth.h"

/// Reads recipes from JSON text, in file order. On failure returns false, leaves `recipes` empty and sets
/// `error` to a message naming `fileName`, the recipe (by name, or by index when it has none) and the
/// field at fault, e.g. "sounds.json: recipe 'Horn': notes[1].envelope.sustain: expects a number".
bool ParseSoundRecipes(std::string_view json, const std::string& fileName, std::vector<engine::SynthRecipe>& recipes,
                       std::string& error);

/// The same from a file; an unreadable file is an error naming it.
bool ReadSoundRecipes(const std::filesystem::path& file, std::vector<engine::SynthRecipe>& recipes, std::string& error);
