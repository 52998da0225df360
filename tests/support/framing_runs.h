#pragma once
// The framing runs: the real game played offscreen-sized (trambolt --headless --framing) in every kind
// of moment a player meets, over several seeds and window sizes, and the figures of all their frames.
// The framing check (tests/apps/framing_test.cpp) and its benchmark (bench/framing) read the same runs.
//
//   bot, seed 3, 480 x 800        ordinary runs, a player past the guide: lanes, jumps, rolls, stumbles
//   bot, seed 11, 300 x 500       the same in a short window
//   bot, seed 5, 1000 x 560       a first launch: the menu, the guide's run, a wide window
//   jetpack, 480 x 800            a flight over the sky coins (no input: the hero flies straight on)
//   bonus road, 480 x 800         the bonus road's drop, run and way back
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/run_game.h"
#include "tests/support/run_setup.h"

namespace test {

/// A frame is bad when more of the hero than these shares is off the screen, under the HUD, behind
/// the chaser or behind scenery, or when the camera stands inside scenery. The shares leave room for
/// the outline the boxes overstate (a box around a round limb) and for a coin or a pick-up burst that
/// flies past in front of the hero for a frame or two.
struct FramingLimits {
    float outside = 0.05f, hud = 0.1f, chaser = 0.2f, scenery = 0.25f;
};

struct FramingFrameFigures {
    std::string run, moment;
    double time = 0;
    float outside = 0, hud = 0, chaser = 0, scenery = 0;
    bool cameraInside = false;
    std::vector<std::string> uiOverlaps;

    bool Bad(const FramingLimits& l) const {
        return outside > l.outside || hud > l.hud || chaser > l.chaser || scenery > l.scenery || cameraInside;
    }
    /// How far past its limit the frame's worst figure is (1 at the limit); the camera inside counts 10.
    float Badness(const FramingLimits& l) const {
        float b = std::max({outside / l.outside, hud / l.hud, chaser / l.chaser, scenery / l.scenery});
        return cameraInside ? std::max(b, 10.0f) : b;
    }
    std::string Describe() const {
        char line[256];
        std::snprintf(line, sizeof line, "%s t=%.2f %s: outside %.2f hud %.2f chaser %.2f scenery %.2f%s", run.c_str(),
                      time, moment.c_str(), outside, hud, chaser, scenery, cameraInside ? " camera inside" : "");
        return line;
    }
};

struct FramingRun {
    std::string name;
    std::string args;       ///< for the game, besides the data folder and the framing file
    std::map<std::string, std::string> saved;  ///< values saved before the launch
    std::string piece;      ///< a test piece early on the track ("" the real track)
};

inline std::vector<FramingRun> StandardFramingRuns() {
    const std::map<std::string, std::string> guideDone = {{"SaveGameGuide", "NO"}};
    return {
        {"bot seed 3 480x800", "--bot --seed 3 --seconds 45 --size 480x800", guideDone, ""},
        {"bot seed 11 300x500", "--bot --seed 11 --seconds 45 --size 300x500", guideDone, ""},
        {"bot seed 5 1000x560 first launch", "--bot --seed 5 --seconds 35 --size 1000x560", {}, ""},
        {"jetpack 480x800", "--start-run --seed 2 --seconds 30 --size 480x800", {{"SaveGameGuide", "NO"}, {"SaveLevelRocket", "2"}}, "RunJetpack"},
        {"bonus road 480x800", "--start-run --seed 3 --seconds 40 --size 480x800", guideDone, "RunRoadBonus"},
    };
}

struct FramingRunResult {
    std::string name, log;
    int status = -1;
    std::vector<FramingFrameFigures> frames;
};

/// Plays every run (side by side, each in a folder of its own under `dir`) and reads their figures.
inline std::vector<FramingRunResult> PlayFramingRuns(const std::filesystem::path& dir, const std::vector<FramingRun>& runs) {
    // The folders first, one after the other: saving goes through the game's process-wide store.
    std::vector<std::string> contents;
    for (size_t i = 0; i < runs.size(); ++i) {
        const std::filesystem::path own = dir / ("run" + std::to_string(i));
        std::filesystem::create_directories(own);
        if (!runs[i].saved.empty()) SaveInDataFolder(own / "data", runs[i].saved);
        contents.push_back(runs[i].piece.empty() ? "" : ContentWithPieceEarly(own, runs[i].piece));
    }
    std::vector<std::future<FramingRunResult>> pending;
    for (size_t i = 0; i < runs.size(); ++i) {
        pending.push_back(std::async(std::launch::async, [&dir, run = runs[i], content = contents[i], i] {
            const std::filesystem::path own = dir / ("run" + std::to_string(i));
            const std::filesystem::path file = own / "framing.jsonl";
            FramingRunResult r;
            r.name = run.name;
            const RunResult game = RunGame("--headless " + run.args + content + " --data-dir " +
                                           (own / "data").string() + " --framing " + file.string());
            r.status = game.status;
            r.log = game.output;
            std::ifstream in(file);
            for (std::string line; std::getline(in, line);) {
                const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
                if (!j.is_object()) continue;
                FramingFrameFigures f;
                f.run = run.name;
                f.moment = j.value("moment", "");
                f.time = j.value("time", 0.0);
                f.outside = j.value("outside", 0.0f);
                f.hud = j.value("hud", 0.0f);
                f.chaser = j.value("chaser", 0.0f);
                f.scenery = j.value("scenery", 0.0f);
                f.cameraInside = j.value("cameraInside", false);
                f.uiOverlaps = j.value("uiOverlaps", std::vector<std::string>{});
                r.frames.push_back(std::move(f));
            }
            return r;
        }));
    }
    std::vector<FramingRunResult> results;
    for (auto& p : pending) results.push_back(p.get());
    return results;
}

/// The share of bad frames, per moment and over all ("all").
inline std::map<std::string, std::pair<int, int>> BadFramesByMoment(const std::vector<FramingRunResult>& results,
                                                                   const FramingLimits& limits) {
    std::map<std::string, std::pair<int, int>> byMoment;  // moment -> (bad, frames)
    for (const FramingRunResult& r : results)
        for (const FramingFrameFigures& f : r.frames) {
            if (f.moment == "menu") continue;
            for (const std::string& key : {f.moment, std::string("all")}) {
                byMoment[key].second += 1;
                byMoment[key].first += f.Bad(limits) ? 1 : 0;
            }
        }
    return byMoment;
}

/// The `n` worst frames of all runs, worst first.
inline std::vector<FramingFrameFigures> WorstFrames(const std::vector<FramingRunResult>& results,
                                                    const FramingLimits& limits, size_t n) {
    std::vector<FramingFrameFigures> all;
    for (const FramingRunResult& r : results)
        for (const FramingFrameFigures& f : r.frames)
            if (f.moment != "menu") all.push_back(f);
    std::stable_sort(all.begin(), all.end(), [&](const auto& a, const auto& b) { return a.Badness(limits) > b.Badness(limits); });
    if (all.size() > n) all.resize(n);
    return all;
}

}  // namespace test
