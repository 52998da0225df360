// Framing benchmark: the framing runs of tests/support/framing_runs.h (the real game, headless, the bot
// and the item tracks over several seeds and window sizes), and for each kind of moment the share of
// frames in which the hero is off the screen, under the HUD, behind the chaser or behind scenery past
// the check's limits, with the worst figure of each, so that later changes to the camera, the content
// or the layout can be compared. Prints one figure a line; exit status 1 when a run fails. It plays
// the game executable of its own build.
#include <cstdio>
#include <algorithm>
#include <map>
#include <string>

#include "tests/support/framing_runs.h"
#include "tests/support/temp_folder.h"

int main() {
    test::TempFolder dir;
    const auto results = test::PlayFramingRuns(dir.Path(), test::StandardFramingRuns());
    int failed = 0;
    for (const auto& r : results)
        if (r.status != 0) {
            std::fprintf(stderr, "%s: exit status %d\n%s\n", r.name.c_str(), r.status, r.log.c_str());
            ++failed;
        }
    const test::FramingLimits limits;
    struct Worst {
        float outside = 0, hud = 0, chaser = 0, scenery = 0;
        int inside = 0;
    };
    std::map<std::string, Worst> worst;
    for (const auto& r : results)
        for (const auto& f : r.frames) {
            if (f.moment == "menu") continue;
            for (const std::string& key : {f.moment, std::string("all")}) {
                Worst& w = worst[key];
                w.outside = std::max(w.outside, f.outside);
                w.hud = std::max(w.hud, f.hud);
                w.chaser = std::max(w.chaser, f.chaser);
                w.scenery = std::max(w.scenery, f.scenery);
                w.inside += f.cameraInside ? 1 : 0;
            }
        }
    for (const auto& [moment, counts] : test::BadFramesByMoment(results, limits)) {
        const Worst& w = worst[moment];
        std::printf("framing %-8s frames=%d bad=%d badShare=%.4f worstOutside=%.2f worstHud=%.2f worstChaser=%.2f "
                    "worstScenery=%.2f cameraInside=%d\n",
                    moment.c_str(), counts.second, counts.first,
                    static_cast<double>(counts.first) / std::max(counts.second, 1), w.outside, w.hud, w.chaser,
                    w.scenery, w.inside);
    }
    for (const auto& f : test::WorstFrames(results, limits, 5)) std::printf("worst %s\n", f.Describe().c_str());
    return failed ? 1 : 0;
}
