#pragma once
// Damaged content for the loader: mutants of small seed files (fuzz/content/corpus/) made by a
// seeded random mutator, and the load of one text as a template file and as a scene file into
// fresh worlds with the engine's components and a render system over the null renderer (a scene
// that loads is stepped one frame, so its meshes and textures are built). Shared by the fuzz
// target, the short mutation test and the long mutation run under bench/.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/content/content_library.h"
#include "engine/core/text_file.h"
#include "engine/render/null/null_renderer.h"
#include "engine/render/scene/render_system.h"
#include "engine/scene/world.h"

namespace test {

/// Loads `text` as a scene (`asScene`) or a template file. True when it loaded; false with a
/// message in `error` otherwise. Needs RegisterEngineComponents on the global registry.
inline bool LoadContentText(const std::string& text, bool asScene, std::string& error) {
    engine::NullRenderer renderer;  // outlives the world and its render system
    engine::World world;
    world.AddSystem(std::make_unique<engine::RenderSystem>(renderer));
    engine::ContentLibrary content("");
    error.clear();
    const bool ok = asScene ? content.BuildSceneText(world, text, "scenes/Fuzz.json", error)
                            : content.LoadTemplatesText(world, text, "templates/fuzz.json", error);
    if (ok && asScene) world.Frame(1.0f / 60);
    return ok;
}

/// The seed files, in name order.
inline std::vector<std::string> ContentSeeds() {
    std::vector<std::filesystem::path> files;
    for (auto& e : std::filesystem::directory_iterator(std::filesystem::path(TRAMBOLT_SOURCE_DIR) / "fuzz/content/corpus"))
        if (e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    std::vector<std::string> seeds;
    for (const auto& f : files) {
        std::string text;
        if (engine::ReadWholeFile(f, text)) seeds.push_back(text);
    }
    return seeds;
}

/// Makes mutants: flips and drops bytes, copies and repeats ranges, splices seeds, and puts
/// words of the format and extreme numbers in place of numbers and names.
class ContentMutator {
public:
    ContentMutator(std::vector<std::string> seeds, uint64_t seed) : seeds_(std::move(seeds)), rng_(seed) {}

    std::string Next() {
        std::string s = seeds_[Pick(seeds_.size())];
        const size_t steps = 1 + Pick(6);
        for (size_t i = 0; i < steps; ++i) Step(s);
        return s;
    }

private:
    size_t Pick(size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }

    void Step(std::string& s) {
        static const char* const kWords[] = {
            "1e308", "-1e308", "1e400", "3000000000", "-3000000000", "18446744073709551615", "2147483648",
            "-1", "0", "0.5", "-0", "99999999999", "1e-320", "null", "true", "\"\"", "[]", "{}", "[[[[[[[[",
            "\"@Bar\"", "\"@Piece\"", "\"/Main\"", "\"../..\"", "\"segments\"", "\"tilesZ\"", "\"size\"",
            "\"template\"", "\"children\"", "\"components\"", "\"#FFFFFFFF\"", "\"sphere\"", "/*", "//",
            "\"MeshRenderer\"", "\"Label\"", "\"Camera\"", "\"Canvas\""};
        if (s.empty()) {
            s = kWords[Pick(std::size(kWords))];
            return;
        }
        const size_t at = Pick(s.size());
        switch (Pick(7)) {
            case 0: s[at] = static_cast<char>(s[at] ^ (1 << Pick(8))); break;
            case 1: s.erase(at, 1 + Pick(16)); break;
            case 2: {  // a number or word replaced
                size_t end = at;
                while (end < s.size() && (std::isalnum(static_cast<unsigned char>(s[end])) || s[end] == '.' || s[end] == '-')) ++end;
                s.replace(at, end - at, kWords[Pick(std::size(kWords))]);
                break;
            }
            case 3: s.insert(at, kWords[Pick(std::size(kWords))]); break;
            case 4: {  // a range repeated
                const size_t len = 1 + Pick(std::min<size_t>(64, s.size() - at));
                const std::string part = s.substr(at, len);
                for (size_t n = 1 + Pick(4); n > 0; --n) s.insert(at, part);
                break;
            }
            case 5: {  // spliced with another seed
                const std::string& other = seeds_[Pick(seeds_.size())];
                const size_t from = Pick(other.size());
                s = s.substr(0, at) + other.substr(from, Pick(other.size() - from + 1));
                break;
            }
            default: {  // a range copied elsewhere
                const size_t len = 1 + Pick(std::min<size_t>(256, s.size() - at));
                s.insert(Pick(s.size()), s.substr(at, len));
                break;
            }
        }
    }

    std::vector<std::string> seeds_;
    std::mt19937_64 rng_;
};

struct MutationRunResult {
    size_t runs = 0;
    size_t loaded = 0;      // mutants that loaded
    size_t unexplained = 0;  // refusals without a message (must stay 0)
    std::string firstUnexplained;
};

/// Loads mutants (as templates and as scenes) for `seconds` seconds of wall time.
inline MutationRunResult RunContentMutations(double seconds, uint64_t seed) {
    MutationRunResult result;
    ContentMutator mutator(ContentSeeds(), seed);
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        const std::string text = mutator.Next();
        for (bool asScene : {false, true}) {
            std::string error;
            if (LoadContentText(text, asScene, error)) ++result.loaded;
            else if (error.empty() && result.unexplained++ == 0) result.firstUnexplained = text;
            ++result.runs;
        }
    }
    return result;
}

}  // namespace test
