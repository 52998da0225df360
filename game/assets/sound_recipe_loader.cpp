/*
 * Turns JSON text into synthesiser recipes, all or nothing: either the whole list is read or it
 * comes back empty with one message. A file's text goes through the same parse as text passed in
 * directly, then down through recipes, notes and envelopes, one function per level. Each level
 * wraps its JSON object in a reader that checks keys and values and keeps the first fault. The
 * levels share one error string: the deepest writes the field's path, and the callers put the
 * recipe and file names in front on the way out.
 */
#include "game/assets/sound_recipe_loader.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace {

using Json = nlohmann::json;
using engine::Envelope;
using engine::SynthNote;
using engine::SynthRecipe;
using engine::Waveform;

// Doubles as the mark for "no upper bound": Number leaves the "to ..." part out of its message
// when max equals this value.
constexpr float kNoLimit = std::numeric_limits<float>::max();

// In the order of the enumeration.
constexpr std::array<std::string_view, 5> kWaveNames{"sine", "square", "saw", "triangle", "noise"};

// Reads the fields of one JSON object. The first fault writes "<where>.<key>: <what>" to `error`;
// every read after it does nothing, so a reader can run through all its fields and check once.
class FieldReader {
public:
    // Keeps references to the object and the error string, so both must outlive the reader. It may
    // be built on a value that is not an object, but the caller has to check that before reading
    // fields.
    FieldReader(const Json& object, std::string where, std::string& error)
        : object_(object), where_(std::move(where)), error_(error) {}

    bool Failed() const { return failed_; }

    // Later faults are dropped, so the message names the first one in the order the fields are
    // read, not in the order of the JSON text.
    void Fail(std::string_view key, const std::string& what) {
        if (failed_) return;
        failed_ = true;
        error_ = Path(key) + ": " + what;
    }

    // Joins the parts with a dot: "notes[1].envelope" and "sustain" give
    // "notes[1].envelope.sustain". An empty key names the object itself, and an empty `where_`
    // leaves the key alone, which avoids a leading dot.
    std::string Path(std::string_view key) const {
        if (key.empty()) return where_;
        return where_.empty() ? std::string(key) : where_ + "." + std::string(key);
    }

    void OnlyKeys(std::initializer_list<std::string_view> known) {
        for (const auto& [key, value] : object_.items()) {
            bool found = false;
            for (std::string_view k : known) found = found || k == key;
            if (!found) return Fail(key, "unknown field");
        }
    }

    // The value of `key`, or null when it is absent (an error when `required`).
    const Json* Get(std::string_view key, bool required) {
        // Also returns null after an earlier fault, so a null result for a required key always
        // means that the reader has failed.
        if (failed_) return nullptr;
        const auto it = object_.find(key);
        if (it == object_.end()) {
            if (required) Fail(key, "is missing");
            return nullptr;
        }
        return &*it;
    }

    // A number in [min, max]; with `aboveMin` it must exceed min.
    void Number(std::string_view key, float& out, float min, float max = kNoLimit, bool required = false,
                bool aboveMin = false) {
        // `out` is written only after every check has passed, so an absent or faulty field leaves
        // the struct's default in place.
        const Json* j = Get(key, required);
        if (!j) return;
        if (!j->is_number()) return Fail(key, "expects a number");
        const auto value = static_cast<float>(j->get<double>());
        // The bounds are inclusive unless `aboveMin` is set. A "sustain" of 1.5 gives "expects a
        // number from 0 to 1", while a "frequency" of 0 gives "expects a number above 0".
        if (!std::isfinite(value) || value < min || value > max || (aboveMin && value == min)) {
            std::string range = aboveMin ? "above " + Text(min) : "from " + Text(min);
            if (max != kNoLimit) range += " to " + Text(max);
            return Fail(key, "expects a number " + range);
        }
        out = value;
    }

    void Flag(std::string_view key, bool& out) {
        const Json* j = Get(key, false);
        if (!j) return;
        if (!j->is_boolean()) return Fail(key, "expects true or false");
        out = j->get<bool>();
    }

    void Seed(std::string_view key, uint32_t& out) {
        const Json* j = Get(key, false);
        if (!j) return;
        // The JSON library stores a whole number without a sign as unsigned, so -1 and 1.0 both
        // fail the first test. The size is compared in 64 bits before the cast, which would
        // otherwise turn 4294967296 into 0.
        if (!j->is_number_unsigned() || j->get<uint64_t>() > std::numeric_limits<uint32_t>::max())
            return Fail(key, "expects a whole number from 0 to 4294967295");
        out = static_cast<uint32_t>(j->get<uint64_t>());
    }

    void Wave(std::string_view key, Waveform& out) {
        const Json* j = Get(key, true);
        if (!j) return;
        if (!j->is_string()) return Fail(key, "expects a waveform name");
        const std::string name = j->get<std::string>();
        for (size_t i = 0; i < kWaveNames.size(); ++i) {
            if (kWaveNames[i] == name) {
                // The position in kWaveNames is the enumeration's value, so "saw" becomes value 2.
                // Reordering either list without the other would silently swap waveforms.
                out = static_cast<Waveform>(i);
                return;
            }
        }
        Fail(key, "unknown waveform '" + name + "' (sine, square, saw, triangle or noise)");
    }

private:
    // Stream output drops trailing zeros, so a limit of 1 reads "1" and not "1.000000" as
    // std::to_string would give.
    static std::string Text(float v) {
        std::ostringstream s;
        s << v;
        return s.str();
    }

    const Json& object_;
    std::string where_;
    std::string& error_;
    bool failed_ = false;
};

// Overwrites just the fields present in the object, so a partial envelope keeps the defaults for
// the rest.
bool ReadEnvelope(const Json& j, const std::string& where, Envelope& e, std::string& error) {
    FieldReader r(j, where, error);
    if (!j.is_object()) {
        // The empty key makes the message name the envelope itself rather than a field in it.
        r.Fail("", "expects an object with \"attack\", \"decay\", \"sustain\" and \"release\"");
        return false;
    }
    r.OnlyKeys({"attack", "decay", "sustain", "release"});
    r.Number("attack", e.attack, 0);
    r.Number("decay", e.decay, 0);
    r.Number("sustain", e.sustain, 0, 1);
    r.Number("release", e.release, 0);
    return !r.Failed();
}

// Reads the flat fields first and the nested envelope last. A fault in the envelope is reported by
// the envelope's own reader, so it reaches the caller through the return value and not through
// `r`.
bool ReadNote(const Json& j, const std::string& where, SynthNote& n, std::string& error) {
    FieldReader r(j, where, error);
    if (!j.is_object()) {
        r.Fail("", "expects a note object");
        return false;
    }
    r.OnlyKeys({"start", "duration", "wave", "frequency", "endFrequency", "exponentialSweep", "volume", "envelope",
                "dutyCycle", "vibratoRate", "vibratoDepth", "lowPass", "lowPassEnd"});
    r.Number("start", n.start, 0);
    r.Number("duration", n.duration, 0, kNoLimit, true);
    r.Wave("wave", n.wave);
    r.Number("frequency", n.frequency, 0, kNoLimit, true, true);
    r.Number("endFrequency", n.endFrequency, 0);
    r.Flag("exponentialSweep", n.exponentialSweep);
    r.Number("volume", n.volume, 0);
    r.Number("dutyCycle", n.dutyCycle, 0, 1);
    r.Number("vibratoRate", n.vibratoRate, 0);
    // The one field here that may be negative; its lower bound is the most negative finite float.
    r.Number("vibratoDepth", n.vibratoDepth, -kNoLimit);
    r.Number("lowPass", n.lowPass, 0);
    r.Number("lowPassEnd", n.lowPassEnd, 0);
    if (r.Failed()) return false;
    const Json* envelope = r.Get("envelope", false);
    return !envelope || ReadEnvelope(*envelope, r.Path("envelope"), n.envelope, error);
}

// `error` comes back without the file and recipe prefix; the caller adds it.
bool ReadRecipe(const Json& j, SynthRecipe& recipe, std::string& error) {
    FieldReader r(j, "", error);
    // "name" is listed although it is not read here: Parse has already taken it, and without it in
    // the list every recipe would be refused.
    r.OnlyKeys({"name", "notes", "length", "loop", "gain", "seed"});
    r.Number("length", recipe.length, 0);
    r.Flag("loop", recipe.loop);
    r.Number("gain", recipe.gain, 0);
    r.Seed("seed", recipe.seed);
    const Json* notes = r.Get("notes", true);
    if (notes && (!notes->is_array() || notes->empty())) r.Fail("notes", "expects a non-empty list of notes");
    if (!r.Failed() && recipe.loop && recipe.length <= 0) r.Fail("length", "a looping recipe needs a length above 0");
    // Past this line `notes` cannot be null, since a missing key or any earlier fault has marked
    // the reader as failed.
    if (r.Failed()) return false;
    for (size_t i = 0; i < notes->size(); ++i) {
        SynthNote& note = recipe.notes.emplace_back();
        if (!ReadNote((*notes)[i], "notes[" + std::to_string(i) + "]", note, error)) return false;
    }
    return true;
}

// Appends recipes as it goes, so a failure leaves the earlier ones and a half-read one in the
// list; ParseSoundRecipes clears them.
bool Parse(const Json& root, std::vector<SynthRecipe>& recipes, std::string& error) {
    FieldReader top(root, "", error);
    if (!root.is_object()) {
        error = "expects an object with \"recipes\"";
        return false;
    }
    top.OnlyKeys({"recipes"});
    const Json* list = top.Get("recipes", true);
    if (list && (!list->is_array() || list->empty())) top.Fail("recipes", "expects a non-empty list of recipes");
    if (top.Failed()) return false;

    std::set<std::string> names;
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        const std::string at = "recipes[" + std::to_string(i) + "]";
        if (!entry.is_object()) {
            error = at + ": expects a recipe object";
            return false;
        }
        // The name is checked ahead of the other fields so that later messages can identify the
        // recipe by it; until then the index has to serve.
        const auto name = entry.find("name");
        if (name == entry.end() || !name->is_string() || name->get<std::string>().empty()) {
            error = at + ": name: expects a non-empty text";
            return false;
        }
        SynthRecipe& recipe = recipes.emplace_back();
        recipe.name = name->get<std::string>();
        const std::string prefix = "recipe '" + recipe.name + "'";
        // insert reports false in `second` when the name is already in the set, which catches a
        // duplicate at its second appearance.
        if (!names.insert(recipe.name).second) {
            error = prefix + ": name: a recipe of that name comes earlier";
            return false;
        }
        if (!ReadRecipe(entry, recipe, error)) {
            error = prefix + ": " + error;
            return false;
        }
    }
    return true;
}

}  // namespace

bool ParseSoundRecipes(std::string_view json, const std::string& fileName, std::vector<SynthRecipe>& recipes,
                       std::string& error) {
    recipes.clear();
    // With exceptions turned off, malformed text yields a discarded value instead of a throw, and
    // the next test catches it.
    const Json root = Json::parse(json.begin(), json.end(), nullptr, false);
    if (root.is_discarded()) {
        error = fileName + ": not valid JSON";
        return false;
    }
    if (!Parse(root, recipes, error)) {
        error = fileName + ": " + error;
        recipes.clear();
        return false;
    }
    return true;
}

bool ReadSoundRecipes(const std::filesystem::path& file, std::vector<SynthRecipe>& recipes, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        // The parser, which normally empties the list, is not reached on this path, so it is
        // cleared here.
        recipes.clear();
        error = file.string() + ": cannot be read";
        return false;
    }
    std::stringstream text;
    // An empty file adds nothing to the stream, and the empty text is then reported as not valid
    // JSON.
    text << in.rdbuf();
    return ParseSoundRecipes(text.str(), file.string(), recipes, error);
}
